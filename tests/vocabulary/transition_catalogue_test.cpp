/*
 * Checks the transition table from three sides: lookups between identifiers, stored names and
 * table rows, the menu built for choosing one, and the random pickers. TransitionRows is the
 * reference the others are held against, so the loops walk it and compare what each lookup or menu
 * returns. Row 0 is the "no transition" row, which the menu and one picker include and the other
 * picker leaves out.
 */
#include "vocabulary/transition_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace lumiframe::vocabulary {
namespace {

TEST(TransitionCatalogue, EveryIdentifierMapsToItsNameAndBack) {
  std::set<int> ids;
  std::set<std::string_view> names;
  for (const TransitionRow& row : TransitionRows()) {
    SCOPED_TRACE(row.id);
    ids.insert(row.id);
    names.insert(row.storedName);
    ASSERT_EQ(TransitionNameForId(row.id), row.storedName);
    EXPECT_EQ(TransitionIdForName(row.storedName), row.id);
    EXPECT_EQ(FindTransition(row.id), &row);
  }
  // Sets drop duplicates, so 44 identifiers and 44 names mean that no two rows share either one. A
  // repeated name would make the lookup from name to identifier ambiguous.
  EXPECT_EQ(ids.size(), 44u);
  EXPECT_EQ(names.size(), 44u);
  EXPECT_EQ(TransitionRows()[0].id, kNoTransition);
}

TEST(TransitionCatalogue, RowsKeepTheirOrderAndFamilies) {
  const auto rows = TransitionRows();
  // These indexes fix positions in the table, so inserting or moving a row breaks them even if its
  // contents stay the same.
  EXPECT_EQ(rows[8].id, 32821);
  EXPECT_EQ(rows[8].storedName, "向左覆盖");
  EXPECT_EQ(rows[8].family, TransitionFamily::kSlide);
  EXPECT_EQ(rows[8].direction, kLeft);
  EXPECT_EQ(rows[8].mode, TransitionMode::kCover);
  EXPECT_EQ(rows[33].order, ClipOrder::kIncomingFirst);
  EXPECT_EQ(rows[33].mode, TransitionMode::kUncover);
  EXPECT_EQ(rows[3].family, TransitionFamily::kBox);
  EXPECT_EQ(rows[3].order, ClipOrder::kIncomingFirst);
  EXPECT_EQ(rows[4].order, ClipOrder::kOutgoingFirst);
  EXPECT_EQ(rows[43].id, 32897);
  EXPECT_EQ(rows[43].family, TransitionFamily::kWipe);
  EXPECT_EQ(rows[43].direction, kUp);
}

struct NameCase {
  const char* label;
  std::string_view name;
  int expectedId;
};

// A name matches only as a whole, given either as the stored UTF-8 text or as its GBK bytes.
// kNoTransition is both the identifier of row 0 and the answer for a name that is not found, so
// the result alone does not tell "GbkNone" from "InvalidGbk".
const NameCase kNameCases[] = {
    {"Empty", "", kNoTransition},
    {"EnglishMenuTextIsNotAStoredName", "Cover Left", kNoTransition},
    {"PrefixOfAName", "向左", kNoTransition},
    {"NameWithTrailingSpace", "向左覆盖 ", kNoTransition},
    {"GbkCoverLeft", "\xCF\xF2\xD7\xF3\xB8\xB2\xB8\xC7", 32821},
    {"GbkFadeSmoothly", "\xC6\xBD\xBB\xAC\xB5\xAD\xC8\xEB\xB5\xAD\xB3\xF6", 30002},
    {"GbkNone", "\xCE\xDE", kNoTransition},
    {"InvalidGbk", "\xFF\xFF\xFF", kNoTransition},
    {"GbkOfUnknownText", "\xCE\xDE\xCE\xDE", kNoTransition},
};

class TransitionNameLookup : public testing::TestWithParam<NameCase> {};

TEST_P(TransitionNameLookup, FindsTheIdentifier) {
  EXPECT_EQ(TransitionIdForName(GetParam().name), GetParam().expectedId);
}

INSTANTIATE_TEST_SUITE_P(Names, TransitionNameLookup, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TransitionCatalogue, UnknownIdentifierHasNoName) {
  EXPECT_FALSE(TransitionNameForId(0).has_value());
  EXPECT_FALSE(TransitionNameForId(32802).has_value());
  EXPECT_EQ(FindTransition(-1), nullptr);
}

TEST(TransitionCatalogue, DisplayNames) {
  EXPECT_EQ(TransitionDisplayName(*FindTransition(32821)), "Cover Left");
  EXPECT_EQ(TransitionDisplayName(*FindTransition(30002)), "Fade Smoothly");
  EXPECT_EQ(TransitionDisplayName(*FindTransition(32844)), "Circle");
  EXPECT_EQ(TransitionDisplayName(*FindTransition(32855)), "Split Horizontal In");
  EXPECT_EQ(TransitionDisplayName(*FindTransition(kNoTransition)), "N/A");
}

TEST(TransitionMenu, HasThePopupsInOrderThenSeparatorAndNone) {
  const auto& menu = TransitionMenu();
  std::vector<std::string_view> texts;
  for (const auto& entry : menu) texts.push_back(entry.text);
  const std::vector<std::string_view> expected = {
      "Blinds", "Box",   "Checkerboard", "Cover",   "Fade Smoothly", "Newsflash", "Push",
      "Shape",  "Split", "Strips",       "Uncover", "Wipe",          "",          "N/A"};
  EXPECT_EQ(texts, expected);
  // The separator takes up index 12 with an empty text, which is why "N/A" is at 13 and the list
  // above holds 14 texts for 12 choices.
  EXPECT_EQ(menu[12].kind, TransitionMenuEntry::Kind::kSeparator);
  EXPECT_EQ(menu[13].id, kNoTransition);
  EXPECT_EQ(menu[4].kind, TransitionMenuEntry::Kind::kItem);
  EXPECT_EQ(menu[4].id, 30002);

  const auto& cover = menu[3].entries;
  ASSERT_EQ(cover.size(), 8u);
  EXPECT_EQ(cover[0].text, "Down");
  EXPECT_EQ(cover[0].id, 32823);
  EXPECT_EQ(cover[7].text, "Right Up");
}

TEST(TransitionMenu, OffersEveryRowExactlyOnce) {
  // A multiset keeps repeats, so a transition offered twice would show up as a count of 2. Popups
  // add only their inner entries, while direct items such as "Fade Smoothly" add their own
  // identifier.
  std::multiset<int> ids;
  for (const auto& entry : TransitionMenu()) {
    if (entry.kind == TransitionMenuEntry::Kind::kItem) ids.insert(entry.id);
    for (const auto& item : entry.entries) ids.insert(item.id);
  }
  ASSERT_EQ(ids.size(), 44u);
  for (const TransitionRow& row : TransitionRows()) EXPECT_EQ(ids.count(row.id), 1u) << row.id;
}

// Which catalogue rows 10,000 seeded draws reach.
std::set<int> RowsDrawn(int (*choose)(base::RandomGenerator&)) {
  // The fixed seed makes the draws repeat from run to run. With 44 rows drawn evenly, each would
  // come up about 227 times in 10,000, so a row that is absent points to the picker and not to bad
  // luck.
  base::RandomGenerator random{2026};
  std::set<int> rows;
  for (int i = 0; i < 10000; ++i) {
    const TransitionRow* row = FindTransition(choose(random));
    // An empty set fails the size check in both callers, so one bad identifier among good draws
    // still shows.
    if (row == nullptr) return {};  // an identifier outside the table
    // FindTransition returns a pointer into the table itself, so subtracting the table's start
    // gives the row index; 0 is the "none" row.
    rows.insert(static_cast<int>(row - TransitionRows().data()));
  }
  return rows;
}

TEST(TransitionRandomChoice, NewSlideReachesEveryRowIncludingNone) {
  const std::set<int> rows = RowsDrawn(RandomNewSlideTransition);
  EXPECT_EQ(rows.size(), 44u);
  EXPECT_TRUE(rows.contains(0));
}

TEST(TransitionRandomChoice, RandomizeReachesEveryTransitionButNeverNone) {
  const std::set<int> rows = RowsDrawn(RandomTransition);
  EXPECT_EQ(rows.size(), 43u);
  EXPECT_FALSE(rows.contains(0));
}

}  // namespace
}  // namespace lumiframe::vocabulary

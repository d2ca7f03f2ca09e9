// The caption page's edits on the slide's caption list.
#include <gtest/gtest.h>

#include <tuple>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

// Each test starts with captions A, B and C on the first of two slides. gtest is spelled ::testing
// because lumiframe::editing has a testing namespace of its own, which the short name would find.
class Captions : public ::testing::Test {
 protected:
  Captions() {
    for (const char* text : {"A", "B", "C"})
      Apply(AddCaption{&slide(), testing::MakeCaption(text)});
  }

  // ASSERT_TRUE returns from the enclosing function, which a constructor does not allow, so the
  // check sits in a void helper. A refused edit ends only the helper; its caller runs on with the
  // failure recorded.
  void Apply(Edit edit) { ASSERT_TRUE(editor.Apply(std::move(edit)).Ok()); }
  const doc::Slide& slide() { return album.SlideAt(0); }
  std::string Order() {
    std::string order;
    for (const doc::Caption& caption : slide().captions) order += caption.text.Str();
    return order;
  }

  // Must stay ahead of album, which is initialised from it: members are set up in this order, and
  // the constructor body already uses both.
  Editor editor{testing::FilledAlbum(2)};
  const doc::Album& album = editor.GetAlbum();
};

TEST_F(Captions, AddedCaptionsAreDrawnInTheOrderAdded) { EXPECT_EQ(Order(), "ABC"); }

// Rows show the list backwards: C, B, A.
struct MoveCase {
  const char* name;
  int row;
  MoveCaption::Direction direction;
  const char* order;
};

// Row 1 is B; moving it up takes it past C, so the list becomes A, C, B. Row 0 is C, the last in
// the list.
const MoveCase kMoveCases[] = {
    {"MiddleRowUp", 1, MoveCaption::Direction::kUp, "ACB"},
    {"MiddleRowDown", 1, MoveCaption::Direction::kDown, "BAC"},
    {"TopRowUpStays", 0, MoveCaption::Direction::kUp, "ABC"},
    {"BottomRowDownStays", 2, MoveCaption::Direction::kDown, "ABC"},
};

class CaptionMoves : public Captions, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CaptionMoves, ExchangeWithTheNeighbouringRow) {
  Apply(MoveCaption{&slide(), GetParam().row, GetParam().direction});
  EXPECT_EQ(Order(), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptionMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Captions, FieldsKeepTheirValueForOutOfRangeNumbersAndEmptyTextBecomesThePrompt) {
  doc::Caption typed = testing::MakeCaption("");
  typed.size = 100;
  typed.xPos = 0;
  typed.yPos = 40;
  typed.bold = true;
  // Each field is judged alone: size 100 and x 0 give way to the old 20 and 5, while y 40 and bold
  // are taken.
  Apply(SetCaption{&slide(), 1, typed});
  const doc::Caption& caption = slide().captions[1];
  EXPECT_EQ(caption.text.Str(), kCaptionPrompt);
  EXPECT_EQ(caption.size, 20);
  EXPECT_EQ(caption.xPos, 5);
  EXPECT_EQ(caption.yPos, 40);
  EXPECT_TRUE(caption.bold);
  typed.size = 99;
  Apply(SetCaption{&slide(), 1, typed});
  EXPECT_EQ(slide().captions[1].size, 99);
  typed.xPos = 2881;
  typed.yPos = 2880;
  Apply(SetCaption{&slide(), 1, typed});
  EXPECT_EQ(slide().captions[1].xPos, 5);
  EXPECT_EQ(slide().captions[1].yPos, 2880);
}

// The default style comes from a settings file the user may have edited.
TEST_F(Captions, ANewCaptionsNumbersAreBroughtIntoRange) {
  // A new caption has no old value to keep, so its numbers go to the nearest limit: 500 to 99, 0
  // to 1, 9999 to 2880.
  Apply(AddCaption{&slide(), testing::MakeCaption("D", 500, 0, 9999)});
  Apply(FillFileName{testing::MakeCaption("", -3)});
  const doc::Caption& added = slide().captions[3];
  EXPECT_EQ(std::tuple(added.size, added.xPos, added.yPos), std::tuple(99, 1, 2880));
  EXPECT_EQ(slide().captions[4].size, 1);
}

TEST_F(Captions, RemoveTakesOutOneCaptionAndBadPlacesAreRefused) {
  // Counts from the front of the list, unlike the rows of MoveCaption: 0 is A.
  Apply(RemoveCaption{&slide(), 0});
  EXPECT_EQ(Order(), "BC");
  // Index 2 is past the two captions left; the message counts from 1, hence caption 3 of 2.
  const base::Result<Change> missing = editor.Apply(RemoveCaption{&slide(), 2});
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.GetError().message, "the slide has no caption 3 of 2");
  EXPECT_FALSE(editor.Apply(MoveCaption{&slide(), 5, MoveCaption::Direction::kUp}).Ok());
  EXPECT_FALSE(editor.Apply(SetCaption{&slide(), -1, testing::MakeCaption("x")}).Ok());
}

TEST_F(Captions, FillFileNameCaptionsEverySlideWithItsPhotosName) {
  doc::Caption style = testing::MakeCaption("ignored");
  // The added captions are expected at x 5 all the same, while the style's font does carry over.
  style.xPos = 80;
  Apply(FillFileName{style});
  EXPECT_EQ(slide().captions.back().text.Str(), "1");
  const doc::Caption& added = album.SlideAt(1).captions.back();
  EXPECT_EQ(added.text.Str(), "2");
  EXPECT_EQ(added.xPos, 5);
  EXPECT_EQ(added.yPos, 5);
  EXPECT_EQ(added.fontName.Str(), "Verdana");
}

}  // namespace
}  // namespace lumiframe::editing

// The transition catalogue's table, lookups, menu and random choices.
#include "vocabulary/transition_catalogue.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace lumiframe::vocabulary {
namespace {

using F = TransitionFamily;
using Axis = TransitionAxis;
using Mode = TransitionMode;

// clang-format off
constexpr std::array<TransitionRow, kTransitionRowCount> kRows = {{
    {30000, "无", "", "N/A", F::kNone, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32801, "水平遮蔽", "Blinds", "Horizontal", F::kBlinds, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kHorizontal, Mode::kNone},
    {32900, "垂直遮蔽", "Blinds", "Vertical", F::kBlinds, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kVertical, Mode::kNone},
    {32805, "盒状缩小", "Box", "In", F::kBox, ClipOrder::kIncomingFirst, kNoDirection, Axis::kNone, Mode::kIn},
    {32806, "盒状放大", "Box", "Out", F::kBox, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kOut},
    {32810, "交叉网格", "Checkerboard", "Across", F::kCheckerAcross, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32811, "向下滑动网格", "Checkerboard", "Down", F::kCheckerDown, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32823, "向下覆盖", "Cover", "Down", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kDown, Axis::kNone, Mode::kCover},
    {32821, "向左覆盖", "Cover", "Left", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kLeft, Axis::kNone, Mode::kCover},
    {32825, "向右覆盖", "Cover", "Right", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kRight, Axis::kNone, Mode::kCover},
    {32827, "向上覆盖", "Cover", "Up", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kUp, Axis::kNone, Mode::kCover},
    {32822, "向左下覆盖", "Cover", "Left Down", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kLeftDown, Axis::kNone, Mode::kCover},
    {32828, "向左上覆盖", "Cover", "Left Up", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kLeftUp, Axis::kNone, Mode::kCover},
    {32824, "向右下覆盖", "Cover", "Right Down", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kRightDown, Axis::kNone, Mode::kCover},
    {32826, "向右上覆盖", "Cover", "Right Up", F::kSlide, ClipOrder::kOutgoingFirst, Direction::kRightUp, Axis::kNone, Mode::kCover},
    {30002, "平滑淡入淡出", "", "Fade Smoothly", F::kFade, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32829, "旋转", "", "Newsflash", F::kNewsflash, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32836, "向下推进", "Push", "Down", F::kPush, ClipOrder::kOutgoingFirst, Direction::kDown, Axis::kNone, Mode::kNone},
    {32835, "向左推进", "Push", "Left", F::kPush, ClipOrder::kOutgoingFirst, Direction::kLeft, Axis::kNone, Mode::kNone},
    {32837, "向右推进", "Push", "Right", F::kPush, ClipOrder::kOutgoingFirst, Direction::kRight, Axis::kNone, Mode::kNone},
    {32838, "向上推进", "Push", "Up", F::kPush, ClipOrder::kOutgoingFirst, Direction::kUp, Axis::kNone, Mode::kNone},
    {32844, "圆形", "Shape", "Circle", F::kCircle, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32845, "菱形", "Shape", "Diamond", F::kDiamond, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32846, "加号形状", "Shape", "Plus", F::kPlus, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kNone, Mode::kNone},
    {32855, "水平向内分离", "Split", "Horizontal In", F::kSplit, ClipOrder::kIncomingFirst, kNoDirection, Axis::kHorizontal, Mode::kIn},
    {32856, "水平向外分离", "Split", "Horizontal Out", F::kSplit, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kHorizontal, Mode::kOut},
    {32857, "垂直向内分离", "Split", "Vertical In", F::kSplit, ClipOrder::kIncomingFirst, kNoDirection, Axis::kVertical, Mode::kIn},
    {32858, "垂直向外分离", "Split", "Vertical Out", F::kSplit, ClipOrder::kOutgoingFirst, kNoDirection, Axis::kVertical, Mode::kOut},
    {32868, "向左下方条带覆盖", "Strips", "Left Down", F::kStrips, ClipOrder::kOutgoingFirst, Direction::kLeftDown, Axis::kNone, Mode::kNone},
    {32869, "向左上方条带覆盖", "Strips", "Left Up", F::kStrips, ClipOrder::kOutgoingFirst, Direction::kLeftUp, Axis::kNone, Mode::kNone},
    {32870, "向右下方条带覆盖", "Strips", "Right Down", F::kStrips, ClipOrder::kOutgoingFirst, Direction::kRightDown, Axis::kNone, Mode::kNone},
    {32871, "向右上方条带覆盖", "Strips", "Right Up", F::kStrips, ClipOrder::kOutgoingFirst, Direction::kRightUp, Axis::kNone, Mode::kNone},
    {32899, "向下揭开", "Uncover", "Down", F::kSlide, ClipOrder::kIncomingFirst, Direction::kDown, Axis::kNone, Mode::kUncover},
    {32898, "向左揭开", "Uncover", "Left", F::kSlide, ClipOrder::kIncomingFirst, Direction::kLeft, Axis::kNone, Mode::kUncover},
    {32885, "向右揭开", "Uncover", "Right", F::kSlide, ClipOrder::kIncomingFirst, Direction::kRight, Axis::kNone, Mode::kUncover},
    {32887, "向上揭开", "Uncover", "Up", F::kSlide, ClipOrder::kIncomingFirst, Direction::kUp, Axis::kNone, Mode::kUncover},
    {32882, "向左下揭开", "Uncover", "Left Down", F::kSlide, ClipOrder::kIncomingFirst, Direction::kLeftDown, Axis::kNone, Mode::kUncover},
    {32888, "向左上揭开", "Uncover", "Left Up", F::kSlide, ClipOrder::kIncomingFirst, Direction::kLeftUp, Axis::kNone, Mode::kUncover},
    {32884, "向右下揭开", "Uncover", "Right Down", F::kSlide, ClipOrder::kIncomingFirst, Direction::kRightDown, Axis::kNone, Mode::kUncover},
    {32886, "向右上揭开", "Uncover", "Right Up", F::kSlide, ClipOrder::kIncomingFirst, Direction::kRightUp, Axis::kNone, Mode::kUncover},
    {32895, "向下消除", "Wipe", "Down", F::kWipe, ClipOrder::kIncomingFirst, Direction::kDown, Axis::kNone, Mode::kNone},
    {32894, "向左消除", "Wipe", "Left", F::kWipe, ClipOrder::kIncomingFirst, Direction::kLeft, Axis::kNone, Mode::kNone},
    {32896, "向右消除", "Wipe", "Right", F::kWipe, ClipOrder::kIncomingFirst, Direction::kRight, Axis::kNone, Mode::kNone},
    {32897, "向上消除", "Wipe", "Up", F::kWipe, ClipOrder::kIncomingFirst, Direction::kUp, Axis::kNone, Mode::kNone},
}};
// clang-format on

// Converts GBK (code page 936) bytes to UTF-8; nothing when they are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  // Each call opens its own converter, so calls share no conversion state.
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // iconv takes a pointer to non-const characters and advances it, so it gets a copy of the
  // caller's view.
  std::string input(gbk);
  // Six bytes holding three two-byte characters get 16 bytes of room and need at most nine.
  std::string output(gbk.size() * 2 + 4, '\0');  // a GBK character never grows past 3 bytes
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  // Closed before the result is looked at, so the failing path releases it too.
  iconv_close(converter);
  // An invalid sequence, or a character cut off at the end, gives -1. Other results count
  // characters converted irreversibly and are accepted.
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  // outLeft is the room not used. One two-byte character starts with 8 bytes of room; if it
  // becomes three bytes, 5 are left and the text is cut to 3.
  output.resize(output.size() - outLeft);
  return output;
}

int IdForStoredName(std::string_view name) {
  // Compares whole names in table order. kNoTransition is also row 0's own identifier, so a caller
  // cannot tell a match on that row from no match.
  for (const TransitionRow& row : kRows) {
    if (row.storedName == name) return row.id;
  }
  return kNoTransition;
}

bool IsAscii(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
  // comparison. Empty text counts as ASCII.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Rows 1..43 grouped into popups by their menu group, then a separator and "N/A".
std::vector<TransitionMenuEntry> BuildMenu() {
  std::vector<TransitionMenuEntry> menu;
  // Row 0 is left out here because it goes last, after the separator.
  for (const TransitionRow& row : TransitionRows().subspan(1)) {
    const TransitionMenuEntry item{TransitionMenuEntry::Kind::kItem, row.menuItem, row.id, {}};
    // A row without a group stands at the top level, and it also ends the popup before it, because
    // the next grouped row no longer finds a popup at the back.
    if (row.menuGroup.empty()) {
      menu.push_back(item);
      continue;
    }
    // Only the last entry is compared, so the rows of one group must stay next to each other in
    // kRows; a group split in two would show as two popups with the same text. The two "Blinds"
    // rows share one popup, then "Box" differs and opens the next. The empty check must come
    // first, as back() needs an entry.
    if (menu.empty() || menu.back().kind != TransitionMenuEntry::Kind::kPopup ||
        menu.back().text != row.menuGroup) {
      menu.push_back({TransitionMenuEntry::Kind::kPopup, row.menuGroup, 0, {}});
    }
    // The last entry is now this row's popup, whether just opened or left from the row before.
    menu.back().entries.push_back(item);
  }
  // With the present table these two follow ten popups and two single items, which makes 14
  // top-level entries.
  menu.push_back({TransitionMenuEntry::Kind::kSeparator, {}, 0, {}});
  menu.push_back({TransitionMenuEntry::Kind::kItem, kRows[0].menuItem, kRows[0].id, {}});
  return menu;
}

}  // namespace

std::span<const TransitionRow, kTransitionRowCount> TransitionRows() { return kRows; }

// Searches the table from the start. The pointer refers to the constant table itself, so it stays
// valid for the whole run and the caller must not free it.
const TransitionRow* FindTransition(int id) {
  const auto found = std::find_if(kRows.begin(), kRows.end(),
                                  [id](const TransitionRow& row) { return row.id == id; });
  return found == kRows.end() ? nullptr : &*found;
}

// Built from the English menu texts, not the stored name: 32855 gives "Split Horizontal In" and
// 32845 just "Diamond".
std::string TransitionDisplayName(const TransitionRow& row) {
  // "Shape" only groups the menu; "Shape Circle" would read oddly.
  if (row.menuGroup.empty() || row.menuGroup == "Shape") return std::string(row.menuItem);
  return std::string(row.menuGroup) + " " + std::string(row.menuItem);
}

// Tries the name as it stands before taking it for GBK, so a UTF-8 name that matches a transition
// is never reinterpreted.
int TransitionIdForName(std::string_view name) {
  const int id = IdForStoredName(name);
  // ASCII bytes mean the same in both encodings, so converting such a name could not change the
  // answer. Row 0's own UTF-8 name goes on to the conversion as well, since its identifier is
  // kNoTransition.
  if (id != kNoTransition || IsAscii(name)) return id;
  const std::optional<std::string> converted = GbkToUtf8(name);
  // Bytes that are not valid GBK end up like an unknown name, as kNoTransition rather than an
  // error.
  return converted ? IdForStoredName(*converted) : kNoTransition;
}

// The inverse of TransitionIdForName for identifiers in the table: 32801 gives a name that leads
// back to 32801. Identifier 30000 has a name too, so an empty result means an unknown identifier,
// not "no transition". The view points at the table's literals and does not expire.
std::optional<std::string_view> TransitionNameForId(int id) {
  const TransitionRow* row = FindTransition(id);
  if (row == nullptr) return std::nullopt;
  return row->storedName;
}

const std::vector<TransitionMenuEntry>& TransitionMenu() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The language makes this first construction safe when several threads arrive at once.
  static const std::vector<TransitionMenuEntry> menu = BuildMenu();
  return menu;
}

int RandomNewSlideTransition(base::RandomGenerator& random) {
  // A draw of 44 wraps to row 0, identifier 30000, and 45 gives row 1, identifier 32801.
  return kRows[random.Next() % kTransitionRowCount].id;
}

int RandomTransition(base::RandomGenerator& random) {
  // The remainder runs from 0 to 42, and adding 1 shifts it to rows 1 to 43, past row 0. A draw of
  // 42 gives the last row, 32897, and 43 wraps to row 1. This relies on "no transition" staying
  // first in the table.
  return kRows[random.Next() % (kTransitionRowCount - 1) + 1].id;
}

}  // namespace lumiframe::vocabulary

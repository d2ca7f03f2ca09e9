// The transition catalogue: the 43 transitions and the entry for none, with identifiers, stored
// names, menu texts and the family (with its parameters) that builds each one.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"

namespace lumiframe::vocabulary {

inline constexpr int kNoTransition = 30000;
inline constexpr int kTransitionRowCount = 44;

// The builder that turns a transition into frames; Slide covers both Cover and Uncover.
enum class TransitionFamily {
  kNone,
  kBlinds,
  kBox,
  kCheckerAcross,
  kCheckerDown,
  kSlide,
  kFade,
  kNewsflash,
  kPush,
  kCircle,
  kDiamond,
  kPlus,
  kSplit,
  kStrips,
  kWipe,
};

// Which state clip a family receives first (the lower one, or the one the mask does not cut).
enum class ClipOrder {
  kOutgoingFirst,  // (A, B): the outgoing slide first
  kIncomingFirst,  // (B, A): the incoming slide first
};

enum class TransitionAxis { kNone, kHorizontal, kVertical };
enum class TransitionMode { kNone, kIn, kOut, kCover, kUncover };

// Direction codes shared by the sliding families; the moving clip travels this way.
inline constexpr int kNoDirection = -1;
enum Direction : int {
  kLeft = 0,
  kLeftDown = 1,
  kDown = 2,
  kRightDown = 3,
  kRight = 4,
  kRightUp = 5,
  kUp = 6,
  kLeftUp = 7,
};

struct TransitionRow {
  int id;                       // also the command identifier of the transition menu entry
  std::string_view storedName;  // the key in project files and movie descriptions (UTF-8)
  std::string_view menuGroup;   // the popup holding the entry; empty for a top-level item
  std::string_view menuItem;    // the entry's text
  TransitionFamily family;
  ClipOrder order;
  int direction;  // a Direction, or kNoDirection
  TransitionAxis axis;
  TransitionMode mode;
};

// All rows in catalogue order; row 0 is "no transition".
std::span<const TransitionRow, kTransitionRowCount> TransitionRows();

// The row with this identifier, or nothing.
const TransitionRow* FindTransition(int id);

// A short English name for screens: "Cover Left", "Fade Smoothly", "Circle", "N/A".
std::string TransitionDisplayName(const TransitionRow& row);

// The identifier of the first row whose stored name equals `name` byte for byte; the same names in
// GBK bytes (as older files hold them) are accepted too. kNoTransition when none matches.
int TransitionIdForName(std::string_view name);

// The stored name of the row with this identifier, or nothing for an identifier not in the table.
std::optional<std::string_view> TransitionNameForId(int id);

// One entry of the transition menu: a popup with entries, an item with a command, or a separator.
struct TransitionMenuEntry {
  enum class Kind { kPopup, kItem, kSeparator };
  Kind kind;
  std::string_view text;
  int id = 0;                                // the transition identifier of an item
  std::vector<TransitionMenuEntry> entries;  // a popup's entries
};

// The entries of the "Transition" popup, in menu order.
const std::vector<TransitionMenuEntry>& TransitionMenu();
inline constexpr std::string_view kTransitionMenuTitle = "Transition";

// A new slide's transition: any of the 44 rows, "no transition" included.
int RandomNewSlideTransition(base::RandomGenerator& random);

// Randomize's pick: any of the 43 transitions, never "no transition".
int RandomTransition(base::RandomGenerator& random);

}  // namespace lumiframe::vocabulary

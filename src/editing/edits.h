// Edits: every change a user can make to an album, as a value the editor applies.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "doc/movie_settings.h"
#include "doc/slide.h"
#include "editing/list_geometry.h"

namespace lumiframe::editing {

// Which slides an edit writes: the one a page or an item shows, the selected ones, or all.
struct SlideTarget {
  enum class Kind { kOne, kSelected, kAll };
  Kind kind = Kind::kOne;
  const doc::Slide* slide = nullptr;  // for kOne

  static SlideTarget One(const doc::Slide& slide) { return {Kind::kOne, &slide}; }
  static SlideTarget Selected() { return {Kind::kSelected, nullptr}; }
  static SlideTarget All() { return {Kind::kAll, nullptr}; }
};

// Selection, by 0-based slide position. These change no saved value: they record no undo step
// and leave the modified flag alone.

// A plain click: only this slide selected, and it becomes the anchor. A click on a slide that
// was already selected keeps the current slide, so the pages are not reloaded under the user.
struct SelectOne {
  int index = 0;
};
// A Ctrl-click: the slide joins or leaves the selection; joining makes it the anchor.
struct ToggleSelected {
  int index = 0;
};
// A Shift-click: exactly the slides from the anchor to this one; nothing without an anchor.
struct SelectRange {
  int index = 0;
};
// A right-button press: an unselected slide becomes the only selected slide and the anchor; a
// selected one keeps the selection as it is.
struct SelectForMenu {
  int index = 0;
};
struct SelectAll {};

// The slide list.

// Slides already loaded (Add Photos, or photos dropped on the list), fitted to the frame and put
// in order before the slide at 0-based `at`, or at the end without one; the anchor stays with its
// slide, and an `at` beyond the list fails. When nothing was selected, the first slide of the
// album becomes selected.
struct AddSlides {
  std::vector<std::unique_ptr<doc::Slide>> slides;
  std::optional<int> at = std::nullopt;
};
// Removes the selected slides; the first visible remaining slide becomes the only selected one.
struct RemoveSelected {
  ListViewport view;
};
// Exchange the first selected slide with its neighbour, scrolling to keep it in view.
struct MoveSelectedUp {
  ListViewport view;
};
struct MoveSelectedDown {
  ListViewport view;
};
// A drag within the list: the selected slides, in list order, move as one block to stand before
// the slide at 0-based `position` (the slide count: the end), still selected; the current slide
// and the anchor stay with their slides. A position beyond the list fails.
struct MoveSelectedTo {
  int position = 0;
};
// Rearranges at most ten slides, from the first visible row.
struct ShuffleSlides {
  ListViewport view;
};

// Slide values. Durations are whole seconds, 1 to 999.

// Stores the duration, clamped to 1..999.
struct SetDuration {
  SlideTarget slides;
  int seconds = 0;
};
// One slide's transition duration is clamped to 1..999; the page's apply buttons (selected or all
// slides) ignore a value outside that range instead.
struct SetTransitionDuration {
  SlideTarget slides;
  int seconds = 0;
};
// A transition catalogue identifier.
struct SetTransition {
  SlideTarget slides;
  int transitionId = 0;
};
// Every slide gets one of the transitions at random, never "no transition".
struct RandomizeTransitions {};

enum class KeyPoint { kStart, kEnd };
// Each number is brought into the range a movie holds (xml/movie_fields.h).
struct SetPanZoomKey {
  SlideTarget slides;
  KeyPoint point = KeyPoint::kStart;
  doc::PanZoomKey key;
};

struct SetNarration {
  const doc::Slide* slide = nullptr;
  bool enabled = false;
  std::optional<doc::PathText> path;  // nothing: no narration file
};

// A missing photo found again: the slide takes the photo's new path, its picture and its size;
// every other value stays.
struct LocatedPhoto {
  const doc::Slide* slide = nullptr;
  doc::PathText path;
  std::shared_ptr<const base::Image> picture;
  float reductionRatio = 1.0f;
  int photoWidth = 0;
  int photoHeight = 0;
};
// The photo the user located and those found beside it, as one undo step.
struct LocatePhotos {
  std::vector<LocatedPhoto> photos;
};

// Captions are addressed by their place in the slide's caption list (0: drawn first, at the
// bottom), except MoveCaption, which uses the caption page's rows (0: the last caption, on top).

// Appended to the end of the slide's captions, so it is drawn on top.
struct AddCaption {
  const doc::Slide* slide = nullptr;
  doc::Caption caption;
};
// The caption page's fields: a size or a position outside its range (xml/movie_fields.h) keeps the
// previous value; an empty text becomes kCaptionPrompt.
struct SetCaption {
  const doc::Slide* slide = nullptr;
  int index = 0;
  doc::Caption caption;
};
struct RemoveCaption {
  const doc::Slide* slide = nullptr;
  int index = 0;
};
// Exchanges the caption of a row with the row above or below it; their contents move.
struct MoveCaption {
  enum class Direction { kUp, kDown };
  const doc::Slide* slide = nullptr;
  int row = 0;
  Direction direction = Direction::kUp;
};
// Gives every slide a caption reading its photo's file name, without folder and extension, at
// (5, 5) in the style given.
struct FillFileName {
  doc::Caption style;
};

// Movie settings.

// All the settings at once; a new frame size refits every slide. The frame size must be positive;
// the numbers are brought into the ranges a movie holds (xml/movie_fields.h).
struct SetMovieSettings {
  doc::MovieSettings settings;
};
// Leaving a frame size field: a new size is stored, at most the largest frame, and every slide
// refitted. The same size changes nothing, so leaving the field unchanged keeps the slides'
// pan-zoom work.
struct SetFrameSize {
  int width = 0;
  int height = 0;
};

using Edit =
    std::variant<SelectOne, ToggleSelected, SelectRange, SelectForMenu, SelectAll, AddSlides,
                 RemoveSelected, MoveSelectedUp, MoveSelectedDown, MoveSelectedTo, ShuffleSlides,
                 SetDuration, SetTransitionDuration, SetTransition, RandomizeTransitions,
                 SetPanZoomKey, SetNarration, LocatePhotos, AddCaption, SetCaption, RemoveCaption,
                 MoveCaption, FillFileName, SetMovieSettings, SetFrameSize>;

// What an empty caption text becomes: the caption page asks the user to edit the row.
inline constexpr char kCaptionPrompt[] = "Double-click to edit";

}  // namespace lumiframe::editing

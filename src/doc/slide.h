// Slide: one photo of the album with its timing, motion, captions, narration and transition.
#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "base/image.h"
#include "base/random.h"
#include "base/utf8_text.h"
#include "vocabulary/colour.h"

namespace lumiframe::doc {

// Byte limits of the texts a slide holds. A path may be as long as the system takes one, and
// a font's family name as long as a font file's name records are in practice; captions keep the
// limit stored projects have always had.
inline constexpr std::size_t kMaxPathBytes = PATH_MAX - 1;
inline constexpr std::size_t kMaxCaptionTextBytes = 255;
inline constexpr std::size_t kMaxFontNameBytes = 255;

using PathText = base::BoundedText<kMaxPathBytes>;

// The picture's placement at one moment of the slide.
struct PanZoomKey {
  int xPos = 0;      // frame pixels from the left edge
  int yPos = 0;      // frame pixels from the top edge
  int xScale = 100;  // percent
  int yScale = 100;  // percent
  int alpha = 100;   // percent opacity
  bool autoFit = false;
  bool shrinkToFit = false;
  bool scaleToFit = false;
  bool keepAspect = false;

  friend bool operator==(const PanZoomKey&, const PanZoomKey&) = default;
};

// A text shown over the slide.
struct Caption {
  base::BoundedText<kMaxCaptionTextBytes> text;
  base::BoundedText<kMaxFontNameBytes> fontName;  // face name of an installed font
  vocabulary::Colour colour;
  int size = 0;
  int xPos = 0;  // pixels from the left edge of the frame
  int yPos = 0;  // pixels from the top edge
  bool bold = false;
  bool italic = false;
  bool shadow = false;
  vocabulary::Colour shadowColour;

  friend bool operator==(const Caption&, const Caption&) = default;
};

struct Slide {
  bool selected = false;  // member of the list's selection
  // The photo reduced so its longer side is at most 256 pixels. Nothing when the photo is missing
  // or cannot be loaded (and in albums that are only published): the slide keeps its other values
  // and is saved with them, and the list shows it as missing. Shared, since no edit changes the
  // pixels and an undo step keeps the picture of its other side.
  std::shared_ptr<const base::Image> picture;
  PathText path;
  int transitionDuration = 1;  // whole seconds
  int transitionId = 0;        // a transition catalogue identifier; kNoTransition for none
  int duration = 3;            // whole seconds
  bool narrationEnabled = false;
  int rotation = 0;             // rotation and mirroring code 0..7
  float reductionRatio = 1.0f;  // photo size / picture size
  bool cropEnabled = false;
  int cropLeft = 0;  // crop rectangle in pixels of the full-size photo
  int cropTop = 0;
  int cropRight = 0;
  int cropBottom = 0;
  int photoWidth = 0;  // size of the photo file's image
  int photoHeight = 0;
  PanZoomKey start;  // placement at the slide's first frame
  PanZoomKey end;    // placement at the slide's last frame
  std::vector<Caption> captions;
  std::optional<PathText> narrationPath;  // nothing when no narration was ever set
};

// A slide with the defaults of a newly added photo; its transition is drawn from `random` over all
// catalogue rows, "no transition" included.
std::unique_ptr<Slide> NewSlide(base::RandomGenerator& random = base::ProcessRandom());

// Scales the picture to fit a frame of frameWidth x frameHeight, centres it, and makes the end key
// equal to the start key so it does not move. A slide without a picture is left alone.
void FitSlideToFrame(Slide& slide, int frameWidth, int frameHeight);

}  // namespace lumiframe::doc

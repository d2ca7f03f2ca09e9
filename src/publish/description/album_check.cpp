// Checking an album's numbers against the ranges a movie holds.
#include "publish/description/album_check.h"

#include <string>
#include <vector>

#include "vocabulary/transition_catalogue.h"
#include "xml/movie_fields.h"

namespace lumiframe::publish {
namespace {

// Collects an album's numbers into lists of name, value and range, then walks each list until a
// value falls outside its range. The movie's own settings are checked before the slides, and the
// slides in album order, so the order in which values are added decides which error the user sees
// when several are wrong. Whether a value is in use is settled while the lists are built; the
// check itself treats all entries alike. The album is only read.
struct NamedValue {
  std::string name;
  int value;
  xml::NumberRange range;
};

std::vector<NamedValue> MovieValues(const doc::Album& album) {
  const doc::MovieSettings& settings = album.Settings();
  std::vector<NamedValue> values = {
      {"frame rate", settings.frameRate, xml::kFrameRateRange},
      {"frame width", settings.frameWidth, xml::kFrameSideRange},
      {"frame height", settings.frameHeight, xml::kFrameSideRange},
  };
  if (const doc::NavigationPanel panel = album.GetNavigationPanel(); panel.enabled) {
    values.push_back({"navigation panel's height", panel.height, xml::kNavPanelHeightRange});
  }
  return values;
}

// Adds the five values of one end of a slide's motion. The point is \"start\" or \"end\" and
// completes names such as \"zoom at the start point\", so the message tells the two ends apart.
void AddKeyValues(std::vector<NamedValue>& values, const doc::PanZoomKey& key, const char* point) {
  const std::string at = std::string(" at the ") + point + " point";
  values.push_back({"zoom" + at, key.xScale, xml::kZoomRange});
  values.push_back({"vertical zoom" + at, key.yScale, xml::kZoomRange});
  values.push_back({"position from the left" + at, key.xPos, xml::kPositionRange});
  values.push_back({"position from the top" + at, key.yPos, xml::kPositionRange});
  values.push_back({"opacity" + at, key.alpha, xml::kAlphaRange});
}

// The caption page takes sizes up to 99 and positive places only, but a file may hold a larger
// caption or one at the frame's edge or beyond, which the movie shows as well; only what it cannot
// show is refused.
constexpr xml::NumberRange kShownCaptionSize{xml::kCaptionSizeRange.min, xml::kFrameSideRange.max};

// A slide can hold several captions, so each name quotes the caption's text to show which one is
// meant.
void AddCaptionValues(std::vector<NamedValue>& values, const doc::Caption& caption) {
  const std::string of = " of the caption \"" + caption.text.Str() + "\"";
  values.push_back({"size" + of, caption.size, kShownCaptionSize});
  values.push_back({"position from the left" + of, caption.xPos, xml::kPositionRange});
  values.push_back({"position from the top" + of, caption.yPos, xml::kPositionRange});
}

std::vector<NamedValue> ValuesOfSlide(const doc::Slide& slide) {
  std::vector<NamedValue> values = {{"duration", slide.duration, xml::kSecondsRange}};
  // The duration belongs to the transition, so without one any stored number is let through.
  if (slide.transitionId != vocabulary::kNoTransition) {
    values.push_back({"transition's duration", slide.transitionDuration, xml::kSecondsRange});
  }
  AddKeyValues(values, slide.start, "start");
  AddKeyValues(values, slide.end, "end");
  for (const doc::Caption& caption : slide.captions) AddCaptionValues(values, caption);
  return values;
}

// `where` is "" for the movie, "Slide N: " for a slide.
base::Status CheckValues(const std::vector<NamedValue>& values, const std::string& where) {
  for (const NamedValue& each : values) {
    if (each.range.Holds(each.value)) continue;
    // The name follows either \"The \" or the slide's prefix, so names are stored without an
    // article: \"The frame rate\" but \"Slide 3: the duration\".
    const std::string subject = (where.empty() ? "The " : where + "the ") + each.name;
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           subject + " is " + std::to_string(each.value) + "; it must be between " +
                               std::to_string(each.range.min) + " and " +
                               std::to_string(each.range.max) + ".");
  }
  return base::Done{};
}

}  // namespace

base::Status CheckAlbumValues(const doc::Album& album) {
  // A failed status converts to false, so the first error is returned as it is and no slide is
  // looked at.
  if (base::Status movie = CheckValues(MovieValues(album), ""); !movie) return movie;
  for (int i = 0; i < album.SlideCount(); ++i) {
    // Slides are indexed from 0 but numbered from 1 in messages: index 2 is \"Slide 3\".
    const std::string where = "Slide " + std::to_string(i + 1) + ": ";
    if (base::Status slide = CheckValues(ValuesOfSlide(album.SlideAt(i)), where); !slide) {
      return slide;
    }
  }
  return base::Done{};
}

}  // namespace lumiframe::publish

// SlideValues: everything an edit can change on a slide, without its picture.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "doc/slide.h"

namespace lumiframe::editing {

// A slide's fields but the selected flag (selection is put back on its own). Cheap to copy: the
// picture is shared, never copied.
struct SlideValues {
  std::shared_ptr<const base::Image> picture;
  doc::PathText path;
  int transitionDuration = 0;
  int transitionId = 0;
  int duration = 0;
  bool narrationEnabled = false;
  int rotation = 0;
  float reductionRatio = 0.0f;
  bool cropEnabled = false;
  int cropLeft = 0;
  int cropTop = 0;
  int cropRight = 0;
  int cropBottom = 0;
  int photoWidth = 0;
  int photoHeight = 0;
  doc::PanZoomKey start;
  doc::PanZoomKey end;
  std::vector<doc::Caption> captions;
  std::optional<doc::PathText> narrationPath;

  friend bool operator==(const SlideValues&, const SlideValues&) = default;
};

SlideValues ValuesOf(const doc::Slide& slide);
void AssignValues(doc::Slide& slide, SlideValues values);

}  // namespace lumiframe::editing

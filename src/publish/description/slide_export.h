// The Slide elements of a movie description: a slide with its motion, or frozen at one end.
#pragma once

#include <compare>
#include <memory>

#include "doc/slide.h"
#include "imaging/prepare_movie_picture.h"
#include "xml/xml_node.h"

namespace lumiframe::publish {

// What a Slide element may carry besides the picture and its motion.
struct SlideContent {
  bool includeTransitions = true;
  bool includeSounds = true;
};

// The frame the description's pictures are placed in.
struct FrameSize {
  int width = 0;
  int height = 0;

  friend auto operator<=>(const FrameSize&, const FrameSize&) = default;
};

// The zoom percent a slide's picture is prepared for: the larger of the two keys' zooms, so the
// picture is never enlarged by the player where it was reduced here.
int MotionPicturePercent(const doc::Slide& slide);

// The slide with its own motion, captions, narration and transition, showing `picture`.
std::unique_ptr<xml::XmlNode> ExportSlide(const doc::Slide& slide,
                                          const imaging::PreparedPicture& picture, FrameSize frame,
                                          SlideContent content);

// The slide held still in its end state for a fifth of a second, with captions and its
// transition: what the preview shows before the current slide. Prepare it at slide.end.xScale.
std::unique_ptr<xml::XmlNode> ExportSlideEnd(const doc::Slide& slide,
                                             const imaging::PreparedPicture& picture,
                                             FrameSize frame);

// The slide held still in its start state for a fifth of a second, with captions: what the
// preview shows after the current slide. Prepare it at slide.start.xScale.
std::unique_ptr<xml::XmlNode> ExportSlideStart(const doc::Slide& slide,
                                               const imaging::PreparedPicture& picture,
                                               FrameSize frame);

}  // namespace lumiframe::publish

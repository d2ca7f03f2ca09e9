// The numbers a movie takes from an album, each checked against the range players hold.
#include "publish/description/album_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vocabulary/transition_catalogue.h"

namespace lumiframe::publish {
namespace {

// Three slides with a caption each and a fade after them, every number in range.
doc::Album GoodAlbum() {
  doc::Album album;
  for (int i = 0; i < 3; ++i) {
    auto slide = std::make_unique<doc::Slide>();
    slide->transitionId = vocabulary::TransitionRows()[5].id;
    doc::Caption caption;
    caption.text = "Day " + std::to_string(i + 1);
    caption.size = 20;
    caption.xPos = caption.yPos = 5;
    slide->captions.push_back(caption);
    album.AppendSlide(std::move(slide));
  }
  return album;
}

struct CheckCase {
  const char* name;
  std::function<void(doc::Album&)> change;
  const char* message;  // empty: the album passes
};

const CheckCase kCheckCases[] = {
    {"InRange", [](doc::Album&) {}, ""},
    {"EveryEndOfEveryRange",
     [](doc::Album& a) {
       doc::MovieSettings& s = a.MutableSettings();
       s.frameRate = 120;
       s.frameWidth = 2880;
       s.frameHeight = 1;
       s.navPanel = {true, vocabulary::kBlack, 2880};
       doc::Slide& slide = a.MutableSlide(2);
       slide.duration = 999;
       slide.transitionDuration = 1;
       slide.start = {-14400, 14400, 1, 500, 0};
       slide.end = {14400, -14400, 500, 1, 100};
       // A file's caption may be larger, or further out, than the caption page takes.
       slide.captions[0].size = 2880;
       slide.captions[0].xPos = 0;
       slide.captions[0].yPos = -14400;
     },
     ""},
    // The movie uses neither: the panel height of a panel that is off, the length of no transition.
    {"UnusedValues",
     [](doc::Album& a) {
       a.MutableSettings().navPanel = {false, vocabulary::kBlack, 99999};
       a.MutableSlide(0).transitionId = vocabulary::kNoTransition;
       a.MutableSlide(0).transitionDuration = 0;
     },
     ""},
    // A panel height below 1 is the standard height, as the page and the builder read it.
    {"StandardPanelHeight",
     [](doc::Album& a) {
       a.MutableSettings().navPanel = {true, {}, 0};
     },
     ""},
    {"FrameRate0", [](doc::Album& a) { a.MutableSettings().frameRate = 0; },
     "The frame rate is 0; it must be between 1 and 120."},
    {"FrameRate999", [](doc::Album& a) { a.MutableSettings().frameRate = 999; },
     "The frame rate is 999; it must be between 1 and 120."},
    {"HugeFrame", [](doc::Album& a) { a.MutableSettings().frameWidth = 2147483647; },
     "The frame width is 2147483647; it must be between 1 and 2880."},
    {"NegativeFrameHeight", [](doc::Album& a) { a.MutableSettings().frameHeight = -4; },
     "The frame height is -4; it must be between 1 and 2880."},
    {"TallPanel",
     [](doc::Album& a) {
       a.MutableSettings().navPanel = {true, {}, 2881};
     },
     "The navigation panel's height is 2881; it must be between 1 and 2880."},
    {"SlideDuration", [](doc::Album& a) { a.MutableSlide(1).duration = 0; },
     "Slide 2: the duration is 0; it must be between 1 and 999."},
    {"TransitionDuration", [](doc::Album& a) { a.MutableSlide(0).transitionDuration = 1000; },
     "Slide 1: the transition's duration is 1000; it must be between 1 and 999."},
    {"Zoom0AtTheEnd", [](doc::Album& a) { a.MutableSlide(2).end.xScale = 0; },
     "Slide 3: the zoom at the end point is 0; it must be between 1 and 500."},
    {"VerticalZoom", [](doc::Album& a) { a.MutableSlide(0).start.yScale = 501; },
     "Slide 1: the vertical zoom at the start point is 501; it must be between 1 and 500."},
    {"FarLeft", [](doc::Album& a) { a.MutableSlide(1).start.xPos = -14401; },
     "Slide 2: the position from the left at the start point is -14401; it must be between "
     "-14400 and 14400."},
    {"FarDown", [](doc::Album& a) { a.MutableSlide(1).end.yPos = 14401; },
     "Slide 2: the position from the top at the end point is 14401; it must be between -14400 "
     "and 14400."},
    {"Opacity", [](doc::Album& a) { a.MutableSlide(0).end.alpha = 101; },
     "Slide 1: the opacity at the end point is 101; it must be between 0 and 100."},
    {"CaptionSize", [](doc::Album& a) { a.MutableSlide(1).captions[0].size = 0; },
     "Slide 2: the size of the caption \"Day 2\" is 0; it must be between 1 and 2880."},
    {"CaptionPlace", [](doc::Album& a) { a.MutableSlide(2).captions[0].yPos = 14401; },
     "Slide 3: the position from the top of the caption \"Day 3\" is 14401; it must be between "
     "-14400 and 14400."},
    // The first value out of range is named: the movie's before the slides', in slide order.
    {"FirstOfSeveral",
     [](doc::Album& a) {
       a.MutableSlide(2).duration = 0;
       a.MutableSlide(1).end.xScale = 0;
     },
     "Slide 2: the zoom at the end point is 0; it must be between 1 and 500."},
};

class AlbumCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AlbumCheck, NamesTheValueItsSlideAndItsRange) {
  doc::Album album = GoodAlbum();
  GetParam().change(album);
  const base::Status checked = CheckAlbumValues(album);
  if (std::string(GetParam().message).empty()) {
    EXPECT_TRUE(checked.Ok()) << checked.GetError().message;
    return;
  }
  ASSERT_FALSE(checked.Ok());
  EXPECT_EQ(checked.GetError().kind, base::ErrorKind::kInvalidInput);
  EXPECT_EQ(checked.GetError().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Values, AlbumCheck, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumiframe::publish

/*
 * Checks the album in memory: what a new slide and a new album hold, where a picture lands when it
 * is fitted to a frame, who owns a slide while it moves, and where long texts are cut. Slides are
 * made on the heap and handed to the album, and the tests keep references to them, so the checks
 * rely on addresses that survive a change of order. The fit is tested first through
 * FitSlideToFrame with sizes from a table, then through FitAllSlides, which takes the frame from
 * the album's settings.
 */
#include "doc/album.h"

#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

#include "vocabulary/transition_catalogue.h"

namespace lumiframe::doc {
namespace {

TEST(NewSlide, HasTheDefaultsOfANewPhoto) {
  base::RandomGenerator random{3};
  const std::unique_ptr<Slide> slide = NewSlide(random);
  EXPECT_EQ(slide->duration, 3);
  EXPECT_EQ(slide->transitionDuration, 1);
  EXPECT_EQ(slide->rotation, 0);
  EXPECT_FALSE(slide->cropEnabled);
  EXPECT_FALSE(slide->selected);
  EXPECT_FALSE(slide->narrationEnabled);
  EXPECT_FALSE(slide->narrationPath.has_value());
  EXPECT_TRUE(slide->captions.empty());
  EXPECT_EQ(slide->picture, nullptr);
  const PanZoomKey key{0, 0, 100, 100, 100, false, false, false, false};
  EXPECT_EQ(slide->start, key);
  EXPECT_EQ(slide->end, key);
  // No particular transition is expected here; the chosen one just has to be in the catalogue.
  EXPECT_NE(vocabulary::FindTransition(slide->transitionId), nullptr);
}

// The photo is scaled to fit inside the frame and the spare room is halved: 1000x500 in 640x480
// becomes 640x320, which leaves 160 rows and so y 80.
struct FitCase {
  const char* name;
  int photoWidth, photoHeight, frameWidth, frameHeight;
  int expectedX, expectedY;
};

// The 300x400 cases land one pixel left of the exact centre: the height ratio passes through
// single precision, which makes 1.2 slightly larger.
const FitCase kFitCases[] = {
    {"WideInto640x480", 1000, 500, 640, 480, 0, 80},
    {"WideInto320x240", 1000, 500, 320, 240, 0, 40},
    {"TallInto640x480", 300, 400, 640, 480, 139, 0},
    {"TallInto320x240", 300, 400, 320, 240, 69, 0},
    {"ExactFit", 640, 480, 640, 480, 0, 0},
};

class FitToFrame : public testing::TestWithParam<FitCase> {};

TEST_P(FitToFrame, CentresTheScaledPictureAndHoldsItStill) {
  const FitCase& c = GetParam();
  Slide slide;
  // The picture is 8x8 while the photo size comes from the case, so a fit that measured the
  // picture would give wrong offsets. Without a picture the slide would be left as it is.
  slide.picture = std::make_unique<base::Image>(8, 8);
  slide.photoWidth = c.photoWidth;
  slide.photoHeight = c.photoHeight;
  slide.start.alpha = 60;
  // The end key differs from the start key, so their equality below shows that the fit overwrote
  // it, alpha included.
  slide.end = PanZoomKey{5, 6, 200, 300, 10, true, true, true, true};

  FitSlideToFrame(slide, c.frameWidth, c.frameHeight);

  EXPECT_EQ(slide.start.xPos, c.expectedX);
  EXPECT_EQ(slide.start.yPos, c.expectedY);
  EXPECT_EQ(slide.start.alpha, 60);
  EXPECT_EQ(slide.end, slide.start);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FitToFrame, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitToFrame, LeavesASlideWithoutPictureAlone) {
  Slide slide;
  slide.photoWidth = 100;
  slide.photoHeight = 100;
  // A mark on the end key: a fit that ran would copy the start key over it.
  slide.end.xPos = 7;
  FitSlideToFrame(slide, 640, 480);
  EXPECT_EQ(slide.start.xPos, 0);
  EXPECT_EQ(slide.end.xPos, 7);
}

TEST(Album, ANewAlbumHasTheNewAlbumSettings) {
  const Album album;
  EXPECT_EQ(album.Settings().frameWidth, 640);
  EXPECT_EQ(album.Settings().frameHeight, 480);
  EXPECT_EQ(album.Settings().frameRate, 12);
  EXPECT_EQ(album.Settings().backgroundColour, vocabulary::kBlack);
  EXPECT_TRUE(album.Settings().loop);
  EXPECT_FALSE(album.Settings().disableContextMenu);
  EXPECT_EQ(album.Settings().link, UrlLink{});
  EXPECT_EQ(album.Settings().music, BackgroundMusic{});
  EXPECT_FALSE(album.Settings().preloader.enabled);
  EXPECT_EQ(album.Settings().preloader.colour, vocabulary::kButtonFace);
  const NavigationPanel panel = album.GetNavigationPanel();
  EXPECT_FALSE(panel.enabled);
  EXPECT_EQ(panel.colour, vocabulary::kButtonFace);
  EXPECT_EQ(panel.height, 32);
}

// The stored height may be 0; GetNavigationPanel puts 32 in its place when read, and 1 is the
// smallest height it passes on.
TEST(Album, NavigationPanelHeightBelowOneReadsAsDefault) {
  Album album;
  album.MutableSettings().navPanel = {true, vocabulary::kBlack, 0};
  EXPECT_EQ(album.GetNavigationPanel().height, 32);
  album.MutableSettings().navPanel = {true, vocabulary::kBlack, 1};
  EXPECT_EQ(album.GetNavigationPanel().height, 1);
}

// The order goes from first, second, third to second, first, third by the swap, to second, third
// by the first take, and to third, second by the last line.
TEST(Album, SlidesKeepTheirIdentityWhenMovedAndTaken) {
  Album album;
  Slide& first = album.AppendSlide(std::make_unique<Slide>());
  Slide& second = album.AppendSlide(std::make_unique<Slide>());
  Slide& third = album.AppendSlide(std::make_unique<Slide>());
  second.selected = true;
  EXPECT_EQ(album.SlideCount(), 3);

  album.SwapSlides(0, 1);
  EXPECT_EQ(&album.SlideAt(0), &second);
  EXPECT_TRUE(album.SlideAt(0).selected);

  const std::unique_ptr<Slide> taken = album.TakeSlide(1);  // `first`, now second in the list
  EXPECT_EQ(taken.get(), &first);
  ASSERT_EQ(album.SlideCount(), 2);
  EXPECT_EQ(&album.SlideAt(0), &second);
  EXPECT_EQ(&album.SlideAt(1), &third);
  album.AppendSlide(album.TakeSlide(0));
  EXPECT_EQ(&album.SlideAt(1), &second);
}

// Whoever holds a const album can read every slide but change none.
using ReadSlide = decltype(*std::declval<const Album&>().Slides().begin());
// A const unique_ptr still gives out a mutable Slide, so a plain range over the stored pointers
// would fail this check.
static_assert(std::is_same_v<ReadSlide, const Slide&>);
static_assert(std::is_same_v<decltype(std::declval<const Album&>().SlideAt(0)), const Slide&>);

TEST(Album, FitAllSlidesUsesTheCurrentFrame) {
  Album album;
  Slide& slide = album.AppendSlide(std::make_unique<Slide>());
  // The new frame gives 320x160 and y 40; the 640x480 of a new album would give 80.
  slide.picture = std::make_unique<base::Image>(4, 2);
  slide.photoWidth = 1000;
  slide.photoHeight = 500;
  album.MutableSettings().frameWidth = 320;
  album.MutableSettings().frameHeight = 240;
  album.FitAllSlides();
  EXPECT_EQ(slide.start.yPos, 40);
}

TEST(Slide, TextsAreCutToTheirByteLimitsOnCharacterBoundaries) {
  Slide slide;
  slide.path = std::string(4095, 'p');
  EXPECT_EQ(slide.path.Str().size(), 4095u) << "a path as long as the system takes is whole";
  slide.path = std::string(5000, 'p');
  EXPECT_EQ(slide.path.Str().size(), kMaxPathBytes);

  Caption caption;
  std::string text(254, 'a');
  text += "\xC3\xA9";  // 256 bytes; the last character is cut whole
  caption.text = text;
  // A cut at byte 255 would keep the lead byte C3 without its partner, so the text falls back to
  // 254 bytes.
  EXPECT_EQ(caption.text.Str(), std::string(254, 'a'));
  caption.fontName = "Noto Sans CJK JP DemiLight Condensed Italic";  // fontconfig names run long
  EXPECT_EQ(caption.fontName.Str(), "Noto Sans CJK JP DemiLight Condensed Italic");
  caption.fontName = std::string(300, 'f');
  EXPECT_EQ(caption.fontName.Str().size(), kMaxFontNameBytes);
}

TEST(Album, ModifiedFlag) {
  Album album;
  EXPECT_FALSE(album.Modified());
  album.SetModified(true);
  EXPECT_TRUE(album.Modified());
  album.SetModified(false);
  EXPECT_FALSE(album.Modified());
}

}  // namespace
}  // namespace lumiframe::doc

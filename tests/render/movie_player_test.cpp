// Tests of MoviePlayer and MovieRenderer: small movies built in memory, played frame by frame.
#include "render/movie_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "argb_pixels.h"
#include "render/movie_renderer.h"
#include "swf/action/action_compiler.h"

namespace lumiframe::render {
namespace {

swf::ActionCode Script(std::string_view text) {
  // FAIL returns from the lambda alone, so compilation carries on after a message.
  auto code = swf::CompileActionScript(text, [](std::string_view message) { FAIL() << message; });
  EXPECT_TRUE(code.has_value()) << text;
  // EXPECT_TRUE does not end the function, so a failed compilation falls back to an empty script
  // here and is not dereferenced.
  return code.value_or(swf::ActionCode{});
}

// A filled box from the origin; with a line of `lineWidth` pixels around it when that is not
// negative.
std::shared_ptr<const swf::Shape> Box(double width, double height, swf::Rgba colour,
                                      double lineWidth = -1) {
  auto shape = std::make_shared<swf::Shape>();
  // The outline runs right, down, left and up again with y pointing down, which keeps the inside
  // on the right of the pen. Drawn the other way round, the box would need a left fill.
  shape->SetRightFill(shape->AddSolidFill(colour));
  shape->SetLine(lineWidth, {0, 0, 0, 255});
  shape->MovePenTo(0, 0);
  shape->DrawLineTo(width, 0);
  shape->DrawLineTo(width, height);
  shape->DrawLineTo(0, height);
  shape->DrawLineTo(0, 0);
  return shape;
}

// How many frames the player enters before it says the movie has ended.
int FramesPlayed(MoviePlayer& player, int limit = 100) {
  // The Step that returns false is not counted. The limit ends the loop for a movie that never
  // reports its end.
  int frames = 0;
  while (frames < limit && player.Step()) ++frames;
  return frames;
}

// The movie has four frames, with Slide_1 on the second and the ending on the fourth. A stop or a
// missing ending lets all four be shown. The jump back already ends the movie in the step that
// would enter frame 4, so three are counted.
TEST(MoviePlayer, EndsWhereTheMovieStopsOrLoopsBack) {
  struct Case {
    const char* name;
    const char* ending;  // the last frame's script
    int framesShown;
  };
  const Case cases[] = {
      {"stop on the last frame", "_root.stop();", 4},
      {"jump back to the first slide", "_root.gotoAndPlay('Slide_1');", 3},
      {"no ending: the timeline wraps", nullptr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Movie movie;
    movie.Add(Box(10, 10, {255, 0, 0, 255}));
    movie.NextFrame();
    movie.LabelFrame("Slide_1");
    movie.NextFrame();
    movie.NextFrame();
    if (c.ending) movie.AddAction(Script(c.ending));
    movie.NextFrame();
    MoviePlayer player(movie);
    EXPECT_EQ(FramesPlayed(player), c.framesShown);
  }
}

TEST(MoviePlayer, DisplayListFollowsPlacementsChangesAndRemovals) {
  swf::Movie movie;
  swf::DisplayItem item = movie.Add(Box(10, 10, {255, 0, 0, 255}));
  // An explicit depth gives the test a known key for looking the item up in the root's items.
  item.SetDepth(7);
  movie.NextFrame();
  item.MoveTo(5, 0);
  item.MultColor(1, 1, 1, 0.5);
  movie.NextFrame();
  movie.Remove(item);
  movie.AddAction(Script("stop();"));
  movie.NextFrame();

  MoviePlayer player(movie);
  ASSERT_TRUE(player.Step());
  // The ASSERT keeps at() below from throwing when the item was not placed.
  ASSERT_EQ(player.RootClip().items.count(7), 1u);
  EXPECT_EQ(player.RootClip().items.at(7).matrix.translateX.raw, 0);
  ASSERT_TRUE(player.Step());
  // The reference points into the player's display list, so it must be read before the next Step,
  // which removes the item.
  const ShownItem& moved = player.RootClip().items.at(7);
  // Positions are held in twips, 20 to a pixel, so a move by 5 pixels reads 100. The alpha factor
  // is held in 256ths, so 0.5 reads 128.
  EXPECT_EQ(moved.matrix.translateX.raw, 100);
  ASSERT_TRUE(moved.colour && moved.colour->mult);
  EXPECT_EQ(moved.colour->mult->alpha, 128);
  ASSERT_TRUE(player.Step());
  EXPECT_TRUE(player.RootClip().items.empty());
  EXPECT_FALSE(player.Step());
}

// A clip as the builder makes one for a sound: stopped on frame 1, "off" stops the sound and
// "on" starts it, each frame stopping there.
std::shared_ptr<const swf::MovieClip> SoundClip(std::shared_ptr<const swf::Sound> sound) {
  auto clip = std::make_shared<swf::MovieClip>();
  // Without this stop the clip would play on from its empty first frame into the sound frames
  // without being sent there.
  clip->AddAction(Script("stop();"));
  clip->NextFrame();
  clip->StopSound(sound);
  clip->LabelFrame("bg_sound_off");
  clip->AddAction(Script("stop();"));
  clip->NextFrame();
  // The returned handle changes the settings of this start, which the test reads back from the
  // cue.
  swf::SoundInstance start = clip->StartSound(sound);
  start.SetNoMultiple();
  start.SetLoopCount(9999);
  clip->LabelFrame("bg_sound_on");
  clip->AddAction(Script("stop();"));
  clip->NextFrame();
  return clip;
}

TEST(MoviePlayer, SoundClipsStartAndStopWhereScriptsSendThem) {
  const auto sound =
      std::make_shared<const swf::Sound>("music.mp3", 0, std::vector<swf::ByteRange>{}, 0);
  swf::Movie movie;
  // The scripts address the clip by path, so it needs this name.
  movie.Add(SoundClip(sound)).SetName("bg_mc");
  movie.AddAction(Script("_root.bg_mc.gotoAndPlay('bg_sound_on');"));
  movie.NextFrame();
  // The second frame stays empty, to show that a step without a jump brings no cue.
  movie.NextFrame();
  movie.AddAction(Script("_root.bg_mc.gotoAndPlay('bg_sound_off');"));
  movie.AddAction(Script("_root.stop();"));
  movie.NextFrame();

  MoviePlayer player(movie);
  // The root's script sends the clip to its "on" frame, and the cue is there after this same step
  // and not one step later.
  ASSERT_TRUE(player.Step());
  ASSERT_EQ(player.SoundCues().size(), 1u);
  EXPECT_FALSE(player.SoundCues()[0].stop);
  // This compares pointers: the cue must carry the very sound object that was placed.
  EXPECT_EQ(player.SoundCues()[0].sound, sound);
  EXPECT_EQ(player.SoundCues()[0].settings.loopCount, 9999);
  EXPECT_TRUE(player.SoundCues()[0].settings.noMultiple);
  ASSERT_TRUE(player.Step());
  EXPECT_TRUE(player.SoundCues().empty());  // the clip stays stopped on its "on" frame
  ASSERT_TRUE(player.Step());
  // The cues belong to the latest step, so the start from the first step is gone and the stop
  // stands alone.
  ASSERT_EQ(player.SoundCues().size(), 1u);
  EXPECT_TRUE(player.SoundCues()[0].stop);
}

TEST(MoviePlayer, ClipsPlayTheirOwnTimelinesAndLoop) {
  auto clip = std::make_shared<swf::MovieClip>();
  // Three empty frames come first and the box below goes on the fourth, so the clip is four frames
  // long.
  for (int i = 0; i < 3; ++i) clip->NextFrame();
  clip->Add(Box(1, 1, {0, 0, 0, 255}));  // a frame must hold something to be written
  swf::Movie movie;
  // The depth is set so that the loop can find the clip under the key 2.
  movie.Add(clip).SetDepth(2);
  for (int i = 0; i < 5; ++i) movie.NextFrame();

  MoviePlayer player(movie);
  std::vector<int> clipFrames;
  // The movie is five frames long, one more than the clip, so the last step shows the clip
  // wrapping back to frame 1 while the root goes on.
  for (int i = 0; i < 5 && player.Step(); ++i) {
    clipFrames.push_back(player.RootClip().items.at(2).clip->frame);
  }
  EXPECT_EQ(clipFrames, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(MoviePlayer, ScriptsScaleAClipAsThePreloaderDoes) {
  auto bar = std::make_shared<swf::MovieClip>();
  bar->Add(Box(200, 6, {255, 204, 0, 255}));
  bar->NextFrame();
  swf::Movie movie;
  movie.Add(bar).SetName("bar_mc");
  // Loaded and total bytes are equal for the player, so the script sets int(1 * 50) = 50 percent.
  movie.AddAction(
      Script("bar_mc._xscale = int((_root.getBytesLoaded() / _root.getBytesTotal()) * 50);"));
  movie.AddAction(Script("stop();"));
  movie.NextFrame();

  MoviePlayer player(movie);
  ASSERT_TRUE(player.Step());
  // Scales are 16.16 fixed point, so half size is 32768. The bar is the sole item on the stage, so
  // begin() finds it without knowing its depth.
  EXPECT_EQ(player.RootClip().items.begin()->second.matrix.scaleX.raw, 65536 / 2);
}

// A rendered frame's pixel as 0xRRGGBB.
std::uint32_t PixelAt(const MovieRenderer& renderer, int x, int y) {
  const auto [red, green, blue] = RgbAt(renderer.Data(), renderer.Stride(), x, y);
  return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

// The movies drawn below place shapes and no bitmaps, so a source that answers with an error is
// enough for them.
class NoPictures final : public BitmapSource {
 public:
  base::Result<SharedSurface> Pixels(const swf::Bitmap&) override {
    return base::MakeError(base::ErrorKind::kIo, "no pictures");
  }
};

TEST(MovieRenderer, DrawsTheStageScaledToFitAndCentredOnBlack) {
  swf::Movie movie;
  movie.SetDimension(40, 20);
  movie.SetBackground({0, 0, 255});
  movie.Add(Box(20, 20, {255, 0, 0, 255}));  // the stage's left half
  movie.NextFrame();
  NoPictures pictures;
  // The smaller of 80 / 40 and 80 / 20 is the scale, which leaves bands of 20 rows above and
  // below. The box then covers x 0 to 40, so the four pixels hit the upper band, the box, the
  // background and the lower band.
  MovieRenderer renderer(movie, 80, 80, pictures);  // scale 2: the stage is 80 x 40 at y 20
  ASSERT_TRUE(renderer.DrawNextFrame().Value());
  EXPECT_EQ(PixelAt(renderer, 40, 10), 0x000000u);
  EXPECT_EQ(PixelAt(renderer, 20, 40), 0xFF0000u);
  EXPECT_EQ(PixelAt(renderer, 60, 40), 0x0000FFu);
  EXPECT_EQ(PixelAt(renderer, 40, 70), 0x000000u);
}

TEST(MovieRenderer, MaskShowsTheItemsItReachesOnlyWhereItsFillIs) {
  // The thick line around the mask must not widen it: players use only a mask's fills.
  const auto maskShape = Box(20, 40, {0, 0, 0, 0}, 8);
  // The same shape inside a clip must mask just as the bare shape does, so both kinds go through
  // the same checks.
  auto maskClip = std::make_shared<swf::MovieClip>();
  maskClip->Add(maskShape);
  maskClip->NextFrame();
  const struct {
    const char* name;
    swf::Character mask;
  } cases[] = {{"a shape", maskShape}, {"a clip holding the shape", maskClip}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    swf::Movie movie;
    movie.SetDimension(40, 40);
    movie.SetBackground({255, 255, 255});
    // The mask is placed first and takes depth 1. Level 3 covers the items up to and including
    // depth 3, so the blue box at depth 4 is drawn unmasked. The mask's fill is fully transparent,
    // so its area counts and not its colour.
    movie.Add(c.mask).SetMaskLevel(3);
    movie.Add(Box(40, 40, {0, 255, 0, 255}));               // depth 2, masked
    movie.Add(Box(40, 10, {255, 0, 0, 255}));               // depth 3, masked
    movie.Add(Box(40, 5, {0, 0, 255, 255})).MoveTo(0, 35);  // depth 4, beyond the mask's reach
    movie.NextFrame();
    NoPictures pictures;
    MovieRenderer renderer(movie, 40, 40, pictures);
    ASSERT_TRUE(renderer.DrawNextFrame().Value());
    EXPECT_EQ(PixelAt(renderer, 10, 20), 0x00FF00u);
    EXPECT_EQ(PixelAt(renderer, 10, 5), 0xFF0000u);
    // The fill ends at x = 20, but the 8-pixel line reaches to 24, so x = 23 would be green if the
    // line counted as part of the mask.
    EXPECT_EQ(PixelAt(renderer, 23, 20), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(renderer, 30, 5), 0xFFFFFFu);
    // This pixel lies beyond the mask's fill and still shows blue.
    EXPECT_EQ(PixelAt(renderer, 30, 37), 0x0000FFu);
  }
}

}  // namespace
}  // namespace lumiframe::render

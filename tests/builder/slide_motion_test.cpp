// Tests of the slide motion: frame counts, single-precision steps of position, scale and opacity,
// and the key-point defaults of a slide's own frames.
#include "builder/slide_motion.h"

#include <gtest/gtest.h>

#include "builder_test_support.h"

namespace lumiframe::builder {
namespace {

// Checks how a slide's two key points turn into frames, first by calling SlideFrameCount directly
// and then by building whole movies. The movie tests write key points as attribute text, build one
// or two slides and read the result back, so parsing, defaults and the written matrices and
// colours are covered together. Times are in hundredths of a second. Of n frames the first shows
// the first key point and the last shows the second, so a change is divided into n - 1 steps.
struct FrameCountCase {
  const char* name;
  int firstTime, secondTime, rate;
  std::int64_t expected;
};

// The count is (second - first) * rate / 100, cut toward zero and then raised to at least 2. A
// time of 10 at 15 fps gives 1.5, cut to 1 and raised to 2. In the last case the time difference
// alone exceeds 32 bits, while its product with the rate still just fits in a signed 64-bit
// integer.
TEST(SlideFrameCountTest, IsTheTimeDifferenceInFramesAndAtLeastTwo) {
  const FrameCountCase cases[] = {
      {"5 s at 15 fps", 0, 500, 15, 75},
      {"1/10 s at 15 fps truncates to 1", 0, 10, 15, 2},
      {"backwards", 500, 0, 15, 2},
      {"rate 0", 0, 500, 0, 2},
      {"truncated toward zero", 0, 199, 10, 19},
      {"extremes do not overflow", -2147483647 - 1, 2147483647, 2147483647,
       std::int64_t{4294967295} * 2147483647 / 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyPoint first, second;
    first.time = c.firstTime;
    second.time = c.secondTime;
    EXPECT_EQ(SlideFrameCount(first, second, c.rate), c.expected);
  }
}

class SlideMotionTest : public BuilderTest {
 protected:
  // One slide at the given rate whose key points are given as attribute text; the picture's
  // placement in each of its frames.
  std::vector<test::ReadPlacement> Motion(int rate, const std::string& first,
                                          const std::string& second) {
    const auto read = Build("<Movie FrameRate=\"" + std::to_string(rate) + "\"><Slides>" +
                            Slide(WritePicture(), first, second) + "</Slides></Movie>");
    std::vector<test::ReadPlacement> out;
    for (const auto& frame : read.frames) {
      // A fatal assertion needs a function returning void, so a missing picture is recorded here
      // and skipped. The returned list is then shorter, and the callers' size checks fail as well.
      const auto* p = PictureIn(frame);
      EXPECT_NE(p, nullptr);
      if (p) out.push_back(*p);
    }
    return out;
  }
};

TEST_F(SlideMotionTest, FrameCountFollowsTheKeyPointTimes) {
  const FrameCountCase cases[] = {
      {"75 frames", 0, 500, 15, 75}, {"too short", 0, 10, 15, 2}, {"backwards", 500, 0, 15, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Motion(c.rate, "Time=\"" + std::to_string(c.firstTime) + "\"",
                     "Time=\"" + std::to_string(c.secondTime) + "\"")
                  .size(),
              static_cast<std::size_t>(c.expected));
  }
}

// Eleven frames make ten steps of 10 percent. The multiplier counts 256 as full, so frame index 4
// at 60 percent is 153.6 and must be stored as 154: the tolerance of 0.5 rejects truncation to
// 153. The transform must be present even at full opacity.
TEST_F(SlideMotionTest, AlphaFadesInEqualStepsFromFirstToLastFrame) {
  const auto frames = Motion(11, "Time=\"0\" Alpha=\"100\"", "Time=\"100\" Alpha=\"0\"");
  ASSERT_EQ(frames.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(frames[i].colour && frames[i].colour->mult);
    const std::vector<int>& mult = *frames[i].colour->mult;
    EXPECT_EQ(mult[0], 256);
    EXPECT_EQ(mult[1], 256);
    EXPECT_EQ(mult[2], 256);
    EXPECT_NEAR(mult[3], (100 - 10 * i) * 256 / 100.0, 0.5);
  }
}

// Six frames make five steps: 10 percent apart for 50 to 100, 20 apart for -50 to 50. Each frame
// must hold the scale itself, not a factor on the frame before, which could not leave 0.
TEST_F(SlideMotionTest, ScaleGrowsInEqualStepsAsAbsoluteScales) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    std::vector<double> xScales, yScales;  // percent
  };
  const Case cases[] = {
      {"50 to 100",
       "XScale=\"50\" YScale=\"50\"",
       "Time=\"100\" XScale=\"100\" YScale=\"100\"",
       {50, 60, 70, 80, 90, 100},
       {50, 60, 70, 80, 90, 100}},
      // A scale of 0 on the way needs no division to leave again.
      {"through 0",
       "XScale=\"-50\" YScale=\"0\"",
       "Time=\"100\" XScale=\"50\" YScale=\"100\"",
       {-50, -30, -10, 10, 30, 50},
       {0, 20, 40, 60, 80, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frames = Motion(6, std::string("Time=\"0\" ") + c.first, c.second);
    ASSERT_EQ(frames.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(frames[i].matrix);
      EXPECT_NEAR(frames[i].matrix->scaleX, c.xScales[i] / 100, 1e-4);
      EXPECT_NEAR(frames[i].matrix->scaleY, c.yScales[i] / 100, 1e-4);
    }
  }
}

TEST_F(SlideMotionTest, PositionMovesInSinglePrecisionStepsFromTheDefaultOf100) {
  // From (100, 100) to (0, 200) over 4 frames: steps of -33.33 and +33.33 pixels.
  const auto frames = Motion(4, "Time=\"0\"", "Time=\"100\" XPos=\"0\" YPos=\"200\"");
  ASSERT_EQ(frames.size(), 4u);
  const float step = 100.0f / 3.0f;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The position is computed from the start in float and only then widened to double for the 20
    // units per pixel. Index 1 gives x = 66.67 pixels, stored as 1333.
    const float x = 100.0f + static_cast<float>(i) * -step;
    const float y = 100.0f + static_cast<float>(i) * step;
    EXPECT_EQ(frames[i].matrix->translateX, std::lround(x * 20.0));
    EXPECT_EQ(frames[i].matrix->translateY, std::lround(y * 20.0));
  }
}

TEST_F(SlideMotionTest, IdenticalKeyPointsStandStill) {
  const std::string key = "XScale=\"40\" YScale=\"70\" XPos=\"-5\" YPos=\"9\" Alpha=\"60\"";
  const auto frames = Motion(10, "Time=\"0\" " + key, "Time=\"100\" " + key);
  ASSERT_EQ(frames.size(), 10u);
  for (const auto& frame : frames) {
    EXPECT_NEAR(frame.matrix->scaleX, 0.4, 1e-4);
    EXPECT_NEAR(frame.matrix->scaleY, 0.7, 1e-4);
    EXPECT_EQ(frame.matrix->translateX, -100);
    EXPECT_EQ(frame.matrix->translateY, 180);
    EXPECT_NEAR((*frame.colour->mult)[3], 0.6 * 256, 0.5);
  }
}

// With both times absent only their difference shows: 300 hundredths at 10 fps make 30 frames.
TEST_F(SlideMotionTest, AbsentSecondTimeLastsThreeSeconds) {
  EXPECT_EQ(Motion(10, "", "").size(), 30u);
}

TEST_F(SlideMotionTest, TheMovieStopsGrowingAtTheMostFramesItsHeaderCounts) {
  // Hostile times ask for billions of frames; the file cannot count more than 65535, and what
  // is left out is reported.
  const std::string picture = WritePicture();
  std::vector<std::string> messages;
  BuildOptions options;
  options.message = [&](std::string_view m) { messages.emplace_back(m); };
  const auto read = Build("<Movie FrameRate=\"100\"><Slides>" +
                              Slide(picture, "Time=\"0\"", "Time=\"2147483647\"") +
                              Slide(picture, "Time=\"0\"", "Time=\"100\"") + "</Slides></Movie>",
                          options);
  EXPECT_EQ(read.frameCount, 65535);
  // The first slide uses up the whole limit, so the second is left out too, yet one message covers
  // both.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("65535"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace lumiframe::builder

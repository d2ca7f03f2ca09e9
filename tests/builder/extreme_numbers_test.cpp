// Every number a description holds, at the ends of what its text can say, through the whole
// build. Under the sanitizer build this also shows that no arithmetic on them overflows.
#include <gtest/gtest.h>

#include "builder/builder_state.h"
#include "builder_test_support.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {
namespace {

const char* const kExtremes[] = {
    "-2147483648",
    "-1",
    "0",
    "2147483647",
    "1099511627776",
    "99999999999999999999999999",
    "-99999999999999999999999999",
};

// Values that make a short movie, for the numbers a case leaves alone.
constexpr const char* kUsualSize = "40";
constexpr const char* kUsualTime = "50";
constexpr const char* kUsualRate = "4";

class ExtremeNumbersTest : public BuilderTest {
 protected:
  // A looping movie with every optional element that holds a number, and one slide for each
  // transition of the catalogue. `size` fills the sizes, positions, scales and opacities; `time`
  // the second key point's time and the transitions' durations; `rate` the frame rate.
  std::string Description(const std::string& size, const std::string& time,
                          const std::string& rate) {
    const std::string picture = WritePicture();
    const std::string key = "XScale=\"" + size + "\" YScale=\"" + size + "\" XPos=\"" + size +
                            "\" YPos=\"" + size + "\" Alpha=\"" + size + "\"";
    const std::string caption = "<Texts><Text Content=\"Hi\" FontName=\"DejaVu Sans\" Size=\"" +
                                size + "\" XPos=\"" + size + "\" YPos=\"" + size + "\"/></Texts>";
    std::string slides;
    for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows().subspan(1)) {
      slides += Slide(picture, "Time=\"0\" " + key, "Time=\"" + time + "\" " + key,
                      caption + "<Transition Name=\"" + std::string(row.storedName) +
                          "\" Duration=\"" + time + "\"/>");
    }
    return "<Movie FrameRate=\"" + rate + "\" Loop=\"True\"><NavButton Height=\"" + size +
           "\"/><Preloader Color=\"#FFFFFF\"/><Slides Width=\"" + size + "\" Height=\"" + size +
           "\">" + slides + "</Slides></Movie>";
  }
};

TEST_F(ExtremeNumbersTest, AnyNumberBuildsAMovieTheFileCanHold) {
  struct Case {
    const char* name;
    bool size, time, rate;  // which numbers take the extreme value
  };
  const Case cases[] = {{"sizes", true, false, false},
                        {"times", false, true, false},
                        {"rate", false, false, true},
                        {"everything", true, true, true}};
  for (const Case& c : cases) {
    for (const char* value : kExtremes) {
      SCOPED_TRACE(std::string(c.name) + " " + value);
      std::vector<std::string> messages;
      BuildOptions options;
      options.message = [&](std::string_view m) { messages.emplace_back(m); };
      const auto read = Build(Description(c.size ? value : kUsualSize, c.time ? value : kUsualTime,
                                          c.rate ? value : kUsualRate),
                              options);
      EXPECT_TRUE(outcome_.saved);
      // Only a movie cut at the frame limit reports what is left out.
      if (read.frameCount < kMaxMovieFrames) {
        EXPECT_EQ(messages, std::vector<std::string>{});
      }
      ASSERT_FALSE(read.frames.empty());
      EXPECT_LE(read.frameCount, kMaxMovieFrames);
      EXPECT_LE(read.frameRate, 255 * 256);  // the highest whole rate the header can say
      EXPECT_EQ(FrameScripts(read.frames.back()), CompiledAll({"_root.gotoAndPlay('Slide_1');"}))
          << "a looping movie ends in the jump back";
    }
  }
}

}  // namespace
}  // namespace lumiframe::builder

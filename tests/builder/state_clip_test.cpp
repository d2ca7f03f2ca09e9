// Tests of StateClip: a slide frozen at a key point with the frozen-state defaults, over the
// background and cut to the picture area.
#include "builder/state_clip.h"

#include <gtest/gtest.h>

#include "builder_test_support.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {
namespace {

// Freezes a slide at one of its key points and checks the resulting clip. The first test saves the
// clip in a one-clip movie and reads the file back, so its expected numbers are in stored units:
// twips, 8.8 alpha and depths. The second checks only whether a clip comes back. The picture
// handle passed to MakeStateClip is input and result at once: an empty one is filled from the
// slide's file, a filled one is used as it is.
class StateClipTest : public BuilderTest {
 protected:
  std::unique_ptr<xml::XmlNode> SlideElement(const std::string& text) {
    auto node = xml::XmlNode::MakeNode();
    xml::XmlParseOptions options;
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(node->Parse(text, 0, options).has_value());
    return node;
  }

  // The clip placed on a movie, saved and read back.
  test::ReadMovie Saved(const std::shared_ptr<const swf::MovieClip>& clip) {
    swf::Movie movie;
    movie.Add(clip);
    movie.NextFrame();
    EXPECT_TRUE(movie.Save(Output(), {}).Ok());
    auto read = test::ReadSwfFile(Output());
    EXPECT_TRUE(read.Ok());
    return read.Ok() ? std::move(read).Value() : test::ReadMovie{};
  }

  BuilderState state_;
};

TEST_F(StateClipTest, ShowsTheKeyPointWithItsOwnDefaults) {
  struct Case {
    const char* name;
    int keyIndex;
    std::int32_t x, y;  // twips
    double scaleX, scaleY;
    int alpha;  // 8.8
  };
  // The second key point lacks XPos: frozen states put it at 0, not at the motion's 100.
  const Case cases[] = {
      {"start", kStartState, 30 * 20, 40 * 20, 0.5, 2.0, 128},
      {"end", kEndState, 0, 7 * 20, 1.0, 1.0, 256},
  };
  const auto slide = SlideElement(
      Slide(WritePicture(),
            "Time=\"0\" XPos=\"30\" YPos=\"40\" XScale=\"50\" YScale=\"200\" Alpha=\"50\"",
            "Time=\"300\" YPos=\"7\""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderState state;
    state.values = {100, 80, 15, vocabulary::Colour::FromRgb(1, 2, 3)};
    Picture picture;
    const auto clip = MakeStateClip(state, *slide, picture, c.keyIndex);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(picture, nullptr);  // loaded into the handle for the next user
    const auto read = Saved(clip);
    const auto& sprite = read.sprites.at(*read.frames[0].placements[0].characterId);
    ASSERT_EQ(sprite.frameCount, 1);
    const auto& placements = sprite.frames[0].placements;
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].depth, 1);
    // Clip depth 3 makes the shape at depth 1 a mask over depths 2 and 3, so background and
    // picture are both cut to it.
    EXPECT_EQ(placements[0].clipDepth, 3);
    EXPECT_EQ(placements[1].depth, 2);
    EXPECT_EQ(placements[0].characterId, placements[1].characterId);
    const auto& area = read.shapes.at(*placements[0].characterId);
    EXPECT_EQ(area.fills[0].rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));
    // 100 by 80 pixels are 2000 by 1600 twips, and the bounds reach 10 twips further on each side.
    EXPECT_EQ(area.bounds, (test::ReadRect{-10, 2010, -10, 1610}));
    const auto& picturePlacement = placements[2];
    EXPECT_EQ(picturePlacement.depth, 3);
    EXPECT_EQ(picturePlacement.matrix->translateX, c.x);
    EXPECT_EQ(picturePlacement.matrix->translateY, c.y);
    EXPECT_NEAR(picturePlacement.matrix->scaleX, c.scaleX, 1e-4);
    EXPECT_NEAR(picturePlacement.matrix->scaleY, c.scaleY, 1e-4);
    EXPECT_EQ((*picturePlacement.colour->mult)[3], c.alpha);
  }
}

TEST_F(StateClipTest, ReusesAPictureAlreadyInTheHandle) {
  // This file is never written, so the first call can succeed only through the filled handle, and
  // the empty handle must give null.
  const auto slide = SlideElement(Slide((dir_ / "gone.jpg").string(), "", ""));
  Picture picture = LoadSlidePicture(*SlideElement(Slide(WritePicture(), "", "")), {});
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(MakeStateClip(state_, *slide, picture, kStartState), nullptr);
  Picture empty;
  EXPECT_EQ(MakeStateClip(state_, *slide, empty, kStartState), nullptr);
}

}  // namespace
}  // namespace lumiframe::builder

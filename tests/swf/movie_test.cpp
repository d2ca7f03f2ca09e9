// Tests of movies and timelines through the SWF reader: header, frames, depths, item changes,
// masks, labels, sprites and buttons.
#include "swf/movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "movie_test_support.h"
#include "swf/button.h"

namespace lumiframe::swf {
namespace {

using test::ReadMovie;
using test::ReadPlacement;

// Builds movies, saves them to a scratch folder and checks what a separate reader finds in the
// file. Calls on a timeline gather in the open frame until NextFrame closes it, and the file then
// holds the state at each frame's end, with later frames listing only what changed. Distances are
// given in pixels and read back in twips, 20 to the pixel. Clips are timelines with their own
// frames and depths, while buttons are characters with shapes per state and actions per condition.
std::shared_ptr<Shape> Square(double size = 10) {
  auto shape = std::make_shared<Shape>();
  shape->SetRightFill(shape->AddSolidFill({255, 0, 0, 255}));
  shape->MovePenTo(0, 0);
  shape->DrawLineTo(size, 0);
  shape->DrawLineTo(size, size);
  shape->DrawLineTo(0, size);
  shape->DrawLineTo(0, 0);
  return shape;
}

// Raw action bytes without the zero that ends an action list in the file; the writer adds it.
const ActionCode kStop{{0x07}};
const ActionCode kPlay{{0x06}};

class MovieTest : public ::testing::Test {
 protected:
  // Saving leaves the movie usable, so a test may change it and save again; the second save
  // replaces the first file.
  ReadMovie Saved(RecordingSinks* sinks = nullptr) { return SaveAndRead(movie_, dir_, sinks); }

  ScratchDir dir_;
  Movie movie_;
};

TEST_F(MovieTest, HeaderHoldsSizeRateBackgroundAndFrameCount) {
  movie_.SetDimension(400, 332);
  movie_.SetRate(12.5);
  movie_.SetBackground({0x12, 0x34, 0x56});
  movie_.Add(Square());
  movie_.NextFrame();
  movie_.NextFrame();
  const ReadMovie read = Saved();
  EXPECT_EQ(read.signature, "FWS");
  EXPECT_EQ(read.version, 5);
  EXPECT_EQ(read.fileLength, std::filesystem::file_size(dir_ / "movie.swf"));
  // 400 × 20 = 8000 and 332 × 20 = 6640, in the order left, right, top, bottom.
  EXPECT_EQ(read.frameSize, (test::ReadRect{0, 8000, 0, 6640}));
  // The rate is 8.8 fixed point: 12.5 × 256 = 3200, which is 0x0C80.
  EXPECT_EQ(read.frameRate, 0x0C80);
  EXPECT_EQ(read.frameCount, 2);
  EXPECT_EQ(read.background, (std::vector<std::uint8_t>{0x12, 0x34, 0x56}));
  ASSERT_FALSE(read.tags.empty());
  EXPECT_EQ(read.tags.front().code, 9);  // the background comes before everything
}

TEST_F(MovieTest, FrameCountFollowsNextFrameCallsAndAnOpenFrameWithContent) {
  struct Case {
    const char* name;
    int closedFrames;
    bool openContent;
    int expected;
  };
  // A movie has at least one frame even when nothing was added. Beyond that, the count is the
  // closed frames plus one if the open frame has content.
  const Case cases[] = {{"nothing", 0, false, 1},
                        {"one closed", 1, false, 1},
                        {"three closed", 3, false, 3},
                        {"content left open", 2, true, 3},
                        {"only open content", 0, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses its own movie, because frames closed in movie_ would carry over to the next
    // one.
    Movie movie;
    for (int i = 0; i < c.closedFrames; ++i) movie.NextFrame();
    if (c.openContent) movie.AddAction(kStop);
    EXPECT_EQ(SaveAndRead(movie, dir_).frameCount, c.expected);
  }
}

TEST_F(MovieTest, AnOpenFrameHoldingOnlyRemovalsIsNotAFrame) {
  // A slide removes its picture after its last frame; no frame follows the last slide's.
  auto item = movie_.Add(Square());
  movie_.NextFrame();
  movie_.NextFrame();
  // The removal sits in the open third frame and does not count as content, so the movie keeps its
  // two closed frames.
  movie_.Remove(item);
  EXPECT_EQ(Saved().frameCount, 2);
  movie_.Add(Square());  // anything else left open is still a frame
  EXPECT_EQ(Saved().frameCount, 3);
}

TEST_F(MovieTest, ItemsWithoutDepthTakeTheTimelinesNextCount) {
  auto shape = Square();
  movie_.Add(shape);
  // The number is taken when the item is added, before SetDepth replaces it. That uses up 2, so
  // the next item gets 3.
  movie_.Add(shape).SetDepth(50);  // an explicit depth still uses up a number
  movie_.NextFrame();
  movie_.Add(shape);
  movie_.Add(std::shared_ptr<const Shape>{});  // null: nothing placed, no number used
  movie_.Add(shape);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  ASSERT_EQ(read.frames.size(), 2u);
  std::vector<int> depths;
  for (const auto& frame : read.frames) {
    for (const auto& p : frame.placements) depths.push_back(p.depth);
  }
  EXPECT_EQ(depths, (std::vector<int>{1, 50, 3, 4}));
}

TEST_F(MovieTest, LabelsActionsAndPlacementsBelongToTheFrameTheNextCallCloses) {
  movie_.LabelFrame("Preloader");
  movie_.AddAction(kStop);
  movie_.NextFrame();
  movie_.Add(Square());
  movie_.LabelFrame("Slide_1");
  movie_.AddAction(kPlay);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  ASSERT_EQ(read.frames.size(), 2u);
  // What was added before the first NextFrame is in frame 0, and what was added between the two
  // calls is in frame 1.
  EXPECT_EQ(read.frames[0].labels, std::vector<std::string>{"Preloader"});
  ASSERT_EQ(read.frames[0].actions.size(), 1u);
  EXPECT_EQ(read.frames[0].actions[0].ops, std::vector<std::string>{"Stop"});
  EXPECT_TRUE(read.frames[0].placements.empty());
  EXPECT_EQ(read.frames[1].labels, std::vector<std::string>{"Slide_1"});
  EXPECT_EQ(read.frames[1].actions[0].bytes, kPlay.bytes);
  EXPECT_EQ(read.frames[1].placements.size(), 1u);
}

TEST_F(MovieTest, OnlyChangedItemsAreWrittenAndAsMoves) {
  auto still = movie_.Add(Square());
  auto moving = movie_.Add(Square());
  still.MoveTo(5, 5);
  movie_.NextFrame();
  moving.MoveTo(10, 20);
  // Move adds to the position set just before: 11 and 22 pixels, or 220 and 440 twips. Both calls
  // fall in one frame, so one placement is written.
  moving.Move(1, 2);
  movie_.NextFrame();
  movie_.NextFrame();
  const ReadMovie read = Saved();
  ASSERT_EQ(read.frames.size(), 3u);
  ASSERT_EQ(read.frames[0].placements.size(), 2u);
  EXPECT_FALSE(read.frames[0].placements[0].move);
  EXPECT_EQ(read.frames[0].placements[0].matrix->translateX, 100);  // state at the frame's end
  ASSERT_EQ(read.frames[1].placements.size(), 1u);
  const ReadPlacement& moved = read.frames[1].placements[0];
  EXPECT_TRUE(moved.move);
  EXPECT_EQ(moved.depth, 2);
  // A move finds its item by depth, so the character id is left out, and so is the colour, which
  // did not change.
  EXPECT_FALSE(moved.characterId.has_value());
  EXPECT_FALSE(moved.colour.has_value());
  ASSERT_TRUE(moved.matrix.has_value());
  EXPECT_EQ(moved.matrix->translateX, 220);
  EXPECT_EQ(moved.matrix->translateY, 440);
  // Nothing changed in the third frame, so it must not repeat any item.
  EXPECT_TRUE(read.frames[2].placements.empty());
}

TEST_F(MovieTest, RelativeScaleMultipliesTheCurrentScale) {
  // The slide motion's pattern: 50% then 60% reached by relative factors.
  auto item = movie_.Add(Square());
  item.Scale(0.5, 2);
  movie_.NextFrame();
  // 60 / 50 is 1.2, and 0.5 × 1.2 = 0.6 across; downwards 2 × 0.25 = 0.5.
  item.Scale(60.0 / 50.0, 0.25);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const auto& first = *read.frames[0].placements[0].matrix;
  const auto& second = *read.frames[1].placements[0].matrix;
  // Scales are stored in steps of 1/65536, about 0.000015, so the tolerance of 0.0001 leaves room
  // for rounding.
  EXPECT_NEAR(first.scaleX, 0.5, 1e-4);
  EXPECT_NEAR(first.scaleY, 2.0, 1e-4);
  EXPECT_NEAR(second.scaleX, 0.6, 1e-4);
  EXPECT_NEAR(second.scaleY, 0.5, 1e-4);
}

TEST_F(MovieTest, AbsoluteScaleReplacesTheCurrentScaleAndLeavesZero) {
  auto item = movie_.Add(Square());
  item.Scale(0.5, 2);
  // Replaces the 0.5 and 2 set in the same frame, so only 0 and 0.25 reach the file. No relative
  // factor could bring the width back from 0.
  item.SetScale(0, 0.25);
  movie_.NextFrame();
  item.SetScale(0.6, 1);  // no division by the previous 0
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const auto& first = *read.frames[0].placements[0].matrix;
  const auto& second = *read.frames[1].placements[0].matrix;
  EXPECT_NEAR(first.scaleX, 0, 1e-4);
  EXPECT_NEAR(first.scaleY, 0.25, 1e-4);
  EXPECT_NEAR(second.scaleX, 0.6, 1e-4);
  EXPECT_NEAR(second.scaleY, 1, 1e-4);
}

TEST_F(MovieTest, RelativeRotateAccumulatesCounterClockwise) {
  auto item = movie_.Add(Square());
  item.Scale(2, 2);
  item.Rotate(30);
  movie_.NextFrame();
  item.Rotate(60);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const auto& first = *read.frames[0].placements[0].matrix;
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  // With scale 2 and 30 degrees the diagonal is 2 × cos 30, about 1.732, and the skew terms are -1
  // and 1.
  EXPECT_NEAR(first.scaleX, 2 * c, 1e-4);
  EXPECT_NEAR(first.scaleY, 2 * c, 1e-4);
  EXPECT_NEAR(first.rotateSkew0, -2 * s, 1e-4);  // x grows to the right: y moves up
  EXPECT_NEAR(first.rotateSkew1, 2 * s, 1e-4);
  // The second call adds 60 to the 30 already there. At 90 degrees the diagonal vanishes and the
  // whole scale of 2 moves into the skew terms.
  const auto& second = *read.frames[1].placements[0].matrix;  // 90 degrees in all
  EXPECT_NEAR(second.scaleX, 0, 1e-4);
  EXPECT_NEAR(second.rotateSkew0, -2, 1e-4);
  EXPECT_NEAR(second.rotateSkew1, 2, 1e-4);
}

TEST_F(MovieTest, MultColorSetsAbsoluteMultipliersWithAlpha) {
  auto item = movie_.Add(Square());
  item.MultColor(1, 1, 1, 0.0625);
  movie_.NextFrame();
  // The values replace the earlier ones. If they multiplied, alpha would stay at 0.0625 and be
  // written as 16 instead of 256.
  item.MultColor(1, 0.5, 1, 1);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  // Multipliers are stored in 1/256 steps, so 1 becomes 256 and 0.0625 becomes 16, in the order
  // red, green, blue, alpha.
  EXPECT_EQ(read.frames[0].placements[0].colour->mult, (std::vector<int>{256, 256, 256, 16}));
  EXPECT_FALSE(read.frames[0].placements[0].colour->add.has_value());
  const ReadPlacement& second = read.frames[1].placements[0];
  EXPECT_EQ(second.colour->mult, (std::vector<int>{256, 128, 256, 256}));
  EXPECT_FALSE(second.matrix.has_value());  // only the colour changed
}

TEST_F(MovieTest, MaskLevelBecomesClipDepth) {
  auto mask = movie_.Add(Square());
  mask.SetDepth(50);
  mask.SetMaskLevel(8999);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const ReadPlacement& p = read.frames[0].placements[0];
  EXPECT_EQ(p.depth, 50);
  // The mask itself sits at 50 and clips the items above it up to depth 8999.
  EXPECT_EQ(p.clipDepth, 8999);
}

TEST_F(MovieTest, NameIsWrittenWithThePlacement) {
  auto item = movie_.Add(Square());
  item.SetName("bg_mc");
  movie_.NextFrame();
  item.MoveTo(1, 1);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  EXPECT_EQ(read.frames[0].placements[0].name, "bg_mc");
  // The name goes out with the first placement only; a later move leaves it out.
  EXPECT_FALSE(read.frames[1].placements[0].name.has_value());
}

TEST_F(MovieTest, RemovalWritesTheDepthAndLaterChangesAreIgnored) {
  auto item = movie_.Add(Square());
  item.SetDepth(1006);
  movie_.NextFrame();
  movie_.Remove(item);
  // The item was removed one call earlier, so this move must not bring a placement into the frame
  // that removes it.
  item.MoveTo(3, 3);
  movie_.NextFrame();
  item.MoveTo(4, 4);
  // A second removal writes nothing, as the depth is already free.
  movie_.Remove(item);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  EXPECT_EQ(read.frames[1].removals, std::vector<std::uint16_t>{1006});
  EXPECT_TRUE(read.frames[1].placements.empty());
  EXPECT_TRUE(read.frames[2].removals.empty());
  EXPECT_TRUE(read.frames[2].placements.empty());
}

TEST_F(MovieTest, DepthChangeAfterPlacementRemovesAndPlacesAgain) {
  auto item = movie_.Add(Square());
  item.MoveTo(2, 0);
  movie_.NextFrame();
  // A move cannot carry an item to another depth, since the depth is what identifies it. The
  // change is written as a removal at 1 and a full placement at 7.
  item.SetDepth(7);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  EXPECT_EQ(read.frames[1].removals, std::vector<std::uint16_t>{1});
  ASSERT_EQ(read.frames[1].placements.size(), 1u);
  EXPECT_EQ(read.frames[1].placements[0].depth, 7);
  EXPECT_FALSE(read.frames[1].placements[0].move);
  // The new placement must repeat the whole state, including the 2 pixels set in the first frame,
  // because the removal discarded it.
  EXPECT_EQ(read.frames[1].placements[0].matrix->translateX, 40);
}

TEST_F(MovieTest, ItemsOfAnotherTimelineAreNotRemoved) {
  auto clip = std::make_shared<MovieClip>();
  auto inner = clip->Add(Square());
  movie_.Add(clip);
  // The inner item has depth 1 in its clip, and the clip itself has depth 1 in the movie. Matching
  // by depth alone would take the clip off the stage.
  movie_.Remove(inner);
  movie_.NextFrame();
  EXPECT_TRUE(Saved().frames[0].removals.empty());
}

TEST_F(MovieTest, SharedCharactersAreDefinedOnceBeforeFirstUse) {
  auto shape = Square();
  auto clip = std::make_shared<MovieClip>();
  clip->Add(shape);
  clip->NextFrame();
  movie_.Add(shape);
  movie_.Add(clip);
  movie_.NextFrame();
  movie_.Add(clip);
  movie_.Add(shape);
  movie_.NextFrame();
  const ReadMovie read = Saved();  // the reader fails on a use before definition
  EXPECT_EQ(read.shapes.size(), 1u);
  EXPECT_EQ(read.sprites.size(), 1u);
  // The shape comes first, as both the movie and the clip use it, and the clip follows with id 2.
  // Adding them again in the second frame defines nothing new.
  EXPECT_EQ(read.definitionOrder, (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(read.frames[1].placements[0].characterId, 2);
  EXPECT_EQ(read.frames[1].placements[1].characterId, 1);
}

TEST_F(MovieTest, SpriteHasItsOwnFramesLabelsDepthsAndActions) {
  auto clip = std::make_shared<MovieClip>();
  clip->AddAction(kStop);
  clip->NextFrame();
  clip->Add(Square());
  clip->LabelFrame("bg_sound_off");
  clip->NextFrame();
  clip->LabelFrame("bg_sound_on");
  clip->AddAction(kStop);
  clip->NextFrame();
  movie_.Add(Square());
  // The name belongs to this placement, not to the clip, which could be placed again under another
  // name.
  auto placed = movie_.Add(clip);
  placed.SetName("bg_mc");
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const auto id = *read.frames[0].placements[1].characterId;
  const auto& sprite = read.sprites.at(id);
  // The clip's three frames are counted inside the sprite and are independent of the movie's
  // single frame.
  EXPECT_EQ(sprite.frameCount, 3);
  EXPECT_EQ(sprite.frames[1].labels, std::vector<std::string>{"bg_sound_off"});
  EXPECT_EQ(sprite.frames[1].placements[0].depth, 1);  // the clip counts its own depths
  EXPECT_EQ(sprite.frames[2].labels, std::vector<std::string>{"bg_sound_on"});
  EXPECT_EQ(sprite.frames[2].actions[0].ops, std::vector<std::string>{"Stop"});
  EXPECT_EQ(read.frames[0].placements[1].depth, 2);
}

TEST_F(MovieTest, ButtonStatesAndConditionsAreWritten) {
  auto up = Square(), hit = Square(20);
  auto button = std::make_shared<Button>();
  button->AddShape(up, button_state::kUp | button_state::kDown);
  button->AddShape(hit, button_state::kHit);
  // A null shape is skipped and takes no depth, so the button ends up with two records at depths 1
  // and 2.
  button->AddShape(nullptr, button_state::kOver);
  button->AddAction(kStop, button_condition::kPress);
  button->AddAction(ActionCode{{0x96, 0x02, 0x00, 0x05, 0x01, 0x17}}, button_condition::kRelease);
  movie_.Add(button);
  movie_.NextFrame();
  const ReadMovie read = Saved();
  const auto& b = read.buttons.at(*read.frames[0].placements[0].characterId);
  ASSERT_EQ(b.records.size(), 2u);
  // Up is 1 and down is 4, which combine to 5; hit is 8.
  EXPECT_EQ(b.records[0].states, 5);
  EXPECT_EQ(b.records[0].depth, 1);
  EXPECT_EQ(b.records[1].states, 8);
  EXPECT_EQ(b.records[1].depth, 2);
  EXPECT_NE(b.records[0].characterId, b.records[1].characterId);
  // Each AddAction call gives its own condition entry, in the order of the calls.
  ASSERT_EQ(b.conditions.size(), 2u);
  EXPECT_EQ(b.conditions[0].conditions, 4);
  EXPECT_EQ(b.conditions[0].actions.ops, std::vector<std::string>{"Stop"});
  EXPECT_EQ(b.conditions[1].conditions, 8);
  EXPECT_EQ(b.conditions[1].actions.ops, (std::vector<std::string>{"Push true", "Pop"}));
}

TEST_F(MovieTest, ButtonWithoutActionsHasNoActionOffset) {
  auto button = std::make_shared<Button>();
  button->AddShape(Square(), button_state::kHit);
  movie_.Add(button);
  // No NextFrame call is needed here: the open frame holds a placement, so it is written as a
  // frame.
  const ReadMovie read = Saved();
  EXPECT_TRUE(read.buttons.begin()->second.conditions.empty());
}

TEST_F(MovieTest, ButtonMatchesCheckedBytes) {
  // One shape (id 1) for all states, Stop on press: the button is id 2 here.
  auto button = std::make_shared<Button>();
  button->AddShape(Square(), 0x0F);
  button->AddAction(kStop, button_condition::kPress);
  movie_.Add(button);
  // Called for the file it writes; the parsed result is not needed, as the raw bytes are compared
  // below.
  Saved();
  std::ifstream in(dir_ / "movie.swf", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::vector<std::uint8_t> expected{0xBF, 0x08, 0x13, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                                           0x0A, 0x00, 0x0F, 0x01, 0x00, 0x01, 0x00, 0x00, 0x04,
                                           0x00, 0x00, 0x00, 0x04, 0x00, 0x07, 0x00};
  // The expected bytes may sit anywhere in the file, but they contain the ids 1 and 2, so a
  // character defined ahead of the button would break the match.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
}

TEST_F(MovieTest, LabelsAreWrittenAsGivenBytes) {
  // The two bytes of the accented letter must come back as they went in, without conversion to
  // another encoding.
  movie_.LabelFrame("Caf\xC3\xA9");
  movie_.NextFrame();
  EXPECT_EQ(Saved().frames[0].labels[0], "Caf\xC3\xA9");
}

TEST_F(MovieTest, OutOfRangeDepthIsReportedAndLeftOut) {
  // A depth is stored in 16 bits, so 65535 is the largest that can be written. SetDepth accepts
  // 70000, and the error comes only when the movie is saved.
  movie_.Add(Square()).SetDepth(70000);
  movie_.Add(Square());
  movie_.NextFrame();
  RecordingSinks sinks;
  const ReadMovie read = Saved(&sinks);
  EXPECT_EQ(sinks.errors.size(), 1u);
  ASSERT_EQ(read.frames[0].placements.size(), 1u);
  // The item left out had already used number 1, so the good one stays at 2.
  EXPECT_EQ(read.frames[0].placements[0].depth, 2);
}

TEST_F(MovieTest, UnwritableOutputFailsThroughTheErrorSink) {
  RecordingSinks sinks;
  // The parent folder does not exist and Save does not create it. The failure shows in the
  // returned result and as one error in the sink.
  const auto saved = movie_.Save(dir_ / "missing-folder" / "movie.swf", sinks.Get());
  EXPECT_FALSE(saved.Ok());
  EXPECT_EQ(sinks.errors.size(), 1u);
}

TEST(BlackMovie, IsOneFrameOnABlackStage) {
  // Reads a finished movie whose path is set at build time, so nothing is built or saved here and
  // no fixture is needed.
  const auto read = test::ReadSwfFile(LUMIFRAME_BLACK_MOVIE);
  ASSERT_TRUE(read.Ok()) << read.GetError().message;
  EXPECT_EQ(read.Value().version, 5);
  EXPECT_EQ(read.Value().frameCount, 1);
  EXPECT_EQ(read.Value().background, (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
}  // namespace lumiframe::swf

// The movie page's edits: settings groups, and the frame size that refits every slide.
#include <gtest/gtest.h>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

// The photo's size comes first, then the position expected for the start key in a 640 x 480 frame.
struct FitCase {
  const char* name;
  int photoWidth, photoHeight;
  int x, y;
};

// 400 x 300 scales by 1.6 and fills the frame; 300 x 400 scales by 480 / 400 in single precision,
// a little above 1.2, and lands at 139 rather than 140.
const FitCase kFitCases[] = {
    {"Wide400x300", 400, 300, 0, 0},
    {"Tall300x400", 300, 400, 139, 0},
};

class FrameSizeFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameSizeFit, ANewFrameSizeRefitsAndHoldsThePictureStill) {
  doc::Album start;
  doc::MovieSettings small = start.Settings();
  // The album begins at half the later size, so that setting 640 x 480 is a real change and not
  // the no-op of an equal size.
  small.frameWidth = 320;
  small.frameHeight = 240;
  start.SetSettings(small);
  // This reference is read after the album has moved into the editor, so the test relies on slides
  // keeping their address through the move.
  doc::Slide& slide =
      start.AppendSlide(testing::MakeSlide("p", GetParam().photoWidth, GetParam().photoHeight));
  // These values match no fitted position. The end key can equal the start key afterwards only if
  // the edit has reset it.
  slide.end = doc::PanZoomKey{9, 9, 300, 300, 50, false, false, false, false};
  Editor editor(std::move(start));
  const base::Result<Change> change = editor.Apply(SetFrameSize{640, 480});
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(slide.start.xPos, GetParam().x);
  EXPECT_EQ(slide.start.yPos, GetParam().y);
  EXPECT_EQ(slide.end, slide.start);
  EXPECT_EQ(change.Value().slides, (std::vector<const doc::Slide*>{&slide}));
  EXPECT_TRUE(change.Value().settings);
  EXPECT_EQ(editor.UndoLabel(), "Undo Frame Size");
}

INSTANTIATE_TEST_SUITE_P(Photos, FrameSizeFit, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the width field unchanged must not put every end key back on its start key.
TEST(FrameSize, TheSameFrameSizeKeepsThePanZoomWork) {
  doc::Album start;
  doc::Slide& slide = start.AppendSlide(testing::MakeSlide("p", 400, 300));
  slide.end = doc::PanZoomKey{9, 9, 300, 300, 50, false, false, false, false};
  const doc::PanZoomKey end = slide.end;
  Editor editor(std::move(start));
  // 640 x 480 is already the default album's frame size.
  const base::Result<Change> change = editor.Apply(SetFrameSize{640, 480});
  ASSERT_TRUE(change.Ok());
  EXPECT_TRUE(change.Value().Empty());
  EXPECT_EQ(slide.end, end);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.GetAlbum().Modified());
}

TEST(FrameSize, ANewSizeInTheSettingsRefitsEverySlide) {
  doc::Album start;
  testing::FillAlbum(start, 2);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  doc::MovieSettings settings = album.Settings();
  settings.frameWidth = 320;
  settings.frameHeight = 480;
  // A size changed through the settings must refit as SetFrameSize does. The smaller ratio is
  // used, 320 / 400 = 0.8 rather than 480 / 300 = 1.6, so the whole photo stays in the frame.
  ASSERT_TRUE(editor.Apply(SetMovieSettings{settings}).Ok());
  // 400 x 300 into 320 x 480: scaled by 0.8 to 320 x 240, centred at y 120.
  EXPECT_EQ(album.SlideAt(1).start.yPos, 120);
  EXPECT_EQ(album.SlideAt(1).end.yPos, 120);
}

// Sides of zero or less are refused by both edits, unlike sides that are too large, which are
// stored as 2880, and a frame rate of 0, which becomes 1.
TEST(FrameSize, ANonPositiveSizeIsRefusedAndChangesNothing) {
  doc::Album start;
  testing::FillAlbum(start, 1);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const base::Result<Change> zero = editor.Apply(SetFrameSize{640, 0});
  ASSERT_FALSE(zero.Ok());
  EXPECT_EQ(zero.GetError().message, "the frame size must be positive, not 640 x 0");
  doc::MovieSettings settings = album.Settings();
  settings.frameWidth = -1;
  EXPECT_FALSE(editor.Apply(SetMovieSettings{settings}).Ok());
  // These are the default sizes, so neither refused edit has stored even its valid side.
  EXPECT_EQ(album.Settings().frameHeight, 480);
  EXPECT_EQ(album.Settings().frameWidth, 640);
  EXPECT_FALSE(album.Modified());
}

// The first function changes the settings to be applied, the second builds the complete settings
// expected afterwards. Comparing them whole also catches a clamp that touches another field. Both
// are plain function pointers, so the lambdas must not capture anything.
struct SettingsClampCase {
  const char* name;
  void (*change)(doc::MovieSettings&);
  doc::MovieSettings (*stored)();
};

doc::MovieSettings WithRate(int rate) {
  doc::MovieSettings settings;
  settings.frameRate = rate;
  return settings;
}

// Frame rates within 1..120, frame sides and the panel's height within 1..2880.
const SettingsClampCase kSettingsClampCases[] = {
    {"Rate0", [](doc::MovieSettings& s) { s.frameRate = 0; }, [] { return WithRate(1); }},
    {"Rate999", [](doc::MovieSettings& s) { s.frameRate = 999; }, [] { return WithRate(120); }},
    {"Rate120", [](doc::MovieSettings& s) { s.frameRate = 120; }, [] { return WithRate(120); }},
    {"HugeWidth", [](doc::MovieSettings& s) { s.frameWidth = 2147483647; },
     [] {
       // The requested width is the largest 32-bit int, so the limit is tested at the far end of
       // the type.
       doc::MovieSettings settings;
       settings.frameWidth = 2880;
       return settings;
     }},
    {"TallPanel", [](doc::MovieSettings& s) { s.navPanel.height = 99999; },
     [] {
       doc::MovieSettings settings;
       settings.navPanel.height = 2880;
       return settings;
     }},
};

class SettingsClamp : public ::testing::TestWithParam<SettingsClampCase> {};

TEST_P(SettingsClamp, StoresEveryNumberInTheRangeAMovieHolds) {
  Editor editor{doc::Album()};
  doc::MovieSettings settings = editor.GetAlbum().Settings();
  GetParam().change(settings);
  ASSERT_TRUE(editor.Apply(SetMovieSettings{settings}).Ok());
  EXPECT_EQ(editor.GetAlbum().Settings(), GetParam().stored());
}

// The case name becomes part of the test name, so it must be unique within the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsClamp, ::testing::ValuesIn(kSettingsClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame size edit has the same upper limit as the settings edit: 99999 is stored as 2880 and
// is not refused.
TEST(FrameSize, ALargerSideIsTheLargestFrame) {
  Editor editor{doc::Album()};
  ASSERT_TRUE(editor.Apply(SetFrameSize{99999, 480}).Ok());
  EXPECT_EQ(editor.GetAlbum().Settings().frameWidth, 2880);
}

// A project edited by hand may hold any number; changing one setting leaves the others.
TEST(SettingsClampOfAFile, AValueTheEditLeavesStaysAsItWas) {
  doc::MovieSettings file;
  // Both values lie outside the edit's ranges, 999 above 120 and 0 below 1, and the album takes
  // them as given.
  file.frameRate = 999;
  file.navPanel.height = 0;
  Editor editor{doc::Album(file, {})};
  doc::MovieSettings settings = file;
  settings.loop = false;
  ASSERT_TRUE(editor.Apply(SetMovieSettings{settings}).Ok());
  // Only loop differs from the stored settings, so 999 and 0 must survive. Clamping all fields
  // rather than the changed ones would alter the project behind the user's back.
  EXPECT_EQ(editor.GetAlbum().Settings(), settings);
}

// The change must differ from the default settings, since an edit that changes nothing would leave
// no step to name.
struct LabelCase {
  const char* name;
  void (*change)(doc::MovieSettings&);
  const char* label;
};

const LabelCase kLabelCases[] = {
    {"FrameRate", [](doc::MovieSettings& s) { s.frameRate = 25; }, "Undo Frame Rate"},
    {"Link", [](doc::MovieSettings& s) { s.link.url = "https://example.org"; }, "Undo URL Link"},
    {"Loop", [](doc::MovieSettings& s) { s.loop = false; }, "Undo Loop"},
    {"NavigationPanel", [](doc::MovieSettings& s) { s.navPanel.height = 40; },
     "Undo Navigation Panel"},
    {"TwoGroups",
     [](doc::MovieSettings& s) {
       // Loop and music belong to different groups, so no single group's name fits and the general
       // label is used.
       s.loop = false;
       s.music.enabled = true;
     },
     "Undo Movie Settings"},
};

class SettingsLabel : public ::testing::TestWithParam<LabelCase> {};

// The label is found by comparing the new settings with the old ones, as the edit itself does not
// say which group it changes.
TEST_P(SettingsLabel, NamesTheGroupThatChanged) {
  doc::Album start;
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  doc::MovieSettings settings = album.Settings();
  GetParam().change(settings);
  const base::Result<Change> change = editor.Apply(SetMovieSettings{settings});
  ASSERT_TRUE(change.Ok());
  EXPECT_TRUE(change.Value().settings);
  EXPECT_TRUE(album.Modified());
  EXPECT_EQ(editor.UndoLabel(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Groups, SettingsLabel, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumiframe::editing

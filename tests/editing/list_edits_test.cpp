// Add Photos, Remove, Move Up, Move Down, dragging and Shuffle: the order, selection and scrolling
// after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

using testing::Names;
using testing::SelectedPositions;

// Gives the order of an untouched filled album, which the tables below also use for the part of a
// list that stays as it was.
std::vector<std::string> NamesUpTo(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::to_string(i));
  return names;
}

// The viewport's numbers are the row height, the height shown and the scroll offset: {100, 300,
// 300} shows three rows from row index 3. Positions in selected and selectedAfter count from 1,
// but scrollToRow counts from 0.
struct RemoveCase {
  const char* name;
  int count;
  std::vector<int> selected;
  ListViewport view;
  std::vector<std::string> remaining;
  std::vector<int> selectedAfter;
  int scrollToRow;
};

// The row at the top stays there if the shorter list allows it, and its slide becomes selected.
// With slides 8 to 10 gone, seven rows remain and three fit, so the old top row 7 falls back to 7
// - 3 = 4, which is position 5.
const RemoveCase kRemoveCases[] = {
    {"AllFit", 3, {2}, {170, 600, 0}, {"1", "3"}, {1}, 0},
    {"KeepsTheFirstVisibleRow",
     10,
     {6},
     {100, 300, 300},
     {"1", "2", "3", "4", "5", "7", "8", "9", "10"},
     {4},
     3},
    {"StopsAtTheEndOfTheShorterList", 10, {8, 9, 10}, {100, 300, 700}, NamesUpTo(7), {5}, 4},
    {"ScrollsToTheTopWhenTheRestFits", 5, {1, 2}, {100, 300, 200}, {"3", "4", "5"}, {1}, 0},
    {"RemovesEverything", 2, {1, 2}, {100, 300, 0}, {}, {}, 0},
};

class Removing : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(Removing, SelectsTheFirstVisibleRemainingSlide) {
  const RemoveCase& c = GetParam();
  doc::Album start;
  testing::FillAlbum(start, c.count);
  testing::Select(start, c.selected);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const base::Result<Change> change = editor.Apply(RemoveSelected{c.view});
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(Names(album), c.remaining);
  EXPECT_EQ(SelectedPositions(album), c.selectedAfter);
  // An anchor of 0 stands for no slide, as after removing everything. The check for the current
  // slide below tests for it first, so that it does not ask for index -1.
  const int anchor = c.selectedAfter.empty() ? 0 : c.selectedAfter.front();
  EXPECT_EQ(editor.Anchor(), anchor);
  EXPECT_EQ(editor.CurrentSlide(), anchor == 0 ? nullptr : &album.SlideAt(anchor - 1));
  EXPECT_EQ(change.Value().scrollToRow, c.scrollToRow);
  EXPECT_TRUE(change.Value().structure);
  EXPECT_TRUE(album.Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, Removing, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit with nothing to do succeeds with an empty change and leaves no undo step, so callers
// need not check the selection first.
TEST(Removing, NothingSelectedRemovesNothing) {
  doc::Album start;
  testing::FillAlbum(start, 3);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const base::Result<Change> change = editor.Apply(RemoveSelected{});
  ASSERT_TRUE(change.Ok());
  EXPECT_TRUE(change.Value().Empty());
  EXPECT_EQ(album.SlideCount(), 3);
  EXPECT_FALSE(editor.CanUndo());
}

struct MoveCase {
  const char* name;
  bool up;
  int count;
  int selected;
  ListViewport view;
  std::vector<std::string> order;  // empty: unchanged
  // Holds no value when the list should stay where it is, which is different from scrolling to row
  // 0.
  std::optional<int> scrollToRow;
};

// Scrolling follows only a slide that leaves the rows shown. Offset 400 puts slide 5 in the top
// row, index 4; moved up it lands on index 3, so the list scrolls there. In the middle of a list
// that fits, no scrolling is asked for.
const MoveCase kMoveCases[] = {
    {"UpInTheMiddle", true, 3, 2, {170, 600, 0}, {"2", "1", "3"}, std::nullopt},
    {"UpFromTheFirstVisibleRowScrollsUp",
     true,
     6,
     5,
     {100, 300, 400},
     {"1", "2", "3", "5", "4", "6"},
     3},
    {"UpOnTheFirstSlide", true, 3, 1, {170, 600, 0}, {}, std::nullopt},
    {"DownInTheMiddle", false, 3, 2, {170, 600, 0}, {"1", "3", "2"}, std::nullopt},
    // Rows 5 to 7 shown, the last one in part.
    {"DownFromTheLastShownRowScrollsDown",
     false,
     8,
     7,
     {100, 250, 400},
     {"1", "2", "3", "4", "5", "6", "8", "7"},
     5},
    {"DownOnTheLastSlide", false, 3, 3, {170, 600, 0}, {}, std::nullopt},
};

class Moving : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moving, ExchangesTheSlideWithItsNeighbour) {
  const MoveCase& c = GetParam();
  doc::Album start;
  testing::FillAlbum(start, c.count);
  testing::Select(start, {c.selected});
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  // Kept as an address, to show later that the same slide object changed places and stayed both
  // current and selected.
  const doc::Slide* moved = editor.CurrentSlide();
  const base::Result<Change> change =
      c.up ? editor.Apply(MoveSelectedUp{c.view}) : editor.Apply(MoveSelectedDown{c.view});
  ASSERT_TRUE(change.Ok());
  // At either end of the list the edit still succeeds, but the order, the modified flag and the
  // undo history stay as they were.
  const bool moves = !c.order.empty();
  EXPECT_EQ(Names(album), moves ? c.order : NamesUpTo(c.count));
  EXPECT_EQ(change.Value().scrollToRow, c.scrollToRow);
  EXPECT_EQ(editor.CurrentSlide(), moved);
  // An assertion rather than an expectation, because the next line calls front(), which is
  // undefined on an empty vector.
  ASSERT_EQ(SelectedPositions(album).size(), 1u);
  EXPECT_EQ(&album.SlideAt(SelectedPositions(album).front() - 1), moved);
  EXPECT_EQ(album.Modified(), moves);
  EXPECT_EQ(editor.CanUndo(), moves);
}

INSTANTIATE_TEST_SUITE_P(Cases, Moving, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveToCase {
  const char* name;
  int count;
  std::vector<int> clicks;  // 1-based: a plain click on the first, then Ctrl-clicks
  // The index before which the block goes, counted in the list as it was before the move; 6 in a
  // list of six means the end.
  int position;
  std::vector<std::string> order;  // empty: unchanged
  std::vector<int> selectedAfter;
  int anchorAfter;
};

// Clicks on 5 and then 2 move as 2, 5, in list order. Place 4 lies before slide 5, so 1, 3 and 4
// stay ahead and the block lands on positions 4 and 5. The anchor goes with slide 2, clicked last.
// A place at either edge of an unbroken block, or inside it, changes nothing.
const MoveToCase kMoveToCases[] = {
    {"FirstBlockToTheEnd", 6, {1, 2}, 6, {"3", "4", "5", "6", "1", "2"}, {5, 6}, 6},
    {"MiddleBlockToTheTop", 6, {3, 4}, 0, {"3", "4", "1", "2", "5", "6"}, {1, 2}, 2},
    {"ScatteredSlidesCloseUpInListOrder", 6, {5, 2}, 4, {"1", "3", "4", "2", "5", "6"}, {4, 5}, 4},
    // The second click on 4 unselects it; the anchor stays on slide 4.
    {"AnAnchorOutsideTheBlockStaysOnItsSlide",
     6,
     {2, 4, 4},
     5,
     {"1", "3", "4", "5", "2", "6"},
     {5},
     3},
    {"OntoItsOwnFirstSlide", 6, {3, 4}, 2, {}, {3, 4}, 4},
    {"OntoItsOwnLastSlide", 6, {3, 4}, 3, {}, {3, 4}, 4},
    {"JustBelowItself", 6, {3, 4}, 4, {}, {3, 4}, 4},
};

// A plain click on the first position, then Ctrl-clicks on the others.
void Click(Editor& editor, const std::vector<int>& positions) {
  // Needs at least one position, since front() is undefined on an empty vector. The edits count
  // from 0, hence the subtraction.
  ASSERT_TRUE(editor.Apply(SelectOne{positions.front() - 1}).Ok());
  for (std::size_t i = 1; i < positions.size(); ++i) {
    ASSERT_TRUE(editor.Apply(ToggleSelected{positions[i] - 1}).Ok());
  }
}

class MovingTo : public ::testing::TestWithParam<MoveToCase> {};

TEST_P(MovingTo, TheSelectedSlidesMoveAsOneBlockAndUndoPutsThemBack) {
  const MoveToCase& c = GetParam();
  Editor editor(testing::FilledAlbum(c.count));
  Click(editor, c.clicks);
  const doc::Album& album = editor.GetAlbum();
  const doc::Slide* current = editor.CurrentSlide();
  // Taken after the clicks, so that undo is held to the clicked selection and anchor and not to
  // those of a fresh album.
  const testing::Snapshot before = testing::Take(editor);

  const base::Result<Change> change = editor.Apply(MoveSelectedTo{c.position});
  ASSERT_TRUE(change.Ok());
  const bool moves = !c.order.empty();
  EXPECT_EQ(Names(album), moves ? c.order : NamesUpTo(c.count));
  EXPECT_EQ(SelectedPositions(album), c.selectedAfter);
  EXPECT_EQ(editor.Anchor(), c.anchorAfter);
  EXPECT_EQ(editor.CurrentSlide(), current);
  EXPECT_EQ(album.Modified(), moves);
  // A drop that changes no order must leave no undo step, so the undo checks below do not apply to
  // it.
  if (!moves) {
    EXPECT_TRUE(change.Value().Empty());
    EXPECT_FALSE(editor.CanUndo());
    return;
  }
  EXPECT_TRUE(change.Value().structure);
  EXPECT_EQ(editor.UndoLabel(), "Undo Move");
  editor.Undo();
  EXPECT_EQ(testing::Take(editor), before);
  // Undoing the only change also takes back the modified flag.
  EXPECT_FALSE(album.Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingTo, ::testing::ValuesIn(kMoveToCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovingTo, NothingSelectedMovesNothing) {
  Editor editor(testing::FilledAlbum(3));
  const base::Result<Change> change = editor.Apply(MoveSelectedTo{0});
  ASSERT_TRUE(change.Ok());
  EXPECT_TRUE(change.Value().Empty());
  EXPECT_FALSE(editor.CanUndo());
}

// The parameter is the seed of the random generator, so each test below runs once per seed and
// repeats exactly.
class Shuffling : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  std::vector<std::string> Shuffle(int count, ListViewport view = {}) {
    base::RandomGenerator random(GetParam());
    Editor editor(testing::FilledAlbum(count), random);
    // An expectation, because the assertion form returns without a value and does not compile in a
    // function that returns a vector.
    EXPECT_TRUE(editor.Apply(ShuffleSlides{view}).Ok());
    return Names(editor.GetAlbum());
  }
};

TEST_P(Shuffling, TwoSlidesChangePlaces) {
  EXPECT_EQ(Shuffle(2), (std::vector<std::string>{"2", "1"}));
}

// Only two of the six orders of three slides leave none in its place, so a plain random shuffle
// would be very unlikely to pass for all the seeds.
TEST_P(Shuffling, ThreeSlidesAllMove) {
  const std::vector<std::string> names = Shuffle(3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(names[i], std::to_string(i + 1)) << "position " << i + 1;
}

TEST_P(Shuffling, OnlyTheTenSlidesFromTheFirstVisibleRowMove) {
  // Scrolled so that slide 20 is at the top: fewer than ten follow, so the window is 16 to 25.
  const std::vector<std::string> names = Shuffle(25, {100, 300, 1900});
  // Index 14 is slide 15, the last one ahead of the window.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(names[i], std::to_string(i + 1));
  std::set<std::string> window;
  for (int i = 15; i < 25; ++i) {
    EXPECT_NE(names[i], std::to_string(i + 1)) << "position " << i + 1;
    window.insert(names[i]);
  }
  const std::vector<std::string> all = NamesUpTo(25);
  // Comparing sets shows that the ten places still hold slides 16 to 25, with none lost, doubled
  // or brought in from above.
  EXPECT_EQ(window, std::set<std::string>(all.begin() + 15, all.end()));
}

// The end of the range is left out, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, Shuffling, ::testing::Range<std::uint32_t>(1, 21));

TEST(Shuffling, TheSelectionAndTheCurrentSlideTravelWithTheirSlides) {
  doc::Album start;
  testing::FillAlbum(start, 5);
  testing::Select(start, {2});
  base::RandomGenerator random(5);
  Editor editor(std::move(start), random);
  const doc::Album& album = editor.GetAlbum();
  const doc::Slide* current = editor.CurrentSlide();
  ASSERT_TRUE(editor.Apply(ShuffleSlides{}).Ok());
  ASSERT_EQ(SelectedPositions(album).size(), 1u);
  EXPECT_EQ(&album.SlideAt(SelectedPositions(album).front() - 1), current);
  EXPECT_EQ(editor.CurrentSlide(), current);
}

// Each slide gets the same name, "new"; a test that must tell them apart sets the paths itself.
// The place is left at the edit's default.
AddSlides NewSlides(std::vector<std::pair<int, int>> photoSizes) {
  AddSlides edit;
  for (const auto& [width, height] : photoSizes) {
    edit.slides.push_back(testing::MakeSlide("new", width, height));
  }
  return edit;
}

TEST(AddingSlides, ToAnEmptyAlbumSelectsTheFirstAndFitsEachToTheFrame) {
  doc::Album start;
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const base::Result<Change> change = editor.Apply(NewSlides({{400, 300}, {300, 400}}));
  ASSERT_TRUE(change.Ok());
  ASSERT_EQ(album.SlideCount(), 2);
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{1}));
  EXPECT_EQ(editor.Anchor(), 1);
  EXPECT_EQ(editor.CurrentSlide(), &album.SlideAt(0));
  EXPECT_TRUE(change.Value().currentSlide);
  EXPECT_TRUE(change.Value().structure);
  EXPECT_EQ(album.SlideAt(0).start.xPos, 0);
  EXPECT_EQ(album.SlideAt(0).start.yPos, 0);
  // The 400 x 300 photo begins at the frame's left edge, while the upright 300 x 400 one is
  // narrower and starts 139 in. Its end equals its start.
  EXPECT_EQ(album.SlideAt(1).start.xPos, 139);
  EXPECT_EQ(album.SlideAt(1).end, album.SlideAt(1).start);
  EXPECT_TRUE(album.Modified());
  EXPECT_EQ(editor.UndoLabel(), "Undo Add Photos");
}

TEST(AddingSlides, ToAnAlbumWithASelectionKeepsIt) {
  doc::Album start;
  testing::FillAlbum(start, 3);
  testing::Select(start, {2, 3});
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const doc::Slide* current = editor.CurrentSlide();
  const base::Result<Change> change = editor.Apply(NewSlides({{400, 300}}));
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(album.SlideCount(), 4);
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{2, 3}));
  EXPECT_EQ(editor.CurrentSlide(), current);
  // The selection is not reported as changed, as the same slides are still selected.
  EXPECT_FALSE(change.Value().selection);
}

TEST(AddingSlides, ToAnAlbumWithoutASelectionSelectsItsFirstSlide) {
  doc::Album start;
  testing::FillAlbum(start, 2);
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  ASSERT_TRUE(editor.Apply(NewSlides({{400, 300}})).Ok());
  // The first slide of the whole list is selected, here the old slide 1 and not the one just
  // added.
  EXPECT_EQ(SelectedPositions(album), (std::vector<int>{1}));
  EXPECT_EQ(Names(album).front(), "1");
}

struct AddAtCase {
  const char* name;
  int count;
  std::vector<int> selected;
  int at;
  std::vector<std::string> order;
  std::vector<int> selectedAfter;
  int anchorAfter;
};

// Two slides put in at index 2 push the selected slide 3 to position 5, and the anchor goes with
// it. Without a selection the first slide of the new list is selected, which is "a" when the
// slides go in at the top.
const AddAtCase kAddAtCases[] = {
    {"IntoAnEmptyAlbum", 0, {}, 0, {"a", "b"}, {1}, 1},
    {"IntoTheMiddleTheSelectionStaysOnItsSlide", 4, {3}, 2, {"1", "2", "a", "b", "3", "4"}, {5}, 5},
    {"AtTheTopWithoutASelectionSelectsTheNewFirstSlide", 2, {}, 0, {"a", "b", "1", "2"}, {1}, 1},
};

class AddingSlidesAt : public ::testing::TestWithParam<AddAtCase> {};

TEST_P(AddingSlidesAt, TheSlidesGoInBeforeThatSlideAndUndoTakesThemOut) {
  const AddAtCase& c = GetParam();
  Editor editor(testing::FilledAlbum(c.count, c.selected));
  const doc::Album& album = editor.GetAlbum();
  const doc::Slide* current = editor.CurrentSlide();
  const testing::Snapshot before = testing::Take(editor);
  // Upright photos are used because fitting gives them x 139, where a 400 x 300 photo would give
  // 0.
  AddSlides edit = NewSlides({{300, 400}, {300, 400}});
  edit.slides[0]->path = "/photos/a.jpg";
  edit.slides[1]->path = "/photos/b.jpg";
  edit.at = c.at;

  const base::Result<Change> change = editor.Apply(std::move(edit));
  ASSERT_TRUE(change.Ok());
  EXPECT_EQ(Names(album), c.order);
  EXPECT_EQ(SelectedPositions(album), c.selectedAfter);
  EXPECT_EQ(editor.Anchor(), c.anchorAfter);
  // A null current slide means that nothing was selected before, and then the first slide of the
  // new list takes over.
  EXPECT_EQ(editor.CurrentSlide(), current ? current : &album.SlideAt(0));
  for (int i = c.at; i < c.at + 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(album.SlideAt(i).start.xPos, 139) << "fitted to the frame";
  }
  EXPECT_TRUE(change.Value().structure);
  editor.Undo();
  EXPECT_EQ(testing::Take(editor), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddingSlidesAt, ::testing::ValuesIn(kAddAtCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedPlaceCase {
  const char* name;
  // A function and not a ready edit, since gtest copies its parameters while an edit may own new
  // slides. Each call builds a fresh one.
  std::function<Edit()> edit;
};

AddSlides OneNewSlideAt(int at) {
  AddSlides edit = NewSlides({{400, 300}});
  edit.at = at;
  return edit;
}

// For the four slides of the test, 4 is already the end of the list, so -1 and 5 are the nearest
// places outside it.
const RefusedPlaceCase kRefusedPlaceCases[] = {
    {"MoveAboveTheTop", [] { return MoveSelectedTo{-1}; }},
    {"MoveBelowTheEnd", [] { return MoveSelectedTo{5}; }},
    {"AddAboveTheTop", [] { return OneNewSlideAt(-1); }},
    {"AddBelowTheEnd", [] { return OneNewSlideAt(5); }},
};

class PlacesBeyondTheList : public ::testing::TestWithParam<RefusedPlaceCase> {};

TEST_P(PlacesBeyondTheList, AreRefusedAndChangeNothing) {
  // A slide is selected so that the moves have something to move; with none selected, a move
  // succeeds and does nothing.
  Editor editor(testing::FilledAlbum(4, {2}));
  const testing::Snapshot before = testing::Take(editor);
  const base::Result<Change> change = editor.Apply(GetParam().edit());
  ASSERT_FALSE(change.Ok());
  EXPECT_EQ(change.GetError().kind, base::ErrorKind::kInvalidInput);
  EXPECT_EQ(testing::Take(editor), before);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.GetAlbum().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacesBeyondTheList, ::testing::ValuesIn(kRefusedPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddingSlides, NoSlidesChangeNothingAndAMissingSlideIsRefused) {
  doc::Album start;
  Editor editor(std::move(start));
  const doc::Album& album = editor.GetAlbum();
  const base::Result<Change> none = editor.Apply(AddSlides{});
  ASSERT_TRUE(none.Ok());
  EXPECT_TRUE(none.Value().Empty());
  AddSlides withHole = NewSlides({{400, 300}});
  // One null entry refuses the whole edit: the good slide ahead of it is not added either, so the
  // album stays empty and unmodified.
  withHole.slides.push_back(nullptr);
  EXPECT_FALSE(editor.Apply(std::move(withHole)).Ok());
  EXPECT_EQ(album.SlideCount(), 0);
  EXPECT_FALSE(album.Modified());
  EXPECT_FALSE(editor.CanUndo());
}

}  // namespace
}  // namespace lumiframe::editing

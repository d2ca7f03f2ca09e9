// Long random sequences of every kind of edit, with saves at random points: undoing everything
// gives the starting project back, redoing everything gives the end, and the modified flag is on
// exactly when the project differs from the last save: no change is left unsaved unasked, and no
// question is asked about an album that would save as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "doc/project_file.h"
#include "editing/editor.h"
#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

// With 40 steps each, a default run makes 12,000 random edits.
constexpr int kSequences = 300;
// A refill of an empty album can add a second edit to a step, so a sequence makes at most 80.
// Raising this past the history's limit would drop the oldest steps and the start could no longer
// be reached.
constexpr int kEditsPerSequence = 40;  // well within the undo history's 200 steps

// A long run asks for more sequences, or other seeds, through the environment.
int NumberFromEnvironment(const char* name, int fallback) {
  // An unset variable gives the fallback. A set one must hold a whole number, since atoi turns
  // other text into 0.
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}
constexpr int kFadeSmoothly = 30002;
constexpr int kCoverLeft = 32821;

using Random = std::mt19937;

// Both ends are included, and low must not exceed high. The standard does not fix how the
// distribution maps the generator's numbers, so a seed repeats its sequence with the same build
// but perhaps not with another library.
int Between(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A slide of the album at random; the album is never empty when this is asked.
const doc::Slide& AnySlide(const doc::Album& album, Random& random) {
  // An empty album would ask for a number between 0 and -1, which the distribution does not allow.
  return album.SlideAt(Between(random, 0, album.SlideCount() - 1));
}

SlideTarget AnyTarget(const doc::Album& album, Random& random) {
  switch (Between(random, 0, 2)) {
    case 0:
      return SlideTarget::One(AnySlide(album, random));
    case 1:
      return SlideTarget::Selected();
    default:
      return SlideTarget::All();
  }
}

ListViewport AnyView(const doc::Album& album, Random& random) {
  // The view holds five whole rows of 20 pixels and is scrolled to the top of an existing row, so
  // the album must have a slide here too.
  return {.itemHeight = 20,
          .clientHeight = 100,
          .scrollPosition = 20 * Between(random, 0, album.SlideCount() - 1)};
}

doc::PanZoomKey AnyKey(Random& random) {
  // One scale serves both axes, so the picture's proportions are kept.
  const int scale = Between(random, 50, 200);
  return {.xPos = Between(random, -100, 100),
          .yPos = Between(random, -100, 100),
          .xScale = scale,
          .yScale = scale};
}

// Every kind of edit, made from the album as it is; selection edits included, as a user mixes
// them in.
using EditMaker = std::function<Edit(const doc::Album&, Random&)>;
// The list is built once and shared by all sequences. A maker reads the album and returns an edit
// without applying it. The position in the list is the "edit kind" of the failure trace, and
// adding or moving an entry changes what every seed does.
const std::vector<EditMaker>& EditMakers() {
  static const std::vector<EditMaker> makers = {
      [](const doc::Album& a, Random& r) -> Edit {
        return SelectOne{Between(r, 0, a.SlideCount() - 1)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return ToggleSelected{Between(r, 0, a.SlideCount() - 1)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return SelectRange{Between(r, 0, a.SlideCount() - 1)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return SelectForMenu{Between(r, 0, a.SlideCount() - 1)};
      },
      [](const doc::Album&, Random&) -> Edit { return SelectAll{}; },
      [](const doc::Album& a, Random& r) -> Edit {
        AddSlides add;
        for (int i = Between(r, 1, 3); i > 0; --i) {
          add.slides.push_back(testing::MakeSlide("added" + std::to_string(Between(r, 0, 999)),
                                                  Between(r, 100, 900), Between(r, 100, 900)));
        }
        // Half of the time the insert position stays unset. Otherwise it may equal the slide
        // count, one past the last slide, which stands for the end.
        if (Between(r, 0, 1)) add.at = Between(r, 0, a.SlideCount());
        return add;
      },
      [](const doc::Album& a, Random& r) -> Edit { return RemoveSelected{AnyView(a, r)}; },
      [](const doc::Album& a, Random& r) -> Edit { return MoveSelectedUp{AnyView(a, r)}; },
      [](const doc::Album& a, Random& r) -> Edit { return MoveSelectedDown{AnyView(a, r)}; },
      [](const doc::Album& a, Random& r) -> Edit {
        // The target is a gap between slides rather than a slide, hence the slide count itself is
        // included.
        return MoveSelectedTo{Between(r, 0, a.SlideCount())};
      },
      [](const doc::Album& a, Random& r) -> Edit { return ShuffleSlides{AnyView(a, r)}; },
      [](const doc::Album& a, Random& r) -> Edit {
        return SetDuration{AnyTarget(a, r), Between(r, 0, 1200)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return SetTransitionDuration{AnyTarget(a, r), Between(r, 1, 20)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return SetTransition{AnyTarget(a, r), Between(r, 0, 1) ? kFadeSmoothly : kCoverLeft};
      },
      [](const doc::Album&, Random&) -> Edit { return RandomizeTransitions{}; },
      [](const doc::Album& a, Random& r) -> Edit {
        return SetPanZoomKey{AnyTarget(a, r), Between(r, 0, 1) ? KeyPoint::kStart : KeyPoint::kEnd,
                             AnyKey(r)};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        // The path is left unset in half of the edits, so the switch also changes without a new
        // path.
        SetNarration narration{&AnySlide(a, r), Between(r, 0, 1) == 1, std::nullopt};
        if (Between(r, 0, 1))
          narration.path = doc::PathText("/sounds/n" + std::to_string(Between(r, 0, 9)) + ".mp3");
        return narration;
      },
      [](const doc::Album& a, Random& r) -> Edit {
        LocatePhotos located;
        // Two photos are drawn independently, so both may name the same slide.
        for (int i = Between(r, 1, 2); i > 0; --i) {
          located.photos.push_back({.slide = &AnySlide(a, r),
                                    .path = doc::PathText("/found/p" + std::to_string(i) + ".jpg"),
                                    .picture = std::make_shared<base::Image>(4, 3),
                                    .photoWidth = Between(r, 100, 900),
                                    .photoHeight = Between(r, 100, 900)});
        }
        return located;
      },
      [](const doc::Album& a, Random& r) -> Edit {
        return AddCaption{
            &AnySlide(a, r),
            testing::MakeCaption("c" + std::to_string(Between(r, 0, 99)), Between(r, 8, 40),
                                 Between(r, 0, 300), Between(r, 0, 200))};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        const doc::Slide& slide = AnySlide(a, r);
        const int count = static_cast<int>(slide.captions.size());
        // A slide without captions still gets index 0, so the edit may name a caption that does
        // not exist. One text in four is empty, and positions run from -10 to beyond a 640 by 480
        // frame to reach the edges of the accepted values.
        return SetCaption{
            &slide, Between(r, 0, std::max(0, count - 1)),
            testing::MakeCaption(Between(r, 0, 3) ? "t" + std::to_string(Between(r, 0, 99)) : "",
                                 Between(r, 1, 300), Between(r, -10, 700), Between(r, -10, 500))};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        const doc::Slide& slide = AnySlide(a, r);
        // As above, index 0 is used when there are no captions, which mixes edits without a valid
        // target into the sequence.
        return RemoveCaption{
            &slide, Between(r, 0, std::max(0, static_cast<int>(slide.captions.size()) - 1))};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        const doc::Slide& slide = AnySlide(a, r);
        return MoveCaption{
            &slide, Between(r, 0, std::max(0, static_cast<int>(slide.captions.size()) - 1)),
            Between(r, 0, 1) ? MoveCaption::Direction::kUp : MoveCaption::Direction::kDown};
      },
      [](const doc::Album&, Random& r) -> Edit {
        return FillFileName{testing::MakeCaption("", Between(r, 10, 30))};
      },
      [](const doc::Album& a, Random& r) -> Edit {
        // Starting from the current settings leaves the frame size alone; the next maker changes
        // that. Several groups usually change at once, but a draw can also repeat the current
        // value.
        doc::MovieSettings settings = a.Settings();
        settings.frameRate = Between(r, 1, 30);
        settings.loop = Between(r, 0, 1) == 1;
        settings.backgroundColour = Between(r, 0, 1) ? vocabulary::kBlack : vocabulary::kWhite;
        settings.disableContextMenu = Between(r, 0, 1) == 1;
        settings.link = {Between(r, 0, 1) == 1, "https://example.org/" + std::to_string(r() % 9),
                         Between(r, 0, 1) ? "_blank" : "_self"};
        settings.music = {Between(r, 0, 1) == 1, "/music/m" + std::to_string(r() % 9) + ".mp3"};
        settings.preloader.enabled = Between(r, 0, 1) == 1;
        settings.navPanel.enabled = Between(r, 0, 1) == 1;
        settings.navPanel.height = Between(r, 10, 60);
        return SetMovieSettings{settings};
      },
      [](const doc::Album&, Random& r) -> Edit {
        // Sides are 160 to 640 by 120 to 480 in four steps each, so the proportions vary and the
        // size may equal the current one.
        return SetFrameSize{Between(r, 1, 4) * 160, Between(r, 1, 4) * 120};
      },
  };
  return makers;
}

// The project text decides whether there is a difference, so the flag is checked both ways. ASSERT
// macros leave just this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well.
void ExpectFlagged(const Editor& editor, const std::string& saved) {
  if (doc::ProjectText(editor.GetAlbum()) != saved) {
    ASSERT_TRUE(editor.GetAlbum().Modified()) << "a change the save question would not ask about";
  } else {
    ASSERT_FALSE(editor.GetAlbum().Modified()) << "a question about an album saved as it is";
  }
}

TEST(RandomEdits, UndoAndRedoGiveBackBothEndsAndEveryChangeIsFlagged) {
  const int first = NumberFromEnvironment("LUMIFRAME_RANDOM_EDITS_FIRST_SEED", 0);
  const int count = NumberFromEnvironment("LUMIFRAME_RANDOM_EDITS_SEQUENCES", kSequences);
  for (int seed = first; seed < first + count; ++seed) {
    // To repeat one failing seed, set the first-seed variable to it and the sequence count to 1.
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random random(static_cast<Random::result_type>(seed));
    Editor editor(testing::FilledAlbum(5, {1}));
    const std::string start = doc::ProjectText(editor.GetAlbum());
    std::string saved = start;
    for (int step = 0; step < kEditsPerSequence; ++step) {
      const doc::Album& album = editor.GetAlbum();
      // Removing slides can empty the album, and the makers need at least one slide to choose
      // from.
      if (album.SlideCount() == 0) {
        AddSlides add;
        add.slides.push_back(testing::MakeSlide("refill"));
        ASSERT_TRUE(editor.Apply(std::move(add)).Ok());
      }
      const auto& makers = EditMakers();
      const std::size_t kind =
          static_cast<std::size_t>(Between(random, 0, static_cast<int>(makers.size()) - 1));
      SCOPED_TRACE("step " + std::to_string(step) + ", edit kind " + std::to_string(kind));
      (void)editor.Apply(makers[kind](editor.GetAlbum(), random));  // some are refused, as in use
      // About one step in ten saves. The flag and the reference text must be taken at the same
      // moment, or later checks would compare with the wrong state.
      if (Between(random, 0, 9) == 0) {
        editor.MarkSaved();
        saved = doc::ProjectText(editor.GetAlbum());
      }
      ASSERT_NO_FATAL_FAILURE(ExpectFlagged(editor, saved));
    }
    const std::string end = doc::ProjectText(editor.GetAlbum());
    // The last save stays the reference while undoing. Walking back past it must turn the flag off
    // at the saved state and on again before it; without any save that state is the start itself.
    while (editor.CanUndo()) {
      editor.Undo();
      ASSERT_NO_FATAL_FAILURE(ExpectFlagged(editor, saved));
    }
    ASSERT_EQ(doc::ProjectText(editor.GetAlbum()), start);
    // No edit is made between the two loops, so the redo steps are still those of the sequence and
    // must lead to the same end text.
    while (editor.CanRedo()) {
      editor.Redo();
      ASSERT_NO_FATAL_FAILURE(ExpectFlagged(editor, saved));
    }
    ASSERT_EQ(doc::ProjectText(editor.GetAlbum()), end);
  }
}

}  // namespace
}  // namespace lumiframe::editing

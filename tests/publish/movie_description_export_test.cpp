// Tests of writing an album's movie description: scales, times, captions, extras, the preview's
// current-slide mode, parallel preparation, cancelling and failures.
#include "publish/description/movie_description_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "base/temporary_files.h"
#include "encoded_photos.h"
#include "export_test_support.h"
#include "imaging/load_picture.h"
#include "recording_progress.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::publish {
namespace {

using namespace testing;
using imaging::testing::FixtureFolder;
namespace fs = std::filesystem;

// Each test runs on a new fixture object, so it starts with an empty album and an unused folder.
// The usual path is to fill album_, call Export, and check the tree that comes back. Checking the
// file after reading it back, and not the writer's own data, covers the escaping of values as
// well. Tests that need the progress counts, the error or a separate output path call
// WriteMovieDescription themselves.
class ExportTest : public ::testing::Test {
 protected:
  // Writes the description of album_ and reads it back.
  std::unique_ptr<xml::XmlNode> Export(const ExportOptions& options = {}) {
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failed write the code therefore still goes on to
    // ReadDescription.
    RecordingProgress progress;
    auto written = WriteMovieDescription(album_, Output(), progress, pictures_, options);
    EXPECT_TRUE(written) << (written ? "" : written.GetError().message);
    return ReadDescription(Output());
  }
  // The path is the same on every call, so a second export in one test goes to the file of the
  // first. Tests that check for the file's absence depend on no earlier export having left one
  // there.
  fs::path Output() const { return folder_.File("movie.xml"); }

  FixtureFolder folder_;
  // Built from folder_, so it must stay declared after it: members are initialised in order of
  // declaration and destroyed in reverse.
  base::TemporaryFiles pictures_{folder_.Directory()};
  doc::Album album_;  // frame 640 x 480
};

TEST_F(ExportTest, KeyScalesFollowThePreparedPicture) {
  // A key's scale is the zoomed frame size as a percentage of the prepared file's size. A 320 wide
  // picture needs 200 to fill the 640 frame. With zooms 100 and 200 the file is prepared 1280
  // wide, so the start key needs 640 / 1280 = 50 and the end key 100. In the last row 640 / 1200
  // has no exact binary value, and the text must still come out as "100".
  const struct {
    const char* name;
    int photoWidth, photoHeight, startZoom, endZoom;
    int pictureWidth, pictureHeight;  // the prepared file
    std::string startScale, endScale;
  } cases[] = {
      {"reduced to the frame", 1600, 1200, 100, 100, 640, 480, "100", "100"},
      {"smaller than the frame, kept", 320, 240, 100, 100, 320, 240, "200", "200"},
      {"prepared for the larger zoom", 1600, 1200, 100, 200, 1280, 960, "50", "100"},
      {"single precision a hair short of 100", 1200, 900, 100, 100, 640, 480, "100", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's slide but keeps the settings, so the check for exactly one slide
    // holds in every case.
    album_ = doc::Album(album_.Settings(), {});
    album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "photo.jpg", c.photoWidth, c.photoHeight),
                                  c.startZoom, c.endZoom));
    auto root = Export();
    const auto slides = SlideElements(*root);
    ASSERT_EQ(slides.size(), 1u);
    const xml::XmlNode* image = slides[0]->FindChild("Image");
    // The size is read from the file the description names, not from the request, so the scales
    // are checked against the picture the movie will really use.
    const auto facts = imaging::testing::ReadFacts(Attribute(image, "FileName"));
    EXPECT_EQ(facts.width, c.pictureWidth);
    EXPECT_EQ(facts.height, c.pictureHeight);
    const auto keys = slides[0]->FindChild("PanZooms")->Children();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(Attribute(keys[0], "XScale"), c.startScale);
    EXPECT_EQ(Attribute(keys[0], "YScale"), c.startScale);
    EXPECT_EQ(Attribute(keys[1], "XScale"), c.endScale);
  }
}

// The movie shows a transparent photo on its background colour, whatever colour the transparent
// pixels hold.
TEST_F(ExportTest, ATransparentPhotoIsPreparedOnTheMovieBackground) {
  const imaging::testing::Colour kWhite{255, 255, 255};
  const fs::path photo = folder_.File("cut-out.png");
  imaging::testing::WriteTransparent(photo, {300, 120, kWhite, {255, 128, 0}});
  // A dark blue that is far from both colours handed to WriteTransparent, so neither of them could
  // pass for the background in the check at the end.
  album_.MutableSettings().backgroundColour = vocabulary::Colour::FromRgb(0, 0, 128);
  album_.AppendSlide(PhotoSlide(photo));
  auto root = Export();
  const xml::XmlNode* image = SlideElements(*root).at(0)->FindChild("Image");
  auto prepared = imaging::LoadPicture(Attribute(image, "FileName"));
  ASSERT_TRUE(prepared) << prepared.GetError().message;
  EXPECT_TRUE(imaging::testing::IsNear(prepared.Value().picture, 10, 20, {0, 0, 128}));
}

// What the window prepares ahead of a publish is what the publish then asks for.
TEST_F(ExportTest, WholeMoviePictureRequestsAreThoseTheDescriptionUses) {
  album_.MutableSettings().backgroundColour = vocabulary::Colour::FromRgb(0, 0, 128);
  // The larger zoom is at the end of the first slide and at the start of the second, so a request
  // that looked at one end alone would differ for one of them.
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "wide.jpg", 64, 48), 100, 150));
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "tall.jpg", 48, 64), 200, 120));
  std::vector<PictureRequest> used;
  ExportOptions options;
  // Collects the requests in the order the export reports them. The lambda holds used by
  // reference, so the list has to outlive the Export call.
  options.pictureUsed = [&](const fs::path&, const PictureRequest& request) {
    used.push_back(request);
  };
  Export(options);
  // Guards the comparison below, which would also succeed if both lists were empty. That
  // comparison is of vectors, so the order of the requests counts as well as their contents.
  EXPECT_EQ(used.size(), 2u);
  EXPECT_EQ(WholeMoviePictureRequests(album_), used);
}

TEST_F(ExportTest, SlideCarriesTimesPositionsCaptionsNarrationAndTransition) {
  auto slide = PhotoSlide(MakePhoto(folder_, "photo.jpg", 64, 48));
  // Album times are written multiplied by 100: a duration of 5 becomes the end key's Time of 500,
  // and a transition of 2 becomes a Duration of 200.
  slide->duration = 5;
  slide->transitionId = vocabulary::TransitionRows()[5].id;
  slide->transitionDuration = 2;
  slide->start.xPos = 12;
  slide->start.yPos = -7;
  slide->end.alpha = 40;
  slide->narrationEnabled = true;
  slide->narrationPath = doc::PathText("/sounds/voice.mp3");
  doc::Caption caption;
  // The ampersand and quotation marks have a meaning of their own in XML, so this text comes back
  // unchanged only if writing and reading agree on the escaping.
  caption.text = "Tom & \"Jerry\"";
  caption.fontName = "DejaVu Sans";
  caption.colour = vocabulary::Colour::FromRgb(255, 255, 0);
  caption.shadowColour = vocabulary::Colour::FromRgb(0, 0, 128);
  caption.shadow = true;
  caption.bold = true;
  caption.size = 24;
  caption.xPos = 10;
  caption.yPos = 20;
  slide->captions = {caption};
  album_.AppendSlide(std::move(slide));

  auto root = Export();
  const xml::XmlNode& element = *SlideElements(*root).at(0);
  // Names are compared as ordered lists, here and for the attributes below, so moving, adding or
  // dropping an element fails the test even if the values are right.
  EXPECT_EQ(ChildNames(element),
            (std::vector<std::string>{"Image", "PanZooms", "Texts", "Sound", "Transition"}));
  const auto keys = element.FindChild("PanZooms")->Children();
  EXPECT_EQ(AttributeNames(*keys[0]),
            (std::vector<std::string>{"Time", "XScale", "YScale", "XPos", "YPos", "Alpha"}));
  EXPECT_EQ(Attribute(keys[0], "Time"), "0");
  EXPECT_EQ(Attribute(keys[1], "Time"), "500");
  EXPECT_EQ(Attribute(keys[0], "XPos"), "12");
  EXPECT_EQ(Attribute(keys[0], "YPos"), "-7");
  EXPECT_EQ(Attribute(keys[1], "Alpha"), "40");
  const xml::XmlNode* transition = element.FindChild("Transition");
  // The expected name is looked up from the same row's id, so the test does not depend on what
  // that row is called.
  EXPECT_EQ(Attribute(transition, "Name"),
            *vocabulary::TransitionNameForId(vocabulary::TransitionRows()[5].id));
  EXPECT_EQ(Attribute(transition, "Duration"), "200");
  EXPECT_EQ(Attribute(element.FindChild("Sound"), "FileName"), "/sounds/voice.mp3");
  EXPECT_EQ(Attribute(element.FindChild("Sound"), "AutoLoop"), "False");

  // The shadow comes first, one pixel right and down, in the shadow colour.
  const auto texts = element.FindChild("Texts")->Children();
  // One caption with a shadow gives two elements. The caption at 10, 20 puts its shadow at 11, 21,
  // and the shadow colour's blue of 128 is written as hexadecimal 80.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(AttributeNames(*texts[0]),
            (std::vector<std::string>{"Content", "FontName", "Color", "Size", "XPos", "YPos",
                                      "Bold", "Italic"}));
  EXPECT_EQ(Attribute(texts[0], "Color"), "#000080");
  EXPECT_EQ(Attribute(texts[0], "XPos"), "11");
  EXPECT_EQ(Attribute(texts[0], "YPos"), "21");
  EXPECT_EQ(Attribute(texts[1], "Color"), "#FFFF00");
  EXPECT_EQ(Attribute(texts[1], "XPos"), "10");
  // Shadow and caption differ in colour and position alone; content, size and style must be the
  // same in both.
  for (const auto* text : texts) {
    EXPECT_EQ(Attribute(text, "Content"), "Tom & \"Jerry\"");
    EXPECT_EQ(Attribute(text, "Size"), "24");
    EXPECT_EQ(Attribute(text, "Bold"), "True");
    EXPECT_EQ(Attribute(text, "Italic"), "False");
  }
}

TEST_F(ExportTest, MovieElementsFollowTheSettingsAndOptions) {
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "photo.jpg", 64, 48)));
  // Gives the slide a narration so that the export without sounds, at the end, has a slide sound
  // to leave out as well as the music.
  album_.MutableSlide(0).narrationEnabled = true;
  album_.MutableSlide(0).narrationPath = doc::PathText("/voice.mp3");

  // A setting that is off is left out altogether, not written as "False": the plain movie has
  // neither a Loop nor a DisablePrint attribute.
  album_.MutableSettings().loop = false;
  album_.MutableSettings().disableContextMenu = false;
  auto plain = Export();
  EXPECT_EQ(AttributeNames(*plain), (std::vector<std::string>{"FrameRate", "BGColor"}));
  EXPECT_EQ(ChildNames(*plain), std::vector<std::string>{"Slides"});

  album_.MutableSettings().loop = true;
  album_.MutableSettings().disableContextMenu = true;
  album_.MutableSettings().backgroundColour = vocabulary::Colour::FromRgb(0x12, 0x34, 0x56);
  album_.MutableSettings().link = {true, "https://example.org/?a=1&b=2", "_blank"};
  album_.MutableSettings().music = {true, "/music.mp3"};
  album_.MutableSettings().navPanel = {true, vocabulary::Colour::FromRgb(0xAA, 0xBB, 0xCC), 0};
  // Small components show that each is padded to two digits: 1, 2, 3 must give #010203.
  album_.MutableSettings().preloader = {true, vocabulary::Colour::FromRgb(1, 2, 3)};
  auto full = Export();
  EXPECT_EQ(AttributeNames(*full),
            (std::vector<std::string>{"FrameRate", "BGColor", "Loop", "DisablePrint"}));
  EXPECT_EQ(Attribute(full.get(), "BGColor"), "#123456");
  EXPECT_EQ(ChildNames(*full),
            (std::vector<std::string>{"Link", "Sound", "NavButton", "Preloader", "Slides"}));
  EXPECT_EQ(Attribute(full->FindChild("Link"), "URL"), "https://example.org/?a=1&b=2");
  // The movie's music repeats, whereas a slide's narration is written with AutoLoop "False".
  EXPECT_EQ(Attribute(full->FindChild("Sound"), "AutoLoop"), "True");
  EXPECT_EQ(Attribute(full->FindChild("NavButton"), "Height"), "32");  // below 1 reads as 32
  EXPECT_EQ(Attribute(full->FindChild("NavButton"), "BGColor"), "#AABBCC");
  EXPECT_EQ(Attribute(full->FindChild("Preloader"), "Color"), "#010203");
  EXPECT_EQ(Attribute(full->FindChild("Slides"), "Width"), "640");
  EXPECT_EQ(Attribute(full->FindChild("Slides"), "Height"), "480");

  ExportOptions silent;
  // One option governs both places a sound can appear, under the movie and under a slide. The
  // album still has both enabled, so their absence comes from the option.
  silent.includeSounds = false;
  auto quiet = Export(silent);
  EXPECT_EQ(quiet->FindChild("Sound"), nullptr);
  EXPECT_EQ(SlideElements(*quiet).at(0)->FindChild("Sound"), nullptr);
}

// Gives photos 0, 1 and 2 the widths 64, 72 and 80. All are smaller than the 640 x 480 frame, so
// preparation keeps their size and the width of a prepared file tells which photo it came from.
int PhotoWidth(int index) { return 64 + 8 * index; }

// Current-slide mode: the slide before the current one frozen at its end, the current slide, and
// the slide after it frozen at its start.
TEST_F(ExportTest, CurrentSlideModeWritesTheNeighboursItNeeds) {
  const int cover = vocabulary::TransitionRows()[1].id;
  // A neighbour is written only if a transition joins it to the current slide. The previous
  // slide's own transition leads into the current one, and the current slide's transition leads
  // into the next, so clearing one of them removes one neighbour. Neighbours wrap around: with
  // three slides and current 0, the previous is 2 and the next is 1.
  const struct {
    const char* name;
    int slides;
    int current;  // -1: none selected
    bool previousHasTransition, currentHasTransition, includeTransitions;
    std::vector<std::string> expected;  // photo names of the Slide elements, in order
  } cases[] = {
      {"middle slide, both neighbours", 3, 1, true, true, true, {"0", "1", "2"}},
      {"first slide: previous wraps to the last", 3, 0, true, true, true, {"2", "0", "1"}},
      {"last slide: next wraps to the first", 3, 2, true, true, true, {"1", "2", "0"}},
      {"one slide: no neighbours", 1, 0, true, true, true, {"0"}},
      {"transitions off: no neighbours", 3, 1, true, true, false, {"1"}},
      {"current without transition: no next", 3, 1, true, false, true, {"0", "1"}},
      {"previous without transition: no previous", 3, 1, false, true, true, {"1", "2"}},
      {"nothing selected: no slide", 3, -1, true, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    album_ = doc::Album(album_.Settings(), {});
    // The link and the navigation panel are switched on so that finding Slides as the only child
    // proves this mode leaves them out.
    album_.MutableSettings().link = {true, "https://example.org/", ""};
    album_.MutableSettings().navPanel = {true, vocabulary::kBlack, 20};
    for (int i = 0; i < c.slides; ++i) {
      // Told apart by their widths.
      album_.AppendSlide(
          PhotoSlide(MakePhoto(folder_, std::to_string(i) + ".jpg", PhotoWidth(i), 48)));
      album_.MutableSlide(i).transitionId = cover;
    }
    if (c.current >= 0) {
      album_.MutableSlide(c.current).selected = true;
      if (!c.currentHasTransition)
        album_.MutableSlide(c.current).transitionId = vocabulary::kNoTransition;
      // Same wrap-around as in the expected lists: current 0 of 3 gives 2. With a single slide it
      // gives 0, the current slide itself.
      const int previous = c.current == 0 ? c.slides - 1 : c.current - 1;
      if (!c.previousHasTransition)
        album_.MutableSlide(previous).transitionId = vocabulary::kNoTransition;
    }
    ExportOptions options;
    options.wholeMovie = false;
    options.includeTransitions = c.includeTransitions;
    RecordingProgress progress;
    // Called directly, not through Export, because the progress counts are checked below.
    ASSERT_TRUE(WriteMovieDescription(album_, Output(), progress, pictures_, options));
    auto root = ReadDescription(Output());

    EXPECT_EQ(ChildNames(*root), std::vector<std::string>{"Slides"});  // never the extras
    const auto slides = SlideElements(*root);
    ASSERT_EQ(slides.size(), c.expected.size());
    const int n = static_cast<int>(slides.size());
    // The range is larger than what this call uses: three slides give an upper bound of 8 but 3
    // advances, and no slides give a bound of 2 with no advance.
    EXPECT_EQ(progress.upper, 2 * n + 2);
    EXPECT_EQ(progress.advances, n);
    for (int i = 0; i < n; ++i) {
      const int photo = std::stoi(c.expected[i]);
      const auto facts =
          imaging::testing::ReadFacts(Attribute(slides[i]->FindChild("Image"), "FileName"));
      EXPECT_EQ(facts.width, PhotoWidth(photo)) << "slide " << i;
      const auto keys = slides[i]->FindChild("PanZooms")->Children();
      // The current slide plays for its full time, 300, while a frozen neighbour lasts just 20.
      // Which one is meant is decided by photo number and not by position, since the current slide
      // comes first when it has no previous neighbour.
      EXPECT_EQ(Attribute(keys[1], "Time"), photo == c.current ? "300" : "20") << "slide " << i;
    }
    // Three slides mean both neighbours are there. Every album slide in these cases has a
    // transition, so the missing one on the last element was dropped by the export.
    if (n == 3) {
      EXPECT_NE(slides[0]->FindChild("Transition"), nullptr) << "the previous slide leads in";
      EXPECT_EQ(slides[2]->FindChild("Transition"), nullptr) << "the next slide ends the movie";
    }
  }
}

TEST_F(ExportTest, ParallelPreparationWritesTheSameDescription) {
  constexpr int kPhotos = 40;
  for (int i = 0; i < kPhotos; ++i) {
    // Stays within a byte: the last photo gives 39 * 6 = 234. Raising kPhotos above 43 would make
    // the value wrap.
    const auto level = static_cast<std::uint8_t>(i * 6);
    // The widths repeat after 9 photos and the heights after 7, so a pair of sizes first recurs
    // after 63 and all 40 photos differ. Two pictures swapped by the workers would therefore show
    // up in the comparison.
    auto slide = PhotoSlide(
        MakePhoto(folder_, "photo" + std::to_string(i) + ".jpg", 200 + 37 * (i % 9),
                  150 + 23 * (i % 7), {level, static_cast<std::uint8_t>(255 - level), 90}),
        100 + 10 * (i % 4), 100 + 15 * (i % 3));
    // Starts at row 1, and with 40 photos the remainder does not wrap, so every slide gets a
    // different row.
    slide->transitionId = vocabulary::TransitionRows()[1 + i % 43].id;
    album_.AppendSlide(std::move(slide));
  }
  // One run with one worker and one with several, each into a fresh folder of its own so the
  // pictures get the same names.
  struct Run {
    FixtureFolder folder;
    std::string text;
    std::vector<std::vector<std::uint8_t>> pictures;
  } runs[2];
  const int workers[2] = {1, 4};
  for (int r = 0; r < 2; ++r) {
    // Lives for one pass of the loop, which is why the picture bytes are copied into runs before
    // the pass ends.
    base::TemporaryFiles pictures(runs[r].folder.Directory());
    ExportOptions options;
    options.pictureWorkers = workers[r];
    RecordingProgress progress;
    const fs::path output = runs[r].folder.File("movie.xml");
    ASSERT_TRUE(WriteMovieDescription(album_, output, progress, pictures, options));
    EXPECT_EQ(progress.advances, kPhotos);
    std::string text = ReadText(output);
    const std::string folder = runs[r].folder.Directory().Path().string();
    // The two runs write into different folders, so their paths are replaced by a fixed word
    // before the texts are compared. The search resumes at the replacement, which is too short to
    // contain the folder's path, so the loop ends.
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
      text.replace(at, folder.size(), "FOLDER");
    }
    runs[r].text = text;
    // The pictures are collected in the order of Paths(), so that order must not depend on which
    // worker finishes first.
    for (const auto& path : pictures.Paths()) {
      runs[r].pictures.push_back(imaging::testing::ReadBytes(path));
    }
  }
  EXPECT_EQ(runs[0].text, runs[1].text);
  EXPECT_EQ(runs[0].pictures, runs[1].pictures);
  // Rules out two runs that agree because both left slides out.
  EXPECT_EQ(SlideElements(*ReadDescription(runs[1].folder.File("movie.xml"))).size(),
            std::size_t{kPhotos});
}

TEST_F(ExportTest, StoppingWritesNothing) {
  for (int i = 0; i < 5; ++i) {
    album_.AppendSlide(PhotoSlide(MakePhoto(folder_, std::to_string(i) + ".jpg", 64, 48)));
  }
  // The two rows cover a stop during the work and a stop that is already set when the call begins.
  // Both must report kCancelled, not an ordinary failure.
  const struct {
    const char* name;
    int cancelAfter;
  } cases[] = {
      {"cancelled at the second slide", 2},
      {"stopped before the export starts", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProgress progress;
    progress.cancelAfter = c.cancelAfter;
    auto written = WriteMovieDescription(album_, Output(), progress, pictures_);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.GetError().kind, base::ErrorKind::kCancelled);
    // No partial file may remain either. Both cases share this path, so a file left by the first
    // would fail the second too.
    EXPECT_FALSE(fs::exists(Output()));
  }
}

TEST_F(ExportTest, SlideWhosePictureFailsIsLeftOutExceptTheCurrentOne) {
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "a.jpg", 64, 48)));
  // This file is not created, so preparing its picture fails while the slides on either side
  // succeed.
  album_.AppendSlide(PhotoSlide(folder_.File("moved-away.jpg")));
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "c.jpg", 64, 48)));
  std::vector<std::string> warnings;
  ExportOptions options;
  // Copies the text into a string, because a view need not stay valid once the callback has
  // returned.
  options.warning = [&](std::string_view text) { warnings.emplace_back(text); };
  auto root = Export(options);
  EXPECT_EQ(SlideElements(*root).size(), 2u);
  ASSERT_EQ(warnings.size(), 1u);
  // Slides are counted from 1 in the message: the broken one has index 1 in the album and is
  // called slide 2.
  EXPECT_NE(warnings[0].find("slide 2"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("moved-away.jpg"), std::string::npos) << warnings[0];

  // Removes the file of the successful export above; otherwise the last check would find it and
  // fail.
  fs::remove(Output());
  // The same broken slide now becomes the current one. What was a warning in the whole movie is an
  // error here, and no description is written.
  album_.MutableSlide(1).selected = true;
  options.wholeMovie = false;
  RecordingProgress progress;
  auto written = WriteMovieDescription(album_, Output(), progress, pictures_, options);
  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(Output()));
}

// Found before the first picture is prepared, which for a large album is most of the work.
TEST_F(ExportTest, UnwritableOutputFailsBeforeAnyPictureIsPrepared) {
  album_.AppendSlide(PhotoSlide(MakePhoto(folder_, "a.jpg", 64, 48)));
  RecordingProgress progress;
  auto written =
      WriteMovieDescription(album_, folder_.File("no/such/folder/movie.xml"), progress, pictures_);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.GetError().kind, base::ErrorKind::kIo);
  // The message must name the path that could not be written.
  EXPECT_THAT(written.GetError().message, ::testing::HasSubstr("no/such/folder/movie.xml"));
  EXPECT_EQ(progress.advances, 0);
  EXPECT_TRUE(pictures_.Paths().empty()) << "no picture was even planned";
}

// Values ending in a backslash would escape their closing quotation mark when read back; each
// must arrive whole where the builder reads it, and a path must still name its file.
TEST_F(ExportTest, ValuesEndingInABackslashReadBackWhole) {
  // The name ends in a single backslash. This relies on a platform where a backslash is an
  // ordinary character in a file name and not a separator.
  const fs::path voice = folder_.File("voice\\");
  // The file has to exist for the check that the path read back still names it. The narration and
  // the music both use it.
  imaging::testing::WriteText(voice, "any file will do");
  auto slide = PhotoSlide(MakePhoto(folder_, "photo.jpg", 64, 48));
  slide->narrationEnabled = true;
  slide->narrationPath = doc::PathText(voice.string());
  doc::Caption caption;
  caption.text = "back\\";
  caption.fontName = "DejaVu Sans";
  slide->captions = {caption};
  album_.AppendSlide(std::move(slide));
  album_.MutableSettings().link = {true, "http://example.org/a\\", "_blank\\"};
  album_.MutableSettings().music = {true, voice.string()};

  auto root = Export();
  const xml::XmlNode& element = *SlideElements(*root).at(0);
  const xml::XmlNode* text = element.FindChild("Texts")->Children().at(0);
  EXPECT_EQ(Attribute(text, "Content"), "back\\");
  // FontName is the attribute written straight after Content, so it would be damaged first if the
  // text's closing quotation mark were swallowed.
  EXPECT_EQ(Attribute(text, "FontName"), "DejaVu Sans");
  EXPECT_EQ(Attribute(element.FindChild("Sound"), "FileName"), voice.string());
  EXPECT_TRUE(fs::exists(Attribute(element.FindChild("Sound"), "FileName")));
  EXPECT_EQ(Attribute(root->FindChild("Link"), "URL"), "http://example.org/a\\");
  EXPECT_EQ(Attribute(root->FindChild("Link"), "Target"), "_blank\\");
  EXPECT_EQ(Attribute(root->FindChild("Sound"), "FileName"), voice.string());
}

// Numbers typed into a project file can be anything an int holds; the description gets the
// nearest value a movie can use instead of one that wrapped around.
TEST_F(ExportTest, ExtremeNumbersSaturateInsteadOfWrapping) {
  // One slide covers both ends of the range: the start zoom is the largest int and the end zoom
  // the smallest, and the scales must end up at the same limits.
  auto slide = PhotoSlide(MakePhoto(folder_, "photo.jpg", 640, 480), INT_MAX, INT_MIN);
  slide->duration = INT_MAX;
  slide->transitionId = vocabulary::TransitionRows()[1].id;
  slide->transitionDuration = INT_MIN;
  doc::Caption caption;
  // INT_MAX * 100 for the duration and INT_MIN * 100 for the transition do not fit in an int.
  // Neither does the shadow's position, one pixel right of INT_MAX.
  caption.text = "x";
  caption.xPos = INT_MAX;
  caption.shadow = true;
  slide->captions = {caption};
  album_.AppendSlide(std::move(slide));

  auto root = Export();
  const xml::XmlNode& element = *SlideElements(*root).at(0);
  const auto keys = element.FindChild("PanZooms")->Children();
  EXPECT_EQ(Attribute(keys[0], "XScale"), std::to_string(INT_MAX));
  EXPECT_EQ(Attribute(keys[1], "XScale"), std::to_string(INT_MIN));
  EXPECT_EQ(Attribute(keys[1], "Time"), std::to_string(INT_MAX));
  // A negative value is held at INT_MIN and is not raised to zero.
  EXPECT_EQ(Attribute(element.FindChild("Transition"), "Duration"), std::to_string(INT_MIN));
  // Element 0 is the shadow, so this is the position with the extra pixel added: it stays at
  // INT_MAX where plain addition would overflow.
  EXPECT_EQ(Attribute(element.FindChild("Texts")->Children().at(0), "XPos"),
            std::to_string(INT_MAX));
}

}  // namespace
}  // namespace lumiframe::publish

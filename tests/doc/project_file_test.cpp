// Tests of the project file: what WriteProject saves, what ReadProject loads, and what a failed
// save leaves behind.
#include "doc/project_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/temporary_directory.h"
#include "doc/recovery_file.h"
#include "media_fixtures.h"
#include "vocabulary/transition_catalogue.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// How a read ended: nothing when it loaded, else the kind of its failure.
using ReadOutcome = std::optional<base::ErrorKind>;
// A read that loses photos still counts as loaded; the losses appear in the report's warnings,
// which Outcome leaves out.
constexpr ReadOutcome kLoaded = std::nullopt;
constexpr ReadOutcome kInvalid = base::ErrorKind::kInvalidInput;
constexpr ReadOutcome kUnreadable = base::ErrorKind::kIo;

ReadOutcome Outcome(const base::StatusReport& read) {
  if (read.result) return kLoaded;
  return read.result.GetError().kind;
}

// Transition identifiers that the catalogue must know. Tests that need the second one's name in a
// file look it up with TransitionNameForId, so they hold no copy of it.
constexpr int kCoverLeft = 32821;
constexpr int kFadeSmoothly = 30002;

// Loads a small picture of a 400x300 photo unless the path names a "missing" photo.
base::Status StubPicture(Slide& slide) {
  // The word may stand anywhere in the path, so "old/missing.png" and "photos/6-missing.jpg" both
  // fail. The reader puts this message into its warnings after the slide's number.
  if (slide.path.Str().find("missing") != std::string::npos) {
    return base::MakeError(base::ErrorKind::kIo, "no photo at " + slide.path.Str());
  }
  slide.picture = std::make_unique<base::Image>(4, 3);
  slide.photoWidth = 400;
  slide.photoHeight = 300;
  return base::Done{};
}

// Remembers what the reader told it; asks the stop once cancelAfter steps were taken.
class RecordingProgress final : public base::Progress {
 public:
  struct Range {
    int lower, upper, step;
    friend bool operator==(const Range&, const Range&) = default;
  };

  // With the default of -1 the stop is never asked for, because the count of steps starts at 1.
  explicit RecordingProgress(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}

  void SetRange(int lower, int upper, int step) override { ranges.push_back({lower, upper, step}); }
  void ShowMessage(std::string_view message) override { messages.emplace_back(message); }
  int MoveTo(int position) override { return position; }
  int Advance() override {
    // The stop is asked for inside the step that reaches the number, so that step's slide is
    // already counted: with 2, a reader that then stops has made two steps and keeps two slides.
    if (++advances == cancelAfter_) stop_.request_stop();
    return advances;
  }
  // Tokens share their state with stop_, so a reader that fetched its token before the first step
  // still sees the later request.
  std::stop_token StopToken() const override { return stop_.get_token(); }

  std::vector<Range> ranges;
  std::vector<std::string> messages;
  int advances = 0;

 private:
  int cancelAfter_;
  std::stop_source stop_;
};

// Binary mode leaves CR, LF and NUL bytes as they are, which the layout tests count on. A file
// that can't be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Old contents are dropped on opening. The stream is a temporary that closes at the end of the
// statement, so the bytes are in the file before a test reads it. The length comes from the view,
// so NUL bytes are written too.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
}

// Lists one level, hidden names included, so a temporary file left behind by a save shows up in
// the comparison.
std::set<std::string> FolderEntries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Goes through the XML parser alone and not ReadProject, so a test sees what is in the file
// without the defaults the reader fills in. Returns null when the text does not parse.
std::unique_ptr<xml::XmlNode> ParseFile(const fs::path& path) {
  auto root = xml::XmlNode::MakeNode();
  xml::XmlParseOptions options;
  const std::string text = ReadBytes(path);
  if (!root->Parse(text, 0, options)) return nullptr;
  return root;
}

// The path must name a photo the stub can load, or the expectation fails. Tests that need a
// missing photo therefore change the path after the slide is made.
std::unique_ptr<Slide> StubSlide(std::string_view path) {
  auto slide = std::make_unique<Slide>();
  slide->path = path;
  EXPECT_TRUE(StubPicture(*slide).Ok());
  return slide;
}

// Every slide field a project keeps, with non-default values, and a caption whose text holds
// each character the file must escape.
std::unique_ptr<Slide> RichSlide() {
  auto slide = StubSlide("photos/a & \"b\" <c>.jpg");
  slide->rotation = 5;
  slide->cropEnabled = true;
  slide->cropLeft = 1;
  slide->cropTop = 2;
  slide->cropRight = 300;
  slide->cropBottom = 200;
  slide->start = {10, 20, 150, 160, 90, true, false, true, false};
  // The four switches are the opposite of those in the start key and the positions are negative,
  // so mixed-up keys, swapped switches or a lost minus sign show in the comparison.
  slide->end = {-5, -6, 80, 70, 50, false, true, false, true};
  slide->duration = 7;
  slide->captions.push_back({"Say \"hi\" & <bye> 'now'", "DejaVu Sans",
                             vocabulary::Colour::FromRgb(1, 2, 3), 24, 11, 12, true, false, true,
                             vocabulary::Colour::FromRgb(250, 128, 7)});
  slide->captions.push_back({"Zweite Zeile", "Liberation Serif", vocabulary::kWhite, 12, -3, 400,
                             false, true, false, vocabulary::kBlack});
  slide->narrationEnabled = true;
  slide->narrationPath = "voice/one & two.mp3";
  slide->transitionId = kCoverLeft;
  slide->transitionDuration = 3;
  return slide;
}

// No transition, no crop (stale crop numbers must not be saved), no captions, no narration.
std::unique_ptr<Slide> PlainSlide() {
  auto slide = StubSlide("photos/plain.jpg");
  slide->cropLeft = 9;
  slide->duration = 1;
  // Without a transition its duration isn't saved either. The field stays untouched here because
  // ExpectSameSavedFields compares it, and the reader can give back just its default.
  slide->transitionId = vocabulary::kNoTransition;
  return slide;
}

// Texts ending in a backslash, which would escape a closing quotation mark.
std::unique_ptr<Slide> BackslashSlide() {
  auto slide = StubSlide("photos\\windows\\");
  slide->captions.push_back({"C:\\dir\\", "Font\\\\", vocabulary::kBlack, 10, 0, 0, false, false,
                             false, vocabulary::kBlack});
  // Sets a path without switching narration on: the path is saved and read back by itself, apart
  // from the switch.
  slide->narrationPath = "voice\\";
  slide->transitionId = kFadeSmoothly;
  slide->transitionDuration = 2;
  return slide;
}

// The two switches are parameters because the file leaves out their attributes when they are off.
// The other values differ from those of a new album, so a setting the reader skipped can't pass as
// read.
void FillSettings(Album& album, bool loop, bool disableContextMenu) {
  album.MutableSettings().frameWidth = 800;
  album.MutableSettings().frameHeight = 600;
  album.MutableSettings().frameRate = 25;
  album.MutableSettings().backgroundColour = vocabulary::Colour::FromRgb(16, 32, 48);
  album.MutableSettings().loop = loop;
  album.MutableSettings().disableContextMenu = disableContextMenu;
  album.MutableSettings().link = {true, "http://example.com/?a=1&b=\"2\"", "_blank"};
  album.MutableSettings().music = {true, "music/theme & tune.mp3"};
  album.MutableSettings().preloader = {true, vocabulary::Colour::FromRgb(9, 8, 7)};
  album.MutableSettings().navPanel = {true, vocabulary::Colour::FromRgb(200, 100, 50), 40};
}

// Leaves out what a project does not keep: the picture, which comes from the photo loader, and the
// selection, which the reader sets itself.
void ExpectSameSavedFields(const Slide& expected, const Slide& actual) {
  EXPECT_EQ(actual.path, expected.path);
  EXPECT_EQ(actual.rotation, expected.rotation);
  EXPECT_EQ(actual.cropEnabled, expected.cropEnabled);
  // Crop numbers of an uncropped slide are not saved. PlainSlide has a cropLeft of 9 that must not
  // come back, so comparing it would fail.
  if (expected.cropEnabled) {
    EXPECT_EQ(actual.cropLeft, expected.cropLeft);
    EXPECT_EQ(actual.cropTop, expected.cropTop);
    EXPECT_EQ(actual.cropRight, expected.cropRight);
    EXPECT_EQ(actual.cropBottom, expected.cropBottom);
  }
  EXPECT_EQ(actual.start, expected.start);
  EXPECT_EQ(actual.end, expected.end);
  EXPECT_EQ(actual.duration, expected.duration);
  EXPECT_EQ(actual.captions, expected.captions);
  EXPECT_EQ(actual.narrationEnabled, expected.narrationEnabled);
  EXPECT_EQ(actual.narrationPath, expected.narrationPath);
  EXPECT_EQ(actual.transitionId, expected.transitionId);
  EXPECT_EQ(actual.transitionDuration, expected.transitionDuration);
}

// Each test gets a fresh folder and a fresh progress record, since googletest builds a new fixture
// object per test.
class ProjectFileTest : public testing::Test {
 protected:
  fs::path File(std::string_view name) const { return folder_.Path() / name; }

  // Reads text saved as a project file into album, photos stubbed.
  base::StatusReport ReadText(Album& album, std::string_view text) {
    // Reads go through in.lmf and SavedText through out.lmf, so a test can mix the two without one
    // overwriting the other's file. A second call replaces the file of the first.
    WriteBytes(File("in.lmf"), text);
    return ReadProject(album, File("in.lmf"), progress_, StubPicture);
  }

  // The text WriteProject saves for album.
  std::string SavedText(Album& album) {
    // Leaves out.lmf in the folder. Tests that compare the whole folder listing call WriteProject
    // themselves for that reason.
    EXPECT_TRUE(WriteProject(album, File("out.lmf")).Ok());
    return ReadBytes(File("out.lmf"));
  }

  base::TemporaryDirectory folder_ = base::TemporaryDirectory::Create("project-test-").Value();
  // Keeps adding up over the reads of one test. A test that counts the steps of a later read
  // passes a record of its own.
  RecordingProgress progress_;
};

TEST_F(ProjectFileTest, EveryFieldReadsBackAsWritten) {
  // Both values of each switch are needed: off is saved as an absent attribute and on as a present
  // one, and both must read back.
  const struct { bool loop, disableContextMenu; } kVariants[] = {{false, false}, {true, true}};
  for (const auto& variant : kVariants) {
    SCOPED_TRACE(testing::Message() << "loop " << variant.loop << ", context menu disabled "
                                    << variant.disableContextMenu);
    Album written;
    FillSettings(written, variant.loop, variant.disableContextMenu);
    written.AppendSlide(RichSlide());
    written.AppendSlide(PlainSlide());
    written.AppendSlide(BackslashSlide());
    ASSERT_TRUE(WriteProject(written, File("album.lmf")).Ok());

    Album read;
    // Set beforehand so that the cleared flag below is the work of the read and not the state of a
    // new album.
    read.SetModified(true);
    ASSERT_EQ(Outcome(ReadProject(read, File("album.lmf"), progress_, StubPicture)), kLoaded);
    EXPECT_EQ(read.Settings(), written.Settings());
    ASSERT_EQ(read.SlideCount(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ExpectSameSavedFields(written.SlideAt(i), read.SlideAt(i));
    }
    EXPECT_FALSE(read.Modified());
    // The selection is not in the file; the reader selects the first slide after loading.
    EXPECT_TRUE(read.SlideAt(0).selected);
    EXPECT_FALSE(read.SlideAt(1).selected);
  }
}

TEST_F(ProjectFileTest, OptionalAttributesAndElementsAreLeftOutWhenOff) {
  Album album;
  FillSettings(album, false, false);
  album.AppendSlide(RichSlide());
  album.AppendSlide(PlainSlide());
  album.AppendSlide(StubSlide("unknown-transition.jpg"));
  // An identifier without a name in the catalogue. The file stores transitions by name, so there
  // is nothing to save and the element is left out.
  album.MutableSlide(2).transitionId = 12345;
  ASSERT_TRUE(WriteProject(album, File("album.lmf")).Ok());

  const auto movie = ParseFile(File("album.lmf"));
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->FindAttribute("Loop"), nullptr);
  // The attribute that belongs to disableContextMenu, under a different word.
  EXPECT_EQ(movie->FindAttribute("DisablePrint"), nullptr);
  const auto slides = movie->FindChild("Slides")->Children();
  ASSERT_EQ(slides.size(), 3u);
  EXPECT_EQ(slides[0]->ChildAttributeValue("Image", "CropBottom"), "200");
  // PlainSlide still carries a cropLeft of 9 from an earlier crop, which must not reach the file.
  EXPECT_EQ(slides[1]->FindChild("Image")->FindAttribute("CropLeft"), nullptr);
  EXPECT_EQ(slides[1]->FindChild("Texts"), nullptr);
  EXPECT_EQ(slides[1]->FindChild("Transition"), nullptr);
  EXPECT_EQ(slides[1]->ChildAttributeValue("Sound", "FileName"), "");
  EXPECT_EQ(slides[2]->FindChild("Transition"), nullptr) << "an identifier not in the catalogue";
}

// Compares the text itself and not the parsed tree, so line breaks, tabs, attribute order and the
// blank before the closing bracket are fixed as well. Each level is indented by one tab. Loop and
// the PanZoom switches are written as words, the Enable of a link as a digit.
TEST_F(ProjectFileTest, WrittenTextHasTheFixedLayout) {
  Album album;
  album.AppendSlide(PlainSlide());
  const std::string text = SavedText(album);
  EXPECT_TRUE(
      text.starts_with("\r\n<Movie AppName=\"LMF\" Version=\"1.00\" FrameRate=\"12\" "
                       "BGColor=\"#000000\" Loop=\"True\" >\r\n\t<Link Enable=\"0\" "))
      << text;
  EXPECT_NE(text.find("\r\n\t\t\t<PanZooms>\r\n\t\t\t\t<PanZoom Time=\"0\" XScale=\"100\" "
                      "YScale=\"100\" XPos=\"0\" YPos=\"0\" Alpha=\"100\" Auto=\"False\" "
                      "Shrink=\"False\" Scale=\"False\" Aspect=\"False\" />"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\r\n</Movie>")) << text;
  // No text in this album holds a CR or LF, so equal counts mean that none of the breaks lacks its
  // partner.
  EXPECT_EQ(std::ranges::count(text, '\n'), std::ranges::count(text, '\r'))
      << "every line break is CR LF";
}

// Files count time in hundredths of a second and slides in whole seconds. 250 is cut to 2 and not
// rounded to 3, and saving then writes 200, so the half second is gone for good.
TEST_F(ProjectFileTest, DurationsKeepWholeSeconds) {
  const std::string fade(*vocabulary::TransitionNameForId(kFadeSmoothly));
  Album album;
  ASSERT_EQ(Outcome(ReadText(album,
                             "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"a.jpg\"/>"
                             "<PanZooms><PanZoom Time=\"0\"/><PanZoom Time=\"250\"/></PanZooms>"
                             "<Transition Name=\"" +
                                 fade + "\" Duration=\"250\"/></Slide></Slides></Movie>")),
            kLoaded);
  ASSERT_EQ(album.SlideCount(), 1);
  EXPECT_EQ(album.SlideAt(0).duration, 2);
  EXPECT_EQ(album.SlideAt(0).transitionDuration, 2);

  ASSERT_TRUE(WriteProject(album, File("out.lmf")).Ok());
  const auto movie = ParseFile(File("out.lmf"));
  const xml::XmlNode* slide = movie->FindChild("Slides")->Children().at(0);
  // The second key's Time carries the slide's duration; the first key stands at 0.
  EXPECT_EQ(slide->FindChild("PanZooms")->Children().at(1)->AttributeValue("Time"), "200");
  EXPECT_EQ(slide->ChildAttributeValue("Transition", "Duration"), "200");
}

struct SecondsCase {
  const char* name;
  const char* hundredths;  // the slide's Time and the transition's Duration
  int seconds;
};

// The value is divided by 100, the remainder dropped, and the result held between 1 and 999: 99
// gives 0 and is raised to 1, 99999 gives 999, and 100000 gives 1000 and is lowered to 999. Text
// that is no number ends at 1 like zero does.
const SecondsCase kSecondsCases[] = {
    {"WholeSeconds", "300", 3},   {"RemainderDropped", "250", 2},
    {"BelowOneSecond", "99", 1},  {"Zero", "0", 1},
    {"Negative", "-500", 1},      {"NotANumber", "soon", 1},
    {"TheLongest", "99999", 999}, {"BeyondTheLongest", "100000", 999},
};

TEST_F(ProjectFileTest, DurationsReadWithinTheLengthsASlideHolds) {
  const std::string fade(*vocabulary::TransitionNameForId(kFadeSmoothly));
  for (const SecondsCase& c : kSecondsCases) {
    SCOPED_TRACE(c.name);
    const std::string hundredths(c.hundredths);
    Album album;
    ASSERT_EQ(
        Outcome(ReadText(album,
                         "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"a.jpg\"/>"
                         "<PanZooms><PanZoom/><PanZoom Time=\"" +
                             hundredths + "\"/></PanZooms><Transition Name=\"" + fade +
                             "\" Duration=\"" + hundredths + "\"/></Slide></Slides></Movie>")),
        kLoaded);
    ASSERT_EQ(album.SlideCount(), 1);
    EXPECT_EQ(album.SlideAt(0).duration, c.seconds);
    EXPECT_EQ(album.SlideAt(0).transitionDuration, c.seconds);
  }
}

struct ColourCase {
  const char* name;
  const char* attribute;  // the BGColor attribute, or nullptr to leave it out
  vocabulary::Colour expected;
};

// The first character is skipped whatever it is. "FF8000" therefore leaves "F8000", whose pairs
// are F8, 00 and a single 0, hence 248, 0, 0.
const ColourCase kColourCases[] = {
    {"NumberSign", "BGColor=\"#FF8000\"", vocabulary::Colour::FromRgb(255, 128, 0)},
    {"LowerCase", "BGColor=\"#ff8000\"", vocabulary::Colour::FromRgb(255, 128, 0)},
    {"WithoutNumberSignLosesTheFirstDigit", "BGColor=\"FF8000\"",
     vocabulary::Colour::FromRgb(248, 0, 0)},
    {"Empty", "BGColor=\"\"", vocabulary::kBlack},
    {"Absent", "", vocabulary::kBlack},
};

TEST_F(ProjectFileTest, ColoursReadThePairsAfterTheFirstCharacter) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(c.name);
    Album album;
    // White differs from each expected colour, so the black cases prove that an empty or absent
    // attribute sets the default and does not leave the album's colour in place.
    album.MutableSettings().backgroundColour = vocabulary::kWhite;
    ASSERT_EQ(Outcome(ReadText(album, std::string("<Movie AppName=\"LMF\" ") + c.attribute + "/>")),
              kLoaded);
    EXPECT_EQ(album.Settings().backgroundColour, c.expected);
  }
}

struct RejectedCase {
  const char* name;
  // A std::string and not a plain pointer, because one case holds a NUL; a pointer would end the
  // text there before it was written to the file.
  std::string text;
  const char* reason;  // part of the message that says why
};

// The first three parse well and fail on AppName, which must match in full and in case. The others
// fail in the parser, which names a byte position or reports that there is no element. A NUL at
// the front counts as the end of the text, so that case equals an empty file.
const RejectedCase kRejectedCases[] = {
    {"AppNameInLowerCase", "<Movie AppName=\"lmf\"><Slides/></Movie>", "not made by Lumiframe"},
    {"AppNameWithMore", "<Movie AppName=\"LMF2\"><Slides/></Movie>", "not made by Lumiframe"},
    {"NoAppName", "<Movie Version=\"1.00\"><Slides/></Movie>", "not made by Lumiframe"},
    {"NotXml", "This is not a project.", "no element found"},
    {"EmptyFile", "", "no element found"},
    {"EndTagMismatch", "<Movie AppName=\"LMF\"><Slides></Slide></Movie>", "(at byte "},
    {"UnclosedEmptyElement", "<Movie AppName=\"LMF\" /", "(at byte "},
    {"NulBeforeTheElement", "\0<Movie AppName=\"LMF\"/>"s, "no element found"},
};

TEST_F(ProjectFileTest, InvalidFilesLeaveTheAlbumAlone) {
  for (const RejectedCase& c : kRejectedCases) {
    SCOPED_TRACE(c.name);
    Album album;
    // The album gets a setting, a slide and a set flag that a read would change, so the checks
    // below show that rejection comes before the first change.
    album.MutableSettings().frameRate = 30;
    album.AppendSlide(PlainSlide());
    album.SetModified(true);
    const MovieSettings before = album.Settings();

    const base::StatusReport read = ReadText(album, c.text);
    EXPECT_EQ(Outcome(read), kInvalid);
    // The expectation above does not end the test, so this keeps GetError from being called on a
    // read that loaded.
    if (!read.result) {
      EXPECT_THAT(read.result.GetError().message, testing::HasSubstr(c.reason));
    }
    EXPECT_EQ(album.Settings(), before);
    EXPECT_EQ(album.SlideCount(), 1);
    EXPECT_TRUE(album.Modified());
  }
  // Rejected files never get as far as announcing a range.
  EXPECT_TRUE(progress_.ranges.empty());
}

// The failure says why, in the system's words.
TEST_F(ProjectFileTest, UnreadableFilesLeaveTheAlbumAloneAndSayWhy) {
  // Linux opens a folder for reading without complaint and fails the read itself, while the absent
  // file already fails at opening. The two cases so cover different steps.
  fs::create_directory(File("folder.lmf"));
  const struct {
    fs::path path;
    const char* reason;
  } kCases[] = {{File("absent.lmf"), "No such file or directory"},
                {File("folder.lmf"), "Is a directory"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    Album album;
    album.AppendSlide(PlainSlide());
    album.SetModified(true);
    const base::StatusReport read = ReadProject(album, c.path, progress_, StubPicture);
    EXPECT_EQ(Outcome(read), kUnreadable);
    if (!read.result) {
      EXPECT_EQ(read.result.GetError().message, c.reason);
    }
    EXPECT_EQ(album.SlideCount(), 1);
    EXPECT_TRUE(album.Modified());
  }
}

// The files are sparse: a project followed by NUL bytes up to the size in question.
TEST_F(ProjectFileTest, FilesOverTheSizeCapAreInvalid) {
  WriteBytes(File("big.lmf"), "<Movie AppName=\"LMF\" FrameRate=\"20\"/>");
  Album album;
  fs::resize_file(File("big.lmf"), kMaxProjectFileBytes);
  // A file of exactly the cap still loads, as the cap is inclusive and the text ends at the first
  // NUL of the padding. One byte more is refused, with a reason that gives the cap.
  ASSERT_EQ(Outcome(ReadProject(album, File("big.lmf"), progress_, StubPicture)), kLoaded);
  EXPECT_EQ(album.Settings().frameRate, 20);
  fs::resize_file(File("big.lmf"), kMaxProjectFileBytes + 1);
  const base::StatusReport tooLarge = ReadProject(album, File("big.lmf"), progress_, StubPicture);
  EXPECT_EQ(Outcome(tooLarge), kInvalid);
  if (!tooLarge.result) {
    EXPECT_EQ(tooLarge.result.GetError().message, "larger than 64 MB");
  }
}

// This device has no length to check in advance and no end to reach, so the cap has to hold while
// bytes are being read. A limit based on the file's reported size would not stop this read.
TEST_F(ProjectFileTest, EndlessFilesStopAtTheSizeCap) {
  Album album;
  EXPECT_EQ(Outcome(ReadProject(album, "/dev/zero", progress_, StubPicture)), kInvalid);
}

TEST_F(ProjectFileTest, NulEndsTheText) {
  Album album;
  // The end tag after the NUL does not match and would make the file invalid if it were seen. The
  // text before it never closes Movie, and the read accepts that.
  const std::string text = "<Movie AppName=\"LMF\" FrameRate=\"20\"><Slides/>\0</Other>"s;
  ASSERT_EQ(Outcome(ReadText(album, text)), kLoaded);
  EXPECT_EQ(album.Settings().frameRate, 20);
}

// The old slide has to go even though no new one replaces it. The frame size is read from the
// Slides element although it is empty, and with nothing to load neither a range nor a message is
// shown.
TEST_F(ProjectFileTest, EmptySlidesGiveAnEmptyAlbumWithoutProgress) {
  Album album;
  album.AppendSlide(PlainSlide());
  album.SetModified(true);
  ASSERT_EQ(Outcome(ReadText(
                album, "<Movie AppName=\"LMF\"><Slides Width=\"100\" Height=\"50\"/></Movie>")),
            kLoaded);
  EXPECT_EQ(album.SlideCount(), 0);
  EXPECT_EQ(album.Settings().frameWidth, 100);
  EXPECT_EQ(album.Settings().frameHeight, 50);
  EXPECT_FALSE(album.Modified());
  EXPECT_TRUE(progress_.ranges.empty());
  EXPECT_TRUE(progress_.messages.empty());
}

TEST_F(ProjectFileTest, ProgressStepsOncePerSlideElement) {
  Album album;
  ASSERT_EQ(Outcome(ReadText(album,
                             "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"a.jpg\"/>"
                             "</Slide><Slide><Image FileName=\"missing.jpg\"/></Slide><Other/>"
                             "</Slides></Movie>")),
            kLoaded);
  EXPECT_EQ(album.SlideCount(), 3) << "an element of any name is a slide, a missing photo's too";
  // The range is set from the number of child elements before loading, and the failed photo takes
  // its step too, so the steps add up to the upper end.
  EXPECT_EQ(progress_.ranges, (std::vector<RecordingProgress::Range>{{0, 3, 1}}));
  EXPECT_EQ(progress_.messages, std::vector<std::string>{kLoadingMessage});
  EXPECT_EQ(progress_.advances, 3);
}

TEST_F(ProjectFileTest, CancelStopsLoadingAndKeepsTheSlidesSoFar) {
  Album written;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
    written.AppendSlide(StubSlide(name));
  }
  ASSERT_TRUE(WriteProject(written, File("five.lmf")).Ok());

  // The stop comes with the second step, and the read ends before the third slide. A stopped read
  // is not a failure: it reports loaded, keeps a.jpg and b.jpg, and selects the first slide as
  // usual.
  RecordingProgress cancelAfterTwo(2);
  Album album;
  ASSERT_EQ(Outcome(ReadProject(album, File("five.lmf"), cancelAfterTwo, StubPicture)), kLoaded);
  ASSERT_EQ(album.SlideCount(), 2);
  EXPECT_EQ(album.SlideAt(1).path.Str(), "b.jpg");
  EXPECT_TRUE(album.SlideAt(0).selected);
  EXPECT_EQ(cancelAfterTwo.advances, 2);
}

// Loads like StubPicture, but the first photo waits until the fourth has loaded: a read that
// loads pictures side by side gets it, out of file order; one that loads them one after the other
// waits in vain and loses it.
class FirstPhotoHeldBack {
 public:
  // Called from several loading threads at once. The flag is the state they share, and mutex_
  // guards it; the lock is released before the first photo is loaded.
  base::Status Load(Slide& slide) {
    const std::string& path = slide.path.Str();
    if (path == "photos/0.jpg") {
      std::unique_lock lock(mutex_);
      // The condition is tested before waiting, so a fourth photo that finished earlier is not
      // missed. After 30 seconds without it the load fails, which adds a warning and makes the
      // comparison with the one-by-one read fail, but the test does not hang.
      if (!fourthLoaded_.wait_for(lock, std::chrono::seconds(30), [&] { return fourthDone_; })) {
        return base::MakeError(base::ErrorKind::kIo, "the fourth photo never loaded");
      }
    }
    base::Status loaded = StubPicture(slide);
    // Set after the fourth photo's load, under the lock, so a waiting thread can't miss the change
    // between testing the flag and going to sleep.
    if (path == "photos/3.jpg") {
      std::lock_guard lock(mutex_);
      fourthDone_ = true;
      fourthLoaded_.notify_all();
    }
    return loaded;
  }

 private:
  std::mutex mutex_;
  std::condition_variable fourthLoaded_;
  bool fourthDone_ = false;
};

TEST_F(ProjectFileTest, SideBySideLoadingReadsTheAlbumOneByOneLoadingReads) {
  constexpr int kSlides = 40;
  Album written;
  FillSettings(written, true, false);
  for (int i = 0; i < kSlides; ++i) {
    auto slide = i % 3 == 0 ? RichSlide() : PlainSlide();
    // Slides 6, 13, 20, 27 and 34 get a missing photo, which makes the five warnings expected
    // below. Photos 0 and 3, which FirstPhotoHeldBack looks for by name, are not among them.
    slide->path = "photos/" + std::to_string(i) + (i % 7 == 6 ? "-missing" : "") + ".jpg";
    written.AppendSlide(std::move(slide));
  }
  ASSERT_TRUE(WriteProject(written, File("many.lmf")).Ok());
  Album oneByOne;
  const base::StatusReport oneByOneRead =
      ReadProject(oneByOne, File("many.lmf"), progress_, StubPicture, 1);
  ASSERT_EQ(Outcome(oneByOneRead), kLoaded);
  ASSERT_EQ(oneByOne.SlideCount(), kSlides);
  ASSERT_EQ(oneByOneRead.warnings.size(), 5u);

  FirstPhotoHeldBack heldBack;
  RecordingProgress progress;
  Album sideBySide;
  const base::StatusReport sideBySideRead = ReadProject(
      sideBySide, File("many.lmf"), progress, [&](Slide& slide) { return heldBack.Load(slide); },
      4);
  ASSERT_EQ(Outcome(sideBySideRead), kLoaded);
  // Equal texts mean equal settings, slides and order. Both calls write out.lmf, but each returns
  // its text before the other begins.
  EXPECT_EQ(SavedText(sideBySide), SavedText(oneByOne));
  // Warnings must come in slide order and not in the order in which the loads ended.
  EXPECT_EQ(sideBySideRead.warnings, oneByOneRead.warnings);
  EXPECT_TRUE(sideBySide.SlideAt(0).selected);
  EXPECT_EQ(progress.advances, kSlides);

  // Up to four photos may be under way when the stop comes. The album must still hold just the
  // first three slides, in file order and without gaps, whatever else had loaded by then.
  RecordingProgress cancelAfterThree(3);
  Album cancelled;
  ASSERT_EQ(Outcome(ReadProject(cancelled, File("many.lmf"), cancelAfterThree, StubPicture, 4)),
            kLoaded);
  ASSERT_EQ(cancelled.SlideCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cancelled.SlideAt(i).path, written.SlideAt(i).path);
  EXPECT_EQ(cancelAfterThree.advances, 3);
}

// A photo moved away keeps its slide, with its captions, motion and narration, so that saving
// does not lose the work; the reader names it.
TEST_F(ProjectFileTest, SlidesOfMissingPhotosAreKeptAndSavedAgain) {
  Album written;
  FillSettings(written, false, true);
  written.AppendSlide(PlainSlide());
  auto moved = RichSlide();
  // The path changes after the slide is made, because StubSlide expects its photo to load.
  moved->path = "photos/missing & moved.jpg";
  written.AppendSlide(std::move(moved));
  written.AppendSlide(BackslashSlide());
  auto alsoMoved = PlainSlide();
  alsoMoved->path = "old/missing.png";
  written.AppendSlide(std::move(alsoMoved));
  const std::string text = SavedText(written);

  WriteBytes(File("in.lmf"), text);
  Album read;
  const base::StatusReport outcome = ReadProject(read, File("in.lmf"), progress_, StubPicture);
  ASSERT_EQ(Outcome(outcome), kLoaded);
  ASSERT_EQ(read.SlideCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectSameSavedFields(written.SlideAt(i), read.SlideAt(i));
  }
  EXPECT_EQ(read.SlideAt(1).picture, nullptr);
  EXPECT_EQ(read.SlideAt(3).picture, nullptr);
  EXPECT_NE(read.SlideAt(2).picture, nullptr);
  // Slide numbers in warnings count from 1, so indices 1 and 3 appear as 2 and 4. The path is
  // shown as it is, without the file's escapes.
  EXPECT_EQ(outcome.warnings, (std::vector<std::string>{
                                  "Slide 2: no photo at photos/missing & moved.jpg",
                                  "Slide 4: no photo at old/missing.png",
                              }));
  // Saving gives the same bytes again, so a slide without its photo loses nothing on the way
  // through the program.
  EXPECT_EQ(SavedText(read), text);
}

TEST_F(ProjectFileTest, AnyLineBreaksReadTheSame) {
  Album original;
  FillSettings(original, true, false);
  original.AppendSlide(RichSlide());
  original.AppendSlide(PlainSlide());
  const std::string crLf = SavedText(original);

  const struct {
    const char* name;
    const char* lineBreak;
  } kBreaks[] = {{"Lf", "\n"}, {"CrLf", "\r\n"}, {"CrCrLf", "\r\r\n"}};
  for (const auto& lineBreak : kBreaks) {
    SCOPED_TRACE(lineBreak.name);
    std::string text;
    // Swaps each CR LF pair for the break under test and copies other bytes as they are. The extra
    // step at the end of the loop, with the loop's own, moves past both bytes of the pair.
    for (std::size_t at = 0; at < crLf.size(); ++at) {
      if (crLf.compare(at, 2, "\r\n") != 0) {
        text += crLf[at];
        continue;
      }
      text += lineBreak.lineBreak;
      ++at;
    }
    Album album;
    ASSERT_EQ(Outcome(ReadText(album, text)), kLoaded);
    // Whatever breaks were read, saving writes CR LF again.
    EXPECT_EQ(SavedText(album), crLf);
  }
}

TEST_F(ProjectFileTest, MissingElementsAndAttributesReadTheirDefaults) {
  Album album;
  // Values that differ from a new album's. The file has no Link, music or Preloader element, and
  // for these the album keeps what it had; missing attributes of Movie are reset to defaults
  // instead.
  album.MutableSettings().link = {true, "http://keep", "_top"};
  album.MutableSettings().music = {true, "keep.mp3"};
  album.MutableSettings().preloader = {true, vocabulary::kWhite};
  album.MutableSettings().frameRate = 30;
  const MovieSettings before = album.Settings();
  ASSERT_EQ(Outcome(ReadText(album,
                             "<Movie AppName=\"LMF\"><NavButton/><Slides>"
                             "<Slide><Image FileName=\"a.jpg\"/><Texts><Caption/></Texts>"
                             "<Sound FileName=\"\"/><Transition Name=\"Nonesuch\"/></Slide>"
                             "<Slide><Image FileName=\"b.jpg\"/><PanZooms><PanZoom XPos=\"7\"/>"
                             "</PanZooms><Transition Duration=\"300\"/></Slide>"
                             "<Slide><Image FileName=\"c.jpg\"/><PanZooms/></Slide>"
                             "</Slides></Movie>")),
            kLoaded);

  // The reader's defaults are not those of a new album: 15 frames and no loop here, against 12
  // frames and a loop there. The frame differs too, 320x240 against 640x480.
  EXPECT_EQ(album.Settings().frameRate, 15);
  EXPECT_EQ(album.Settings().backgroundColour, vocabulary::kBlack);
  EXPECT_FALSE(album.Settings().loop);
  EXPECT_FALSE(album.Settings().disableContextMenu);
  EXPECT_EQ(album.Settings().link, before.link);
  EXPECT_EQ(album.Settings().music, before.music);
  EXPECT_EQ(album.Settings().preloader, before.preloader);
  // NavButton is present but bare, so the panel is reset and not kept; its height reads as 32.
  EXPECT_EQ(album.GetNavigationPanel(), (NavigationPanel{false, vocabulary::kBlack, 32}));
  EXPECT_EQ(album.Settings().frameWidth, 320);
  EXPECT_EQ(album.Settings().frameHeight, 240);
  ASSERT_EQ(album.SlideCount(), 3);

  const Slide& bare = album.SlideAt(0);
  EXPECT_EQ(bare.start, PanZoomKey{});
  EXPECT_EQ(bare.end, PanZoomKey{});
  // The length comes from the second PanZoom. With no key, or with one as in the next slide, it is
  // 5 seconds.
  EXPECT_EQ(bare.duration, 5);
  EXPECT_EQ(bare.rotation, 0);
  EXPECT_FALSE(bare.cropEnabled);
  ASSERT_EQ(bare.captions.size(), 1u);
  // The element is called Caption and not Text, yet it is read as a caption, with size 20 at
  // position 5, 5 in black.
  EXPECT_EQ(bare.captions[0], (Caption{"", "", vocabulary::kBlack, 20, 5, 5, false, false, false,
                                       vocabulary::kBlack}));
  EXPECT_FALSE(bare.narrationEnabled);
  // An empty FileName gives no path at all, which is not the same as an empty path.
  EXPECT_FALSE(bare.narrationPath.has_value());
  EXPECT_EQ(bare.transitionId, vocabulary::kNoTransition) << "an unknown name is no transition";
  // An unknown name still has its Duration read, and the missing attribute gives 5.
  EXPECT_EQ(bare.transitionDuration, 5);

  const Slide& oneKey = album.SlideAt(1);
  EXPECT_EQ(oneKey.start, (PanZoomKey{.xPos = 7}));
  EXPECT_EQ(oneKey.end, PanZoomKey{});
  EXPECT_EQ(oneKey.duration, 5);
  EXPECT_EQ(oneKey.transitionId, vocabulary::kNoTransition)
      << "a transition without a name is none";
  // Without a name the element is passed over whole: its 300 hundredths would have been 3 seconds,
  // but the slide keeps 1.
  EXPECT_EQ(oneKey.transitionDuration, 1);

  EXPECT_EQ(album.SlideAt(2).start, PanZoomKey{});
  EXPECT_EQ(album.SlideAt(2).duration, 5);
  EXPECT_EQ(album.SlideAt(2).transitionId, vocabulary::kNoTransition);
}

// A missing Slides element empties the album and resets the frame to 320x240. It does not keep the
// old ones, as a missing Link element does.
TEST_F(ProjectFileTest, WithoutSlidesTheFrameIsTheSmallDefault) {
  Album album;
  album.AppendSlide(PlainSlide());
  ASSERT_EQ(Outcome(ReadText(album, "<Movie AppName=\"LMF\" FrameRate=\"9\"/>")), kLoaded);
  EXPECT_EQ(album.SlideCount(), 0);
  EXPECT_EQ(album.Settings().frameWidth, 320);
  EXPECT_EQ(album.Settings().frameHeight, 240);
  EXPECT_EQ(album.Settings().frameRate, 9);
  EXPECT_TRUE(progress_.ranges.empty());
}

// The text of CropLeft alone decides. When it is empty there is no crop, though CropTop is given;
// "x" switches it on although it reads as 0, and the absent CropTop is 0 as well.
TEST_F(ProjectFileTest, CropIsOnWhenCropLeftHasText) {
  Album album;
  ASSERT_EQ(
      Outcome(ReadText(album,
                       "<Movie AppName=\"LMF\"><Slides>"
                       "<Slide><Image FileName=\"a.jpg\" CropLeft=\"\" CropTop=\"4\"/></Slide>"
                       "<Slide><Image FileName=\"b.jpg\" CropLeft=\"x\" CropBottom=\"8\"/>"
                       "</Slide></Slides></Movie>")),
      kLoaded);
  ASSERT_EQ(album.SlideCount(), 2);
  EXPECT_FALSE(album.SlideAt(0).cropEnabled);
  EXPECT_TRUE(album.SlideAt(1).cropEnabled);
  EXPECT_EQ(album.SlideAt(1).cropLeft, 0);
  EXPECT_EQ(album.SlideAt(1).cropTop, 0);
  EXPECT_EQ(album.SlideAt(1).cropBottom, 8);
}

// Counts pieces and not bytes: in UTF-8 "é" takes two bytes and "€" three, which the sums in the
// next test build on.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Captions and font names hold 255 bytes, so 127 of the two-byte letters fit and a 128th would end
// at 256. Paths hold 4095, which is exactly 1365 of the three-byte signs.
TEST_F(ProjectFileTest, OverlongTextsAreCutOnACharacterBoundary) {
  const std::string longUrl = "http://example.com/" + Repeat("x", 5000);
  const std::string slide = "<Slide><Image FileName=\"" + Repeat("é", 2047) + "\"/><Texts>" +
                            "<Text Content=\"" + Repeat("é", 300) + "\" FontName=\"" +
                            Repeat("é", 200) + "\"/><Text Content=\"" + Repeat("\xFF", 300) +
                            "\"/></Texts><Sound FileName=\"" + Repeat("€", 1400) + "\"/></Slide>";
  Album album;
  ASSERT_EQ(Outcome(ReadText(album, "<Movie AppName=\"LMF\"><Link URL=\"" + longUrl +
                                        "\"/><Slides>" + slide + "</Slides></Movie>")),
            kLoaded);
  ASSERT_EQ(album.SlideCount(), 1);
  const Slide& read = album.SlideAt(0);
  EXPECT_EQ(read.path.Str(), Repeat("é", 2047));  // 4094 bytes, kept whole
  ASSERT_EQ(read.captions.size(), 2u);
  EXPECT_EQ(read.captions[0].text.Str(), Repeat("é", 127));      // 254 of 255
  EXPECT_EQ(read.captions[0].fontName.Str(), Repeat("é", 127));  // 254 of 255
  // FF never occurs in valid UTF-8, so there is no character to keep whole and the cut falls right
  // at the limit.
  EXPECT_EQ(read.captions[1].text.Str(), Repeat("\xFF", 255));
  EXPECT_EQ(read.narrationPath, PathText(Repeat("€", 1365)));  // 4095 of 4095
  EXPECT_EQ(album.Settings().link.url, longUrl) << "a link has no fixed field";
}

// At 4096 bytes the path is one over the limit. Cutting it would name a different file, so the
// slide goes, unlike one whose photo is merely missing. The rest of the file still loads.
TEST_F(ProjectFileTest, SlideWhosePhotoPathIsTooLongToOpenIsDropped) {
  Album album;
  ASSERT_EQ(Outcome(ReadText(album, "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"" +
                                        Repeat("p", 4096) + "\"/></Slide></Slides></Movie>")),
            kLoaded);
  EXPECT_EQ(album.SlideCount(), 0);
}

// The name is stored in GBK and not in UTF-8. The reader must find the same transition for it, and
// it must not reject the file over bytes that are not valid UTF-8.
TEST_F(ProjectFileTest, GbkTransitionNamesRead) {
  Album album;
  ASSERT_EQ(
      Outcome(ReadText(album,
                       "<Movie AppName=\"LMF\"><Slides><Slide><Image FileName=\"a.jpg\"/>"
                       "<Transition Name=\"\xCF\xF2\xD7\xF3\xB8\xB2\xB8\xC7\" Duration=\"100\"/>"
                       "</Slide></Slides></Movie>")),
      kLoaded);
  ASSERT_EQ(album.SlideCount(), 1);
  EXPECT_EQ(album.SlideAt(0).transitionId, kCoverLeft);
  EXPECT_EQ(album.SlideAt(0).transitionDuration, 1);
}

TEST_F(ProjectFileTest, NewFileHasTheRightsOfANewFileAndAReplacedOneKeepsItsOwn) {
  Album album;
  // The mask belongs to the whole process, so it is put back right after the save, before an
  // assertion can leave the test. With 022 a new file gets 0666 less the write bits of group and
  // others, which is 0644.
  const mode_t previousMask = ::umask(022);
  const base::Status created = WriteProject(album, File("new.lmf"));
  ::umask(previousMask);
  ASSERT_TRUE(created.Ok()) << created.GetError().message;
  EXPECT_EQ(fs::status(File("new.lmf")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);

  // Narrower than what the mask would give, so the check shows that the second save takes over the
  // old file's rights.
  fs::permissions(File("new.lmf"), fs::perms::owner_read | fs::perms::owner_write);
  album.MutableSettings().frameRate = 7;
  ASSERT_TRUE(WriteProject(album, File("new.lmf")).Ok());
  EXPECT_EQ(fs::status(File("new.lmf")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ReadBytes(File("new.lmf")).find("FrameRate=\"7\""), std::string::npos);
  EXPECT_EQ(FolderEntries(folder_.Path()), std::set<std::string>{"new.lmf"});
}

TEST_F(ProjectFileTest, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
  fs::create_directory(File("real"));
  WriteBytes(File("real") / "album.lmf", "old");
  // The link's target is relative and counts from the folder that holds the link, not from the
  // working directory.
  fs::create_symlink(fs::path("real") / "album.lmf", File("link.lmf"));
  Album album;
  ASSERT_TRUE(WriteProject(album, File("link.lmf")).Ok());
  // A save that renamed its new file onto the given path would turn the link into an ordinary file
  // and leave the real one with its old text.
  EXPECT_TRUE(fs::is_symlink(File("link.lmf")));
  EXPECT_NE(ReadBytes(File("real") / "album.lmf").find("<Movie AppName"), std::string::npos);
  EXPECT_EQ(FolderEntries(File("real")), std::set<std::string>{"album.lmf"});
}

TEST_F(ProjectFileTest, SaveThatCannotStartChangesNothing) {
  fs::create_directory(File("folder.lmf"));
  WriteBytes(File("folder.lmf") / "inside", "kept");
  // One target has no parent folder, the other is itself a folder. The entry inside the latter
  // shows that it is neither replaced nor emptied.
  for (const fs::path& target : {File("nowhere") / "album.lmf", File("folder.lmf")}) {
    SCOPED_TRACE(target);
    Album album;
    album.SetModified(true);
    const base::Status saved = WriteProject(album, target);
    ASSERT_FALSE(saved.Ok());
    EXPECT_EQ(saved.GetError().kind, base::ErrorKind::kIo);
    EXPECT_NE(saved.GetError().message.find(target.string()), std::string::npos)
        << saved.GetError().message;
    // The work is still unsaved, so the flag must stay set after a failed save.
    EXPECT_TRUE(album.Modified());
    EXPECT_EQ(FolderEntries(folder_.Path()), std::set<std::string>{"folder.lmf"});
    EXPECT_EQ(FolderEntries(File("folder.lmf")), std::set<std::string>{"inside"});
  }
}

TEST_F(ProjectFileTest, SavesUnderTheLongestFileName) {
  // 251 letters and the extension make 255 bytes, the longest name common Linux file systems take.
  // A temporary name made by adding to the target's name would not fit.
  const std::string name = Repeat("n", 251) + ".lmf";
  Album album;
  ASSERT_TRUE(WriteProject(album, File(name)).Ok());
  EXPECT_EQ(FolderEntries(folder_.Path()), std::set<std::string>{name});
}

// Saves in a child process whose files may not grow past a few kilobytes, as on a full disk.
// With SIGXFSZ ignored the write fails with an error; with it at its default the child dies
// mid-write. Returns the child's wait status; a child that saved exits 1, one that failed 0.
int SaveWithTinyFileLimit(const fs::path& target, bool dieAtTheLimit) {
  const pid_t child = ::fork();
  // Limit and signal handling change in the child alone. It leaves through _exit, so it never
  // returns into googletest or destroys the fixture it shares by copy with the parent.
  if (child == 0) {
    constexpr rlim_t kLimit = 4096;
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, dieAtTheLimit ? SIG_DFL : SIG_IGN);
    Album album;
    // A hundred of these slides take far more than 4096 bytes, so the limit is hit during the
    // write.
    for (int i = 0; i < 100; ++i) album.AppendSlide(RichSlide());
    // Exit status 2 means that the save failed with some other kind of error than I/O.
    const base::Status saved = WriteProject(album, target);
    ::_exit(saved.Ok() ? 1 : saved.GetError().kind == base::ErrorKind::kIo ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(ProjectFileTest, FullDiskKeepsTheOldFileAndNoTemporaryFile) {
  Album small;
  ASSERT_TRUE(WriteProject(small, File("album.lmf")).Ok());
  const std::string old = ReadBytes(File("album.lmf"));

  const int status = SaveWithTinyFileLimit(File("album.lmf"), false);
  // The exit status has a meaning just for a child that ended by itself, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports an I/O error";
  // The old text is whole because the new one never went into the file under its own name.
  EXPECT_EQ(ReadBytes(File("album.lmf")), old);
  EXPECT_EQ(FolderEntries(folder_.Path()), std::set<std::string>{"album.lmf"});
}

TEST_F(ProjectFileTest, KilledSaveKeepsTheOldFile) {
  Album small;
  ASSERT_TRUE(WriteProject(small, File("album.lmf")).Ok());
  const std::string old = ReadBytes(File("album.lmf"));

  const int status = SaveWithTinyFileLimit(File("album.lmf"), true);
  // Proves that the child died in the middle of the write and not before or after it, which the
  // next checks depend on.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(ReadBytes(File("album.lmf")), old);

  // The dead save's temporary file stays, hidden; the next save goes ahead beside it.
  small.MutableSettings().frameRate = 5;
  ASSERT_TRUE(WriteProject(small, File("album.lmf")).Ok());
  EXPECT_NE(ReadBytes(File("album.lmf")).find("FrameRate=\"5\""), std::string::npos);
}

// A recovery file reads as the album it keeps, and names the project Save writes to and when it was
// written; an untitled album names none.
TEST_F(ProjectFileTest, RecoveryFilesKeepTheAlbumAndWhatTheyRecover) {
  Album album;
  FillSettings(album, true, false);
  album.AppendSlide(RichSlide());
  album.AppendSlide(BackslashSlide());
  // The first path holds characters the file must escape; the empty one stands for an album that
  // was never saved.
  for (const fs::path& project : {fs::path("/home/me/albums/a & \"b\".lmf"), fs::path()}) {
    SCOPED_TRACE(project);
    const std::string text = RecoveryText(album, {project, 1797000000});
    const base::Result<RecoveryInfo> info = ParseRecoveryInfo(text);
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info.Value().project, project);
    EXPECT_EQ(info.Value().savedAt, 1797000000);

    Album read;
    // A recovery file is a project file with extra facts, so the ordinary reader loads it. The
    // equal texts below show that those facts don't end up in the album.
    ASSERT_EQ(Outcome(ReadText(read, text)), kLoaded);
    EXPECT_EQ(ProjectText(read), ProjectText(album));
  }
}

TEST_F(ProjectFileTest, OnlyRecoveryFilesGiveRecoveryFacts) {
  // The valid file the broken ones are made from. If the writer spelled the time differently, the
  // replacements would change nothing, and the cases would then fail by parsing well.
  const std::string recovery = RecoveryText(Album{}, {"/a.lmf", 5});
  const struct {
    const char* name;
    std::string text;
  } kCases[] = {
      {"an ordinary project", ProjectText(Album{})},
      {"a time that is no number",
       std::regex_replace(recovery, std::regex("RecoveryTime=\"5\""), "RecoveryTime=\"5s\"")},
      {"a time before 1970",
       std::regex_replace(recovery, std::regex("RecoveryTime=\"5\""), "RecoveryTime=\"-5\"")},
      {"a cut file", recovery.substr(0, recovery.size() / 2)},
      {"another program's file", "<Movie RecoveryOf=\"\" RecoveryTime=\"5\"/>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseRecoveryInfo(c.text).Ok());
  }
  // A file that can't be read gives an error like one with the wrong contents.
  EXPECT_FALSE(ReadRecoveryInfo(File("absent.lmf")).Ok());
}

}  // namespace
}  // namespace lumiframe::doc

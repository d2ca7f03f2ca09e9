// Random answers to the window's questions, each noted in the action log.
#include "abuse/random_dialogs.h"

#include <algorithm>

namespace lumiframe::app::abuse {
namespace {

namespace fs = std::filesystem;

constexpr int kCancelPercent = 25;

std::string Said(bool yes) { return yes ? "Yes" : "No"; }

std::string Said(FileDialogs::Answer answer) {
  return answer == FileDialogs::Answer::kYes  ? "Yes"
         : answer == FileDialogs::Answer::kNo ? "No"
                                              : "Cancel";
}

std::string Said(const std::optional<fs::path>& path) {
  return path ? path->filename().string() : "Cancel";
}

// AskPhotos has no separate value for Cancel, so an empty list stands for it.
std::string Said(const std::vector<fs::path>& paths) {
  if (paths.empty()) return "Cancel";
  std::string names;
  for (const fs::path& path : paths) names += (names.empty() ? "" : " ") + path.filename().string();
  return names;
}

// The quality is logged as the number behind the enum value, so reordering the enum changes what
// old logs mean.
std::string Said(const std::optional<VideoRequest>& request) {
  if (!request) return "Cancel";
  const std::string size = request->size ? std::to_string(request->size->width) + "x" +
                                               std::to_string(request->size->height)
                                         : "the movie's size";
  return request->path.filename().string() + " at " + size + ", quality " +
         std::to_string(static_cast<int>(request->quality));
}

// The first line of a message is enough to tell which it was.
std::string FirstLine(const std::string& message) { return message.substr(0, message.find('\n')); }

}  // namespace

// The overload of Said is chosen by the answer's type, so a question with a new kind of answer
// needs its own overload. The answer is passed through unchanged, which lets callers log and
// return in one statement.
template <typename T>
T RandomDialogs::Noted(const char* question, T answer) {
  log_.Note(std::string(question) + ": " + Said(answer));
  return answer;
}

void RandomDialogs::NoteMessage(const char* kind, const std::string& message) {
  ++messages_;
  log_.Note(std::string(kind) + ": " + FirstLine(message));
}

// One draw from 1 to 100 decides: with cancelPercent 25, a draw of 1 to 25 cancels and 26 to 100
// answers.
bool RandomDialogs::Answers(int cancelPercent) {
  ++questions_;
  return !Chance(random_, cancelPercent);
}

std::optional<fs::path> RandomDialogs::PickOrCancel(const std::vector<fs::path>& files) {
  // Answers comes first so that the question is counted and the draw is made even when there is
  // nothing to pick from. An empty list then gives Cancel instead of reaching Pick, which needs at
  // least one item.
  if (!Answers(kCancelPercent) || files.empty()) return std::nullopt;
  return Pick(random_, files);
}

// Cancel is one of three equally likely answers here, so this counts the question itself and does
// not go through Answers.
FileDialogs::Answer RandomDialogs::AskToSaveChanges() {
  ++questions_;
  return Noted("save changes?",
               Pick(random_, std::vector{Answer::kYes, Answer::kNo, Answer::kCancel}));
}

// A few names, so later saves write over earlier ones and Open finds them.
std::optional<fs::path> RandomDialogs::AskSavePath(const fs::path&) {
  std::optional<fs::path> path;
  if (Answers(kCancelPercent)) {
    path = files_.folder / ("saved" + std::to_string(Between(random_, 1, 3)) + ".lmf");
    // Each name joins the projects once, however often it is chosen, so Open does not come to
    // favour it. It joins as soon as it is given, before the caller has saved anything.
    if (std::ranges::find(files_.projects, *path) == files_.projects.end()) {
      files_.projects.push_back(*path);
    }
  }
  return Noted("save as", path);
}

std::optional<fs::path> RandomDialogs::AskOpenPath(const fs::path&) {
  return Noted("open", PickOrCancel(files_.projects));
}

bool RandomDialogs::AskYesNo(const std::string& question) {
  // The temporary string behind c_str lives until the end of this statement, so Noted can still
  // read it.
  return Noted(FirstLine(question).c_str(), Answers(50));
}

void RandomDialogs::ShowError(const std::string& message) { NoteMessage("error", message); }

void RandomDialogs::ShowWarnings(const std::string& summary, const std::vector<std::string>&) {
  NoteMessage("warnings", summary);
}

void RandomDialogs::ShowInformation(const std::string& message) {
  NoteMessage("information", message);
}

std::vector<fs::path> RandomDialogs::AskPhotos(const fs::path&) {
  std::vector<fs::path> chosen;
  if (Answers(kCancelPercent)) {
    for (int count = Between(random_, 1, 6); count > 0; --count) {
      // Picks are independent, so one answer can hold the same photo twice. The photos must not be
      // empty, since Pick has no item to return then.
      chosen.push_back(Pick(random_, files_.photos));
    }
  }
  return Noted("add photos", chosen);
}

std::optional<fs::path> RandomDialogs::AskMoviePath(const fs::path&) {
  std::optional<fs::path> movie;
  // There is one fixed name, so a later publish in the same run is given the path of the earlier
  // one.
  if (Answers(kCancelPercent)) movie = files_.folder / "movie.swf";
  return Noted("publish to", movie);
}

// The movie's size or a small one: the run should cancel or finish them, not wait.
std::optional<VideoRequest> RandomDialogs::AskVideo(const fs::path&) {
  std::optional<VideoRequest> request;
  if (Answers(kCancelPercent)) {
    // The request must exist before its fields are set; until then the empty optional means
    // Cancel.
    request.emplace();
    request->path = files_.folder / (Chance(random_, 50) ? "video.mp4" : "video.webm");
    // When no size is drawn, the field stays unset, which the log reports as the movie's size.
    if (Chance(random_, 50)) request->size = publish::VideoSize{320, 240};
    request->quality =
        Pick(random_, std::vector{publish::VideoQuality::kFast, publish::VideoQuality::kGood,
                                  publish::VideoQuality::kBest});
  }
  return Noted("export video", request);
}

std::optional<fs::path> RandomDialogs::AskPhotoLocation(const fs::path&) {
  return Noted("locate photo", PickOrCancel(files_.photos));
}

std::optional<fs::path> RandomDialogs::AskSoundPath(const fs::path&) {
  return Noted("sound", PickOrCancel(files_.sounds));
}

// A quarter of the calls report failure, and they do so before this returns, so the caller's
// callback must be ready to run at once. It counts as a message, not a question.
void RandomDialogs::OpenInBrowser(const std::string& address, std::function<void()> failed) {
  NoteMessage("browser", address);
  if (Chance(random_, kCancelPercent)) failed();
}

}  // namespace lumiframe::app::abuse

// Random answers to the window's questions.
#include "abuse/random_dialogs.h"

#include <algorithm>

namespace lumiframe::app::abuse {
namespace {

namespace fs = std::filesystem;

constexpr int kCancelPercent = 25;

}  // namespace

bool RandomDialogs::Answers(int cancelPercent) {
  ++questions_;
  return !Chance(random_, cancelPercent);
}

std::optional<fs::path> RandomDialogs::PickOrCancel(const std::vector<fs::path>& files) {
  if (!Answers(kCancelPercent) || files.empty()) return std::nullopt;
  return Pick(random_, files);
}

FileDialogs::Answer RandomDialogs::AskToSaveChanges() {
  ++questions_;
  return Pick(random_, std::vector{Answer::kYes, Answer::kNo, Answer::kCancel});
}

// A few names, so later saves write over earlier ones and Open finds them.
std::optional<fs::path> RandomDialogs::AskSavePath(const fs::path&) {
  if (!Answers(kCancelPercent)) return std::nullopt;
  const fs::path path = files_.folder / ("saved" + std::to_string(Between(random_, 1, 3)) + ".lmf");
  if (std::ranges::find(files_.projects, path) == files_.projects.end()) {
    files_.projects.push_back(path);
  }
  return path;
}

std::optional<fs::path> RandomDialogs::AskOpenPath(const fs::path&) {
  return PickOrCancel(files_.projects);
}

void RandomDialogs::ShowError(const std::string&) { ++messages_; }

void RandomDialogs::ShowWarnings(const std::string&, const std::vector<std::string>&) {
  ++messages_;
}

void RandomDialogs::ShowInformation(const std::string&) { ++messages_; }

std::vector<fs::path> RandomDialogs::AskPhotos(const fs::path&) {
  std::vector<fs::path> chosen;
  if (!Answers(kCancelPercent)) return chosen;
  for (int count = Between(random_, 1, 6); count > 0; --count) {
    chosen.push_back(Pick(random_, files_.photos));
  }
  return chosen;
}

std::optional<fs::path> RandomDialogs::AskMoviePath(const fs::path&) {
  if (!Answers(kCancelPercent)) return std::nullopt;
  return files_.folder / "movie.swf";
}

// Small sizes and the quick quality mostly: the run should cancel or finish them, not wait.
std::optional<VideoRequest> RandomDialogs::AskVideo(const fs::path&) {
  if (!Answers(kCancelPercent)) return std::nullopt;
  VideoRequest request;
  request.path = files_.folder / (Chance(random_, 50) ? "video.mp4" : "video.webm");
  if (Chance(random_, 50)) request.size = publish::VideoSize{320, 240};
  request.quality =
      Pick(random_, std::vector{publish::VideoQuality::kFast, publish::VideoQuality::kGood,
                                publish::VideoQuality::kBest});
  return request;
}

std::optional<fs::path> RandomDialogs::AskPhotoLocation(const fs::path&) {
  return PickOrCancel(files_.photos);
}

std::optional<fs::path> RandomDialogs::AskSoundPath(const fs::path&) {
  return PickOrCancel(files_.sounds);
}

void RandomDialogs::OpenInBrowser(const std::string&, std::function<void()> failed) {
  ++messages_;
  if (Chance(random_, kCancelPercent)) failed();
}

}  // namespace lumiframe::app::abuse

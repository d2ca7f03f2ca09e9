// Dialogs: every question and message the main window puts to the user, so tests can answer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/file_commands.h"
#include "publish/video/export_video.h"

namespace lumiframe::app {

// Where to write a video, at which size (none keeps the movie's own) and in which quality.
struct VideoRequest {
  std::filesystem::path path;
  std::optional<publish::VideoSize> size;
  publish::VideoQuality quality = publish::VideoQuality::kGood;
};

// Said when no browser could show an address, which follows it on a line of its own.
inline constexpr char kNoBrowserMessage[] =
    "No web browser could be opened. Open this address in one yourself:\n";

class Dialogs : public FileDialogs {
 public:
  // The photos to add, in the order chosen, from a dialog opened in folder; empty when cancelled.
  virtual std::vector<std::filesystem::path> AskPhotos(const std::filesystem::path& folder) = 0;
  // Where to publish the movie; nothing when cancelled.
  virtual std::optional<std::filesystem::path> AskMoviePath(
      const std::filesystem::path& suggestion) = 0;
  // Where to export the video, always named .mp4 or .webm, its size and quality; nothing when
  // cancelled.
  virtual std::optional<VideoRequest> AskVideo(const std::filesystem::path& suggestion) = 0;
  virtual void ShowInformation(const std::string& message) = 0;
  // Where the missing photo is now; nothing when cancelled.
  virtual std::optional<std::filesystem::path> AskPhotoLocation(
      const std::filesystem::path& missing) = 0;
  // An MP3 file for narration or background music, from a dialog opened in folder; nothing when
  // cancelled.
  virtual std::optional<std::filesystem::path> AskSoundPath(
      const std::filesystem::path& folder) = 0;
  // Shows address in the user's browser; failed runs, perhaps after this returned, when no browser
  // could be opened.
  virtual void OpenInBrowser(const std::string& address, std::function<void()> failed) = 0;
};

}  // namespace lumiframe::app

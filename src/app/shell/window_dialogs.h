// WindowDialogs: the dialogs as message boxes and file dialogs over the main window.
#pragma once

#include <QObject>
#include <QWidget>

#include "app/shell/dialogs.h"

namespace lumiframe::app {

// Puts the program's questions and messages to the user as Qt boxes over one parent widget, behind
// the Dialogs interface. The file questions wait for the user and return an empty optional or list
// when dismissed, whereas opening the browser does not wait and reports a failure through a
// callback. In these filters ";;" separates the entries and a dialog starts on the first, so the
// entry for all formats has to stay in front.
inline constexpr char kPhotoFilter[] =
    "All Formats (*.jpg *.jpeg *.bmp *.png *.gif *.tif *.tiff *.heic *.heif *.avif *.webp *.jxl "
    "*.JPG *.JPEG *.BMP *.PNG *.GIF *.TIF *.TIFF *.HEIC *.HEIF *.AVIF *.WEBP *.JXL);;"
    "Bitmap Files (*.bmp *.BMP);;JPEG (*.jpg *.jpeg *.JPG *.JPEG);;GIF (*.gif *.GIF);;"
    "PNG (*.png *.PNG);;TIFF (*.tif *.tiff *.TIF *.TIFF);;HEIC (*.heic *.heif *.HEIC *.HEIF);;"
    "AVIF (*.avif *.AVIF);;WebP (*.webp *.WEBP);;JPEG XL (*.jxl *.JXL)";
inline constexpr char kProjectFilter[] = "Lumiframe Projects (*.lmf)";
inline constexpr char kMovieFilter[] = "Flash Movies (*.swf)";
inline constexpr char kSoundFilter[] = "Sound Files (*.mp3 *.MP3)";

class WindowDialogs final : public Dialogs {
 public:
  explicit WindowDialogs(QWidget* parent) : parent_(parent) {}
  // Disconnects the openers' handlers before openers_ destroys the processes, so ending one cannot
  // call a callback whose owner may be gone.
  ~WindowDialogs() override;

  Answer AskToSaveChanges() override;
  // False for No and also when the box is closed without an answer.
  bool AskYesNo(const std::string& question) override;
  std::optional<std::filesystem::path> AskSavePath(const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> AskOpenPath(const std::filesystem::path& folder) override;
  void ShowError(const std::string& message) override;
  std::vector<std::filesystem::path> AskPhotos(const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> AskMoviePath(
      const std::filesystem::path& suggestion) override;
  std::optional<VideoRequest> AskVideo(const std::filesystem::path& suggestion) override;
  void ShowInformation(const std::string& message) override;
  void ShowWarnings(const std::string& summary, const std::vector<std::string>& warnings) override;
  std::optional<std::filesystem::path> AskPhotoLocation(
      const std::filesystem::path& missing) override;
  std::optional<std::filesystem::path> AskSoundPath(const std::filesystem::path& folder) override;
  void OpenInBrowser(const std::string& address, std::function<void()> failed) override;

 private:
  // Asks whether to write over an existing file; true for Yes.
  bool ConfirmReplace(const std::filesystem::path& path);

  // Borrowed: it is not deleted here.
  QWidget* parent_;
  QObject openers_;  // parent of the browser openers still running
};

}  // namespace lumiframe::app

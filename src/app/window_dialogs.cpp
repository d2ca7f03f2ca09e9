// The main window's dialogs.
#include "app/window_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace lumiframe::app {
namespace {

// Asks and tells through modal Qt dialogs over the parent window, so a call returns only once its
// dialog is closed. The save questions share one helper and the single-file open questions
// another, and both turn a dismissed dialog into an empty optional that callers must test before
// using the path. Paths pass between Qt and the filesystem library as std::string.
constexpr char kTitle[] = "Lumiframe";

std::optional<std::filesystem::path> SaveDialog(QWidget* parent, const QString& title,
                                                const QString& filter, const QString& suffix,
                                                const QString& start) {
  QFileDialog dialog(parent, title, start, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Typing "trip" with the suffix "lmf" returns trip.lmf; a name that already has an extension is
  // left as typed.
  dialog.setDefaultSuffix(suffix);
  // Keeps Qt's question about replacing a file, so a returned path may name an existing file the
  // user agreed to overwrite.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // The list is tested as well as the result, because front() needs at least one entry.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> OpenDialog(QWidget* parent, const QString& filter) {
  const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace

FileDialogs::Answer WindowDialogs::AskToSaveChanges() {
  switch (QMessageBox::warning(parent_, kTitle, kSaveQuestion,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    // Closing the box without choosing lands here too, so it can't be taken for No.
    default:
      return Answer::kCancel;
  }
}

std::optional<std::filesystem::path> WindowDialogs::AskSavePath() {
  return SaveDialog(parent_, "Save As", kProjectFilter, "lmf", QString());
}

std::optional<std::filesystem::path> WindowDialogs::AskOpenPath() {
  return OpenDialog(parent_, kProjectFilter);
}

void WindowDialogs::ShowError(const std::string& message) {
  QMessageBox::critical(parent_, kTitle, QString::fromStdString(message));
}

std::vector<std::filesystem::path> WindowDialogs::AskPhotos() {
  const QStringList chosen =
      QFileDialog::getOpenFileNames(parent_, "Select Images", QString(), kPhotoFilter);
  std::vector<std::filesystem::path> photos;
  // After a cancel there is nothing to loop over, and the caller gets an empty vector.
  for (const QString& path : chosen) photos.emplace_back(path.toStdString());
  return photos;
}

std::optional<std::filesystem::path> WindowDialogs::AskMoviePath(
    const std::filesystem::path& suggestion) {
  // The suggestion serves as the starting path, so the dialog opens in its folder with its file
  // name filled in.
  return SaveDialog(parent_, "Publish", kMovieFilter, "swf",
                    QString::fromStdString(suggestion.string()));
}

void WindowDialogs::ShowInformation(const std::string& message) {
  QMessageBox::information(parent_, kTitle, QString::fromStdString(message));
}

std::optional<std::filesystem::path> WindowDialogs::AskSoundPath() {
  return OpenDialog(parent_, kSoundFilter);
}

}  // namespace lumiframe::app

// The main window's dialogs.
#include "app/shell/window_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>

namespace lumiframe::app {
namespace {

constexpr char kTitle[] = "Lumiframe";
constexpr char kMp4Filter[] = "MP4 video (*.mp4)";
constexpr char kWebmFilter[] = "WebM video (*.webm)";

struct VideoSizeChoice {
  const char* label;
  std::optional<publish::VideoSize> size;
};
constexpr VideoSizeChoice kVideoSizes[] = {
    {"Album size", std::nullopt},
    {"720p (1280 x 720)", publish::VideoSize{1280, 720}},
    {"1080p (1920 x 1080)", publish::VideoSize{1920, 1080}},
};

struct VideoQualityChoice {
  const char* label;
  publish::VideoQuality quality;
};
constexpr VideoQualityChoice kVideoQualities[] = {
    {"Fast", publish::VideoQuality::kFast},
    {"Good", publish::VideoQuality::kGood},
    {"Best", publish::VideoQuality::kBest},
};
constexpr int kDefaultQuality = 1;  // Good, as on the command line

// A save dialog adds suffix to a name typed without one and asks before replacing a file.
void SetUpSaving(QFileDialog& dialog, const QString& suffix) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
}

std::optional<std::filesystem::path> ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<std::filesystem::path> SaveDialog(QWidget* parent, const QString& title,
                                                const QString& filter, const QString& suffix,
                                                const QString& start) {
  QFileDialog dialog(parent, title, start, filter);
  SetUpSaving(dialog, suffix);
  return ChosenFile(dialog);
}

QString Folder(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string());
}

// The message can be selected and copied: it may hold a path or an address to use elsewhere.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const std::string& message) {
  QMessageBox box(icon, kTitle, QString::fromStdString(message), QMessageBox::Ok, parent);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.exec();
}

QString VideoSuffix(const QString& filter) { return filter == kWebmFilter ? "webm" : "mp4"; }

// A choice among the labels of `choices`, in a row of its own below the file type.
QComboBox* AddChoice(QFileDialog& dialog, const char* label, const auto& choices) {
  auto* box = new QComboBox(&dialog);
  for (const auto& choice : choices) box->addItem(choice.label);
  auto* text = new QLabel(label, &dialog);
  text->setBuddy(box);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0);
    grid->addWidget(box, row, 1);
  }
  return box;
}

std::optional<std::filesystem::path> OpenDialog(QWidget* parent, const QString& filter,
                                                const std::filesystem::path& folder) {
  const QString chosen = QFileDialog::getOpenFileName(parent, QString(), Folder(folder), filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace

// An opener still running when the window goes is stopped unheard: nobody is left to tell.
WindowDialogs::~WindowDialogs() {
  for (QProcess* opener : openers_.findChildren<QProcess*>()) opener->disconnect();
}

FileDialogs::Answer WindowDialogs::AskToSaveChanges() {
  switch (QMessageBox::warning(parent_, kTitle, kSaveQuestion,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

bool WindowDialogs::AskYesNo(const std::string& question) {
  return QMessageBox::question(parent_, kTitle, QString::fromStdString(question),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::filesystem::path> WindowDialogs::AskSavePath(
    const std::filesystem::path& folder) {
  return SaveDialog(parent_, "Save As", kProjectFilter, "lmf", Folder(folder));
}

std::optional<std::filesystem::path> WindowDialogs::AskOpenPath(
    const std::filesystem::path& folder) {
  return OpenDialog(parent_, kProjectFilter, folder);
}

void WindowDialogs::ShowError(const std::string& message) {
  ShowMessage(parent_, QMessageBox::Critical, message);
}

std::vector<std::filesystem::path> WindowDialogs::AskPhotos(const std::filesystem::path& folder) {
  const QStringList chosen =
      QFileDialog::getOpenFileNames(parent_, "Select Images", Folder(folder), kPhotoFilter);
  std::vector<std::filesystem::path> photos;
  for (const QString& path : chosen) photos.emplace_back(path.toStdString());
  return photos;
}

std::optional<std::filesystem::path> WindowDialogs::AskMoviePath(
    const std::filesystem::path& suggestion) {
  return SaveDialog(parent_, "Publish", kMovieFilter, "swf",
                    QString::fromStdString(suggestion.string()));
}

bool WindowDialogs::ConfirmReplace(const std::filesystem::path& path) {
  const QString question = QString::fromStdString(path.filename().string()) +
                           " already exists.\nDo you want to replace it?";
  return QMessageBox::question(parent_, kTitle, question) == QMessageBox::Yes;
}

std::optional<VideoRequest> WindowDialogs::AskVideo(const std::filesystem::path& suggestion) {
  QFileDialog dialog(parent_, "Export Video", QString::fromStdString(suggestion.string()),
                     QString(kMp4Filter) + ";;" + kWebmFilter);
  // Qt's own dialog, since the platform's could not show the size and quality choices.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  SetUpSaving(dialog, VideoSuffix(dialog.selectedNameFilter()));
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog,
      [&dialog](const QString& filter) { dialog.setDefaultSuffix(VideoSuffix(filter)); });
  const QComboBox* sizes = AddChoice(dialog, "Video si&ze:", kVideoSizes);
  QComboBox* qualities = AddChoice(dialog, "&Quality:", kVideoQualities);
  qualities->setCurrentIndex(kDefaultQuality);
  std::optional<std::filesystem::path> path = ChosenFile(dialog);
  if (!path) return std::nullopt;
  // A name with another extension still gets the chosen type's; the dialog asked about the name
  // as typed, so a video already there under the full name is asked about here.
  if (!publish::IsVideoName(*path)) {
    *path += "." + VideoSuffix(dialog.selectedNameFilter()).toStdString();
    std::error_code error;
    if (std::filesystem::exists(*path, error) && !ConfirmReplace(*path)) return std::nullopt;
  }
  return VideoRequest{*path, kVideoSizes[sizes->currentIndex()].size,
                      kVideoQualities[qualities->currentIndex()].quality};
}

void WindowDialogs::ShowInformation(const std::string& message) {
  ShowMessage(parent_, QMessageBox::Information, message);
}

// The first warnings are listed in the message; a longer list is whole in its details, so the box
// never grows taller than the screen.
void WindowDialogs::ShowWarnings(const std::string& summary,
                                 const std::vector<std::string>& warnings) {
  constexpr std::size_t kListed = 10;
  QString text = QString::fromStdString(summary) + "\n";
  QString all;
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const QString line = QString::fromStdString(warnings[i]);
    all += line + "\n";
    if (i < kListed) text += "\n" + line;
  }
  QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent_);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (warnings.size() > kListed) {
    box.setInformativeText(QString("And %1 more: see the details.").arg(warnings.size() - kListed));
    box.setDetailedText(all);
  }
  box.exec();
}

std::optional<std::filesystem::path> WindowDialogs::AskPhotoLocation(
    const std::filesystem::path& missing) {
  const QString title = "Locate " + QString::fromStdString(missing.filename().string());
  const QString chosen = QFileDialog::getOpenFileName(
      parent_, title, QString::fromStdString(missing.parent_path().string()), kPhotoFilter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> WindowDialogs::AskSoundPath(
    const std::filesystem::path& folder) {
  return OpenDialog(parent_, kSoundFilter, folder);
}

// Through xdg-open, as the desktop opens links: starting it is not enough, since it starts even
// where it finds no browser, and then says so only by its exit status.
void WindowDialogs::OpenInBrowser(const std::string& address, std::function<void()> failed) {
  auto* opener = new QProcess(&openers_);
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, failed](int code, QProcess::ExitStatus status) {
                     opener->deleteLater();
                     if (status != QProcess::NormalExit || code != 0) failed();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, failed](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     opener->deleteLater();
                     failed();
                   });
  opener->start("xdg-open", {QString::fromStdString(address)});
}

}  // namespace lumiframe::app

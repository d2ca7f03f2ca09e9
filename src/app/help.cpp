// Opening the user guide.
#include "app/help.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <system_error>

namespace lumiframe::app {

// Opens the help page with the desktop's handler, or shows an error box with its path when it is
// not a regular file or cannot be opened. The error_code form keeps a failed file check from
// throwing, so it counts as a missing page.
void ShowHelpTopics(QWidget* parent, const ProgramFiles& files) {
  const std::filesystem::path page = files.HelpPage();
  std::error_code error;
  const bool present = std::filesystem::is_regular_file(page, error);
  if (present && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)))) {
    return;
  }
  QMessageBox::critical(parent, "Lumiframe", kHelpMissingMessage + QString::fromStdString(page));
}

}  // namespace lumiframe::app

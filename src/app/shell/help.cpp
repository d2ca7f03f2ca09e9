// Opening the user guide.
#include "app/shell/help.h"

#include <QString>
#include <QUrl>
#include <string>
#include <system_error>

namespace lumiframe::app {

// Checks that the guide's page exists, then has the dialogs open its file URL in a browser.
void ShowHelpTopics(Dialogs& dialogs, const ProgramFiles& files) {
  const std::filesystem::path page = files.HelpPage();
  std::error_code error;
  // With an error code, a failed lookup counts as missing instead of throwing.
  if (!std::filesystem::is_regular_file(page, error)) {
    dialogs.ShowError(kHelpMissingMessage + page.string());
    return;
  }
  const std::string address =
      QUrl::fromLocalFile(QString::fromStdString(page.string())).toString().toStdString();
  // The callback keeps its own copy of address, as it may run after this returns.
  dialogs.OpenInBrowser(address,
                        [&dialogs, address] { dialogs.ShowError(kNoBrowserMessage + address); });
}

}  // namespace lumiframe::app

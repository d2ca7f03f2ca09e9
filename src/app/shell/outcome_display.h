// ShowOutcome: how a command the user gave ended, told the one way the window tells it.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "app/commands/file_commands.h"
#include "base/report.h"

class QStatusBar;

namespace lumiframe::app {

struct OutcomeTexts {
  std::string failed{};  // put before a failure's reason, such as "Could not publish show.swf: "
  QString done{};        // the status bar's text when it went through; nothing is said when empty
  std::string warningsSummary{};  // above the warnings; when empty, done + ", with these warnings:"
};

// A failure (but the user's cancel) in an error message; else the status bar says done, with the
// warnings counted, and one message lists the warnings, if any. Without a status bar only the
// messages are shown.
void ShowOutcome(FileDialogs& dialogs, QStatusBar* status, const std::vector<std::string>& warnings,
                 const base::Error* failure, const OutcomeTexts& texts);

template <typename T>
void ShowOutcome(FileDialogs& dialogs, QStatusBar* status, const base::Report<T>& report,
                 const OutcomeTexts& texts) {
  ShowOutcome(dialogs, status, report.warnings, report.result ? nullptr : &report.result.GetError(),
              texts);
}

// "Published show.swf", or "Published show.swf, with 2 warnings" when there were some.
QString WithWarningCount(const QString& done, std::size_t warnings);

}  // namespace lumiframe::app

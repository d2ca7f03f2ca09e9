// Telling how a command ended.
#include "app/shell/outcome_display.h"

#include <QStatusBar>

namespace lumiframe::app {
namespace {

// Failure and success part early here: a failure returns before anything else, so warnings
// gathered with it are not shown, while success writes the status bar first and then opens the
// warnings' box. The timeout is in milliseconds, so the text stays ten seconds at most.
constexpr int kStatusTimeout = 10000;

}  // namespace

void ShowOutcome(FileDialogs& dialogs, QStatusBar* status, const std::vector<std::string>& warnings,
                 const base::Error* failure, const OutcomeTexts& texts) {
  if (failure) {
    // A cancel arrives as a failure too, but the user asked for it, so it ends silently.
    if (failure->kind != base::ErrorKind::kCancelled)
      dialogs.ShowError(texts.failed + failure->message);
    return;
  }
  if (status && !texts.done.isEmpty()) {
    status->showMessage(WithWarningCount(texts.done, warnings.size()), kStatusTimeout);
  }
  if (warnings.empty()) return;
  dialogs.ShowWarnings(texts.warningsSummary.empty()
                           ? texts.done.toStdString() + ", with these warnings:"
                           : texts.warningsSummary,
                       warnings);
}

QString WithWarningCount(const QString& done, std::size_t warnings) {
  if (warnings == 0) return done;
  return QString("%1, with %2 warning%3").arg(done).arg(warnings).arg(warnings == 1 ? "" : "s");
}

}  // namespace lumiframe::app

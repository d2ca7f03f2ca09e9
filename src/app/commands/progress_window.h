// ProgressWindow: the small modal window that shows a long operation's message, bar and percentage.
#pragma once

#include <QDialog>
#include <QString>
#include <stop_token>

#include "base/progress_bar_state.h"

class QLabel;
class QProgressBar;
class QSettings;
class QShowEvent;

namespace lumiframe::app {

// Lives on the GUI thread; only WasCancelled and StopToken may be used from other threads. The
// title reads "<title> [<percent>%]". Cancelling (the Cancel button, Escape, closing the window)
// asks the stop at once, saves the position and hides the window. The position is kept in the
// settings group "ProgressWndSettings" and reused when it still lies on a screen.
class ProgressWindow final : public QDialog {
  Q_OBJECT

 public:
  // An empty title means "Progress". settings must outlive the window.
  ProgressWindow(QWidget* parent, QSettings& settings, const QString& title = {});
  // Finishes the window if that was not done yet.
  ~ProgressWindow() override;

  // The bar's range and the amount one Advance adds; the position stays where it is.
  void SetRange(int lower, int upper, int step);
  // Shown as it is, line breaks included.
  void ShowMessage(const QString& message);
  // Moves the bar; the title changes only when the percentage does.
  void MoveTo(int position);

  // Safe from any thread: the work checks the token between units of work.
  bool WasCancelled() const { return stop_.stop_requested(); }
  std::stop_token StopToken() const { return stop_.get_token(); }
  // Asks the stop, saves the position and hides the window; emits Cancelled once.
  void Cancel();
  // The operation is over: saves the position and hides the window.
  void Finish();

  // Escape and closing the window land here; both cancel.
  void reject() override;

 signals:
  void Cancelled();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTitle();
  void ShowBar();
  void Place();

  QSettings& settings_;
  QString title_;
  base::ProgressBarState state_;
  std::stop_source stop_;
  QLabel* message_;
  QProgressBar* bar_;
};

}  // namespace lumiframe::app

// A worker thread for the long operation, the GUI thread for its progress window.
#include "app/commands/run_with_progress.h"

#include <QEventLoop>
#include <QObject>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "app/commands/progress_window.h"
#include "base/progress_bar_state.h"

namespace lumiframe::app {
namespace {

// The Progress the worker holds. It counts on the worker's side, so MoveTo and Advance answer at
// once, and hands the latest state to the window on the GUI thread. Updates the window has not
// caught up with are merged, so a fast worker cannot flood the event queue.
class WorkerProgress final : public base::Progress {
 public:
  explicit WorkerProgress(ProgressWindow& window) : window_(window) {}

  void SetRange(int lower, int upper, int step) override {
    bar_.SetRange(lower, upper, step);
    Post([&](Pending& pending) { pending.range = Range{lower, upper, step}; });
  }

  void ShowMessage(std::string_view message) override {
    Post([&](Pending& pending) {
      pending.message = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    });
  }

  int MoveTo(int position) override {
    bar_.MoveTo(position);
    Post([](Pending&) {});
    return bar_.Position();
  }

  int Advance() override {
    bar_.Advance();
    Post([](Pending&) {});
    return bar_.Position();
  }

  std::stop_token StopToken() const override { return window_.StopToken(); }

 private:
  struct Range {
    int lower;
    int upper;
    int step;
  };
  // What the window has yet to show; position is always the worker's latest.
  struct Pending {
    std::optional<Range> range;
    std::optional<QString> message;
    int position = 0;
  };

  // Records a change and, unless a delivery is already on its way, queues one.
  template <typename Change>
  void Post(const Change& change) {
    {
      const std::lock_guard lock(mutex_);
      change(pending_);
      pending_.position = bar_.Position();
      if (std::exchange(deliveryQueued_, true)) return;
    }
    QMetaObject::invokeMethod(
        &receiver_, [this] { Deliver(); }, Qt::QueuedConnection);
  }

  // On the GUI thread.
  void Deliver() {
    Pending pending;
    {
      const std::lock_guard lock(mutex_);
      pending = std::exchange(pending_, Pending{});
      deliveryQueued_ = false;
    }
    if (pending.range)
      window_.SetRange(pending.range->lower, pending.range->upper, pending.range->step);
    if (pending.message) window_.ShowMessage(*pending.message);
    window_.MoveTo(pending.position);
  }

  ProgressWindow& window_;
  base::ProgressBarState bar_;  // the worker's own count
  std::mutex mutex_;
  Pending pending_;              // guarded by mutex_
  bool deliveryQueued_ = false;  // guarded by mutex_
  // Receives the deliveries on the GUI thread; any still queued are dropped with it.
  QObject receiver_;
};

}  // namespace

bool RunWithProgress(QWidget* parent, QSettings& settings, const QString& title,
                     const std::function<void(base::Progress&)>& work) {
  ProgressWindow window(parent, settings, title);
  WorkerProgress progress(window);
  QEventLoop loop;
  QObject::connect(&window, &ProgressWindow::Cancelled, &loop, &QEventLoop::quit);
  std::atomic<bool> finished = false;
  std::exception_ptr failure;

  window.show();
  std::thread worker([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    // Set before the quit is queued, so the GUI thread never waits for a quit already consumed.
    finished = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  if (!finished) loop.exec();
  if (!finished) {
    // Cancelled, or the application is quitting: the worker stops at its next check. Until then
    // the program keeps painting but takes no input, as the window that blocked it is gone.
    window.Cancel();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  worker.join();
  window.Finish();
  if (failure) std::rethrow_exception(failure);
  return window.WasCancelled();
}

}  // namespace lumiframe::app

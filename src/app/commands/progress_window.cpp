// The progress window: layout, title percentage, cancelling and the remembered position.
#include "app/commands/progress_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "app/settings/progress_window_settings.h"
#include "base/progress_title.h"

namespace lumiframe::app {
namespace {

constexpr QSize kInitialSize(390, 130);
constexpr int kMargin = 10;
constexpr int kMessageLines = 4;

// A stored position may name a monitor that is gone; the window must not open out of sight.
bool OnSomeScreen(QPoint point) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [point](const QScreen* screen) {
    return screen->availableGeometry().contains(point);
  });
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent, QSettings& settings, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings),
      title_(title.isEmpty() ? tr("Progress") : title),
      message_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
  // Application-modal: while the work runs nothing else of the program may be used.
  setWindowModality(Qt::ApplicationModal);
  setCursor(Qt::BusyCursor);

  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(false);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message_->setMinimumHeight(kMessageLines * message_->fontMetrics().lineSpacing());
  // A long line is clipped rather than widening the window.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar_->setTextVisible(false);
  auto* cancel = new QPushButton(tr(" Cancel "), this);
  cancel->setAutoDefault(false);  // Enter typed by habit must not cancel the work
  connect(cancel, &QPushButton::clicked, this, &ProgressWindow::Cancel);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  layout->addWidget(message_, 0, 0);
  layout->addWidget(bar_, 1, 0);
  layout->addWidget(cancel, 0, 1, Qt::AlignTop);
  setFixedSize(kInitialSize.expandedTo(layout->minimumSize()));

  ShowTitle();
  ShowBar();
}

ProgressWindow::~ProgressWindow() { Finish(); }

void ProgressWindow::SetRange(int lower, int upper, int step) {
  state_.SetRange(lower, upper, step);
  ShowBar();
}

void ProgressWindow::ShowMessage(const QString& message) { message_->setText(message); }

void ProgressWindow::MoveTo(int position) {
  if (state_.MoveTo(position)) ShowTitle();
  ShowBar();
}

void ProgressWindow::Cancel() {
  if (!stop_.request_stop()) return;  // asked already
  Finish();
  emit Cancelled();
  if (parentWidget() != nullptr) parentWidget()->window()->activateWindow();
}

void ProgressWindow::Finish() {
  if (!isVisible()) return;
  SaveProgressWindowSettings(settings_, {pos()});
  hide();
}

void ProgressWindow::reject() { Cancel(); }

void ProgressWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Place();
}

void ProgressWindow::ShowTitle() {
  setWindowTitle(
      QString::fromStdString(base::ProgressTitle(title_.toStdString(), state_.ShownPercent())));
}

// QProgressBar turns an empty range into a busy animation and ignores values outside its range;
// this bar stays empty then and stops at its ends, as a plain bar does.
void ProgressWindow::ShowBar() {
  if (state_.Lower() >= state_.Upper()) {
    bar_->setRange(0, 1);
    bar_->setValue(0);
    return;
  }
  bar_->setRange(state_.Lower(), state_.Upper());
  bar_->setValue(std::clamp(state_.Position(), state_.Lower(), state_.Upper()));
}

void ProgressWindow::Place() {
  const std::optional<QPoint> stored = LoadProgressWindowSettings(settings_).position;
  if (stored && OnSomeScreen(*stored)) {
    move(*stored);
    return;
  }
  const QRect over = parentWidget() != nullptr ? parentWidget()->window()->frameGeometry()
                                               : screen()->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(over.center());
  move(frame.topLeft());
}

}  // namespace lumiframe::app

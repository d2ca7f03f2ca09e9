// PendingTyping: a value still being typed in a field is stored before any command acts.
#pragma once

#include <QObject>
#include <QWidget>

class QLineEdit;

namespace lumiframe::app {

// Watches the program's input. When the user starts a command anywhere but in the field they are
// typing in (a click or a drop elsewhere, a shortcut, a key in an open menu, closing the window),
// the field is left and entered again first, so it stores its value exactly as leaving it by hand
// would, and the command then sees the value. Fields store through their own leave handlers, so
// every field, page editor and in-place editor is covered without a call in each command.
class PendingTyping : public QObject {
  Q_OBJECT

 public:
  // Watches the input of the whole application, for the fields inside `window`, for as long as
  // it lives.
  explicit PendingTyping(QWidget& window);
  ~PendingTyping() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* EditedField() const;
  // Stores the value being typed in the window now, if any.
  void Commit();

  QWidget& window_;
};

}  // namespace lumiframe::app

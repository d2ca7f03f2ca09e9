// CNumEdit: the in-place number editor over a duration box of the thumbnail list.
#pragma once

#include <QLineEdit>
#include <functional>

namespace lumiframe::app {

// Takes digits only. Enter or leaving it commits the number once (the empty text as 0; the rules
// of the edit clamp it) and the editor closes itself; Escape closes it without a change.
class CNumEdit : public QLineEdit {
  Q_OBJECT

 public:
  CNumEdit(QWidget* parent, int value, std::function<void(int)> commit);
  // Closes the editor without committing, for a list that is going away.
  void Discard() { committed_ = true; }
  // Wide enough for the longest number it takes, in its own font, with its frame and margins.
  QSize sizeHint() const override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Commit();

  std::function<void(int)> commit_;
  bool committed_ = false;
};

}  // namespace lumiframe::app

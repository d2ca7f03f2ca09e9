// CListBoxEx: a single-selection list whose rows the user edits in place, as the caption list does.
#pragma once

#include <QListWidget>
#include <cstddef>

namespace lumiframe::app {

// Every row is editable: F2 or a double-click opens a line editor over the row. Enter or leaving
// the editor replaces the row's text (its other data stays) and reports the row with RowEdited;
// Escape closes it without a change. The editor refuses input that would make its text longer
// than maxTextBytes bytes of UTF-8, so what the user sees is what a bounded text can hold.
class CListBoxEx : public QListWidget {
  Q_OBJECT

 public:
  explicit CListBoxEx(std::size_t maxTextBytes, QWidget* parent = nullptr);

 signals:
  void RowEdited(int row);
};

}  // namespace lumiframe::app

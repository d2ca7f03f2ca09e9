// AboutDialog: the program's name, version and where to find out more.
#pragma once

#include <QDialog>
#include <QString>

namespace lumiframe::app {

// "Lumiframe v0.1.0.0": the title and the four numbers of a dotted version, missing ones 0, or
// "<failed to retrieve version info>" when the version is not numbers.
QString AboutVersionText(const QString& title, const QString& version);

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // website and support may be empty; their rows are then left out.
  AboutDialog(QWidget* parent, const QString& website, const QString& support);
};

}  // namespace lumiframe::app

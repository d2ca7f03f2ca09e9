// AboutDialog: the program's name, version, maker and where to find out more, and the versions of
// the libraries it runs with, for a fault report.
#pragma once

#include <QDialog>
#include <QString>

#include "app/settings/about_settings.h"

namespace lumiframe::app {

inline constexpr char kCopyright[] = "Copyright © 2026 Quendrel";
// No licence has been granted to anyone yet; this line changes when one is.
inline constexpr char kLicence[] = "Proprietary software: all rights reserved.";

// "Lumiframe v0.1.0.0": the title and the four numbers of a dotted version, missing ones 0, or
// "<failed to retrieve version info>" when the version is not numbers.
QString AboutVersionText(const QString& title, const QString& version);

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // An empty website shows the project's home page; an empty support leaves its row out.
  AboutDialog(QWidget* parent, const AboutSettings& links);
};

}  // namespace lumiframe::app

// Where the About box points, kept in the settings' "About" group so a distributor can set it.
#pragma once

#include <QSettings>
#include <QString>

namespace lumiframe::app {

// Empty at first: the About box then shows the project's home page and no support row.
struct AboutSettings {
  QString website;
  QString support;  // an e-mail address

  friend bool operator==(const AboutSettings&, const AboutSettings&) = default;
};

// The program only reads these; they are written by whoever installs it.
AboutSettings LoadAboutSettings(const QSettings& settings);

}  // namespace lumiframe::app

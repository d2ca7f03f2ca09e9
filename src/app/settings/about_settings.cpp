// Reading where the About box points.
#include "app/settings/about_settings.h"

namespace lumiframe::app {

AboutSettings LoadAboutSettings(const QSettings& settings) {
  return {settings.value("About/Website").toString(), settings.value("About/Support").toString()};
}

}  // namespace lumiframe::app

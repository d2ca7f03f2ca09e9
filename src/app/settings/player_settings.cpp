// Reading where the player is fetched from.
#include "app/settings/player_settings.h"

namespace lumiframe::app {

PlayerSettings LoadPlayerSettings(const QSettings& settings) {
  PlayerSettings stored;
  stored.downloadUrl = settings.value("PlayerDownloadUrl", stored.downloadUrl).toString();
  return stored;
}

}  // namespace lumiframe::app

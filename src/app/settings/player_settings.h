// Where the user is sent to fetch the player, kept in the settings as "PlayerDownloadUrl".
#pragma once

#include <QSettings>
#include <QString>

#include "app/preview/player_check.h"

namespace lumiframe::app {

struct PlayerSettings {
  QString downloadUrl = kDefaultPlayerDownloadUrl;

  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

// The program only reads this; it is written by whoever installs the program.
PlayerSettings LoadPlayerSettings(const QSettings& settings);

}  // namespace lumiframe::app

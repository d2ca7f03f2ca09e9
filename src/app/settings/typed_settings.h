// Typed reads and writes of single settings values, shared by the settings groups.
#pragma once

#include <QSettings>
#include <QString>

namespace lumiframe::app {

// A value that is absent or not a whole number keeps the fallback.
int ReadInt(const QSettings& settings, const QString& key, int fallback);

// Flags are stored as 0 and 1; absent, or not a number, is the fallback.
bool ReadFlag(const QSettings& settings, const QString& key, bool fallback = false);
void WriteFlag(QSettings& settings, const QString& key, bool on);

}  // namespace lumiframe::app

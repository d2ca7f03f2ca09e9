// Typed reads and writes of single settings values.
#include "app/settings/typed_settings.h"

namespace lumiframe::app {

// Converts single settings values, giving the fallback when the conversion fails; flags go through
// ReadInt.
int ReadInt(const QSettings& settings, const QString& key, int fallback) {
  bool ok = false;
  const int value = settings.value(key, fallback).toInt(&ok);
  return ok ? value : fallback;
}

bool ReadFlag(const QSettings& settings, const QString& key, bool fallback) {
  // Any number but 0 counts as on, so a stored 2 reads as true.
  return ReadInt(settings, key, fallback ? 1 : 0) != 0;
}

void WriteFlag(QSettings& settings, const QString& key, bool on) {
  settings.setValue(key, on ? 1 : 0);
}

}  // namespace lumiframe::app

// The style new captions take, kept in the settings' "DefaultFont" group.
#pragma once

#include <QSettings>

#include "doc/slide.h"

namespace lumiframe::app {

// The style of a program that has never stored one: Verdana at 20 pixels in black, no shadow.
doc::Caption DefaultCaptionStyle();

// The stored face, size, colours and styles over the defaults; no text, at the top-left.
doc::Caption LoadCaptionStyle(QSettings& settings);
// Keeps the style of a caption; its text and position are not stored.
void SaveCaptionStyle(QSettings& settings, const doc::Caption& style);
// Stores the default face, size and colour when no face is stored yet, as a first start does.
void SaveFirstRunCaptionStyle(QSettings& settings);

}  // namespace lumiframe::app

// Reading and saving the default caption style.
#include "app/settings/caption_settings.h"

#include "app/settings/typed_settings.h"

namespace lumiframe::app {
namespace {

// Moves a caption style between doc::Caption and one settings group. Loading starts from
// DefaultCaptionStyle and replaces each field whose stored value is usable, so a partly filled
// group still gives a whole style. Saving writes the same keys, with colours as plain numbers and
// flags through WriteFlag.
constexpr char kGroup[] = "DefaultFont";
constexpr char kNameKey[] = "Name";
constexpr char kSizeKey[] = "Size";
constexpr char kColourKey[] = "Color";
constexpr char kBoldKey[] = "Bold";
constexpr char kItalicKey[] = "Italic";
constexpr char kShadowKey[] = "Shadow";
constexpr char kShadowColourKey[] = "ShadowColor";

vocabulary::Colour ReadColour(const QSettings& settings, const char* key,
                              vocabulary::Colour fallback) {
  bool ok = false;
  // An absent key yields the fallback's own number; ok turns false only for a stored value that
  // does not convert, such as "red", and the fallback is then used whole.
  const uint value = settings.value(key, fallback.value).toUInt(&ok);
  return ok ? vocabulary::Colour{value} : fallback;
}

}  // namespace

doc::Caption DefaultCaptionStyle() {
  doc::Caption style;
  style.fontName = "Verdana";
  style.size = 20;
  return style;
}

doc::Caption LoadCaptionStyle(QSettings& settings) {
  doc::Caption style = DefaultCaptionStyle();
  // The keys below are relative to this group, also inside ReadInt, ReadFlag and ReadColour, so
  // every read must come before endGroup.
  settings.beginGroup(kGroup);
  const QString name = settings.value(kNameKey).toString();
  // An empty name counts as none stored and leaves the default face.
  if (!name.isEmpty()) style.fontName = name.toStdString();
  style.size = ReadInt(settings, kSizeKey, style.size);
  style.colour = ReadColour(settings, kColourKey, style.colour);
  style.bold = ReadFlag(settings, kBoldKey, style.bold);
  style.italic = ReadFlag(settings, kItalicKey, style.italic);
  style.shadow = ReadFlag(settings, kShadowKey, style.shadow);
  style.shadowColour = ReadColour(settings, kShadowColourKey, style.shadowColour);
  settings.endGroup();
  return style;
}

void SaveCaptionStyle(QSettings& settings, const doc::Caption& style) {
  settings.beginGroup(kGroup);
  settings.setValue(kNameKey, QString::fromStdString(style.fontName.Str()));
  settings.setValue(kSizeKey, style.size);
  settings.setValue(kColourKey, style.colour.value);
  WriteFlag(settings, kBoldKey, style.bold);
  WriteFlag(settings, kItalicKey, style.italic);
  WriteFlag(settings, kShadowKey, style.shadow);
  settings.setValue(kShadowColourKey, style.shadowColour.value);
  settings.endGroup();
}

void SaveFirstRunCaptionStyle(QSettings& settings) {
  const doc::Caption style = DefaultCaptionStyle();
  settings.beginGroup(kGroup);
  // The face alone decides: once one is stored, size and colour are left as they are. Bold, italic
  // and the shadow are not written here, and LoadCaptionStyle takes the defaults for them while
  // they are absent.
  if (settings.value(kNameKey).toString().isEmpty()) {
    settings.setValue(kNameKey, QString::fromStdString(style.fontName.Str()));
    settings.setValue(kSizeKey, style.size);
    settings.setValue(kColourKey, style.colour.value);
  }
  settings.endGroup();
}

}  // namespace lumiframe::app

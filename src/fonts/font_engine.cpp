// FontEngine: finds installed faces with fontconfig and opens them with FreeType at a 1024 em.
#include "fonts/font_engine.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "fonts/freetype_face.h"

namespace lumiframe::fonts {
namespace {

using base::ErrorKind;
using base::MakeError;

// The weight a bold request asks for, 800 on the OpenType scale: fontconfig picks the closest
// weight the family has.
constexpr int kBoldOpenTypeWeight = 800;
constexpr int kRegularOpenTypeWeight = 400;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

FcConfig* AsConfig(void* config) { return static_cast<FcConfig*>(config); }

PatternPtr RequestPattern(const FontRequest& request) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  if (!request.faceName.empty()) {
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.faceName.c_str()));
  }
  const int weight = request.bold ? kBoldOpenTypeWeight : kRegularOpenTypeWeight;
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

std::string StringOf(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int IntegerOf(const FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// The styles the found face lacks are drawn by emboldening or slanting it, as the Windows font
// mapper does. The face's own weight and slant come from the file: the match carries the styles
// the configuration may already have marked for synthesis.
FaceMatch MatchOf(const FcPattern* found, const FontRequest& request) {
  FaceMatch match;
  match.file = StringOf(found, FC_FILE);
  match.index = IntegerOf(found, FC_INDEX, 0);
  match.family = StringOf(found, FC_FAMILY);
  int faces = 0;
  PatternPtr face(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(match.file.c_str()),
                                  static_cast<unsigned>(match.index), nullptr, &faces));
  const FcPattern* styles = face ? face.get() : found;
  match.emboldened =
      request.bold && IntegerOf(styles, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
  match.slanted = request.italic && IntegerOf(styles, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
  return match;
}

// The FDB converter reads TrueType and CFF outlines; FreeType opens other outline formats (Type 1,
// for one) whose glyphs it cannot take.
bool IsConvertible(const FcPattern* font) {
  const std::string format = StringOf(font, FC_FONTFORMAT);
  return format == "TrueType" || format == "CFF";
}

// A name starting with '@' is the vertical-writing twin of a CJK face, which a caption cannot use.
bool IsCaptionFamily(const std::string& family) { return !family.empty() && family[0] != '@'; }

}  // namespace

void FontEngine::ConfigDeleter::operator()(void* config) const {
  FcConfigDestroy(AsConfig(config));
}

FontEngine::FontEngine(std::shared_ptr<FreeTypeLibrary> library,
                       std::unique_ptr<void, ConfigDeleter> config)
    : library_(std::move(library)), config_(std::move(config)) {}

FontEngine::FontEngine(FontEngine&&) noexcept = default;
FontEngine& FontEngine::operator=(FontEngine&&) noexcept = default;
FontEngine::~FontEngine() = default;

base::Result<FontEngine> FontEngine::Create() {
  std::unique_ptr<void, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) return MakeError(ErrorKind::kIo, "the fontconfig configuration could not be loaded");
  auto library = FreeTypeLibrary::Create();
  if (!library) return library.GetError();
  return FontEngine(std::move(library).Value(), std::move(config));
}

base::Result<FaceMatch> FontEngine::Match(const FontRequest& request) const {
  PatternPtr pattern = RequestPattern(request);
  if (!pattern) return MakeError(ErrorKind::kIo, "out of memory looking for a font");
  FcConfig* config = AsConfig(config_.get());
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(config, pattern.get(), &result));
  if (!found || StringOf(found.get(), FC_FILE).empty()) {
    return MakeError(ErrorKind::kUnsupported,
                     "no installed font can stand for \"" + request.faceName + "\"");
  }
  return MatchOf(found.get(), request);
}

base::Result<std::unique_ptr<FontFace>> FontEngine::OpenFace(const FontRequest& request) const {
  auto match = Match(request);
  if (!match) return match.GetError();
  return OpenFreeTypeFace(library_, match.Value());
}

std::vector<std::string> FontEngine::FamilyNames() const {
  PatternPtr outlines(FcPatternCreate());
  if (!outlines) return {};
  FcPatternAddBool(outlines.get(), FC_OUTLINE, FcTrue);
  std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr), &FcObjectSetDestroy);
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
      FcFontList(AsConfig(config_.get()), outlines.get(), objects.get()), &FcFontSetDestroy);
  if (!fonts) return {};
  std::vector<std::string> families;
  for (int i = 0; i < fonts->nfont; ++i) {
    if (!IsConvertible(fonts->fonts[i])) continue;
    std::string family = StringOf(fonts->fonts[i], FC_FAMILY);
    if (IsCaptionFamily(family)) families.push_back(std::move(family));
  }
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace lumiframe::fonts

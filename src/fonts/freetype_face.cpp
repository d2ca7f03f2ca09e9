// FreeTypeLibrary and OpenFreeTypeFace: FreeType's library and faces behind RAII owners.
#include "fonts/freetype_face.h"

#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "fonts/freetype_outline.h"

namespace lumiframe::fonts {
namespace {

using base::ErrorKind;
using base::MakeError;

// A synthesised bold widens every stem by a 24th of the em, as FreeType's own emboldening does.
constexpr FT_Pos kEmboldenStrength = kEmUnits * 64 / 24;  // 26.6
// A synthesised italic leans by about 12 degrees: x grows by 0.2126 of y.
constexpr FT_Fixed kObliqueShear = 0x0366A;

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Outlines and advances arrive already scaled by the size set in OpenFreeTypeFace, while metrics
// and kerning are read in design units and go through ToEm. A synthesised bold changes outlines
// and advances; a synthesised slant changes outlines alone.
class FreeTypeFace final : public FontFace {
 public:
  FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FacePtr face, const FaceMatch& match)
      : library_(std::move(library)),
        face_(std::move(face)),
        emboldened_(match.emboldened),
        slanted_(match.slanted) {}

  std::optional<GlyphOutline> Outline(char32_t character) const override {
    // An unmapped character yields glyph 0, the font's replacement glyph, so it still loads and
    // draws.
    const FT_UInt glyph = FT_Get_Char_Index(face_.get(), character);
    // Ignoring embedded bitmaps keeps the slot in outline format, and skipping hinting keeps the
    // points off the pixel grid.
    if (FT_Load_Glyph(face_.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
      return std::nullopt;
    }
    // The slot belongs to the face and the next load overwrites it, so the outline is altered in
    // place and converted before returning.
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
    if (emboldened_ &&
        FT_Outline_EmboldenXY(&slot->outline, kEmboldenStrength, kEmboldenStrength) != 0) {
      return std::nullopt;
    }
    // The shear follows the emboldening, so stems are widened upright and then lean. The baseline
    // stays put: a point at y = 700 moves about 149 units right.
    if (slanted_) {
      const FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    return ConvertOutline(slot->outline);
  }

  int Advance(char32_t character) const override {
    const FT_UInt glyph = FT_Get_Char_Index(face_.get(), character);
    FT_Fixed advance = 0;  // 16.16 at the face's size
    if (FT_Get_Advance(face_.get(), glyph, FT_LOAD_NO_HINTING, &advance) != 0) return 0;
    // Shifting by 10 turns 26.6 into 16.16. The strength of 2730 is about 42.7 units, so an
    // advance of 500 becomes 543 after rounding.
    if (emboldened_) advance += kEmboldenStrength << 10;
    return static_cast<int>((advance + 0x8000) >> 16);
  }

  FontMetrics Metrics() const override {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_.get(), FT_SFNT_OS2));
    const auto* hhea =
        static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_.get(), FT_SFNT_HHEA));
    // FreeType reports a missing OS/2 table either as null or as version 0xFFFF.
    if (os2 == nullptr || os2->version == 0xFFFF || hhea == nullptr) return DesignMetrics();
    // The Windows metrics: the clipping ascent and descent, and whatever line gap the
    // typographic metrics add beyond them.
    const int ascent = os2->usWinAscent;
    const int descent = os2->usWinDescent;
    // Descender is negative below the baseline, so subtracting it adds its depth. With 1900, -500
    // and a gap of 100 the height is 2500; clipping values of 1950 and 450 leave a leading of 100,
    // or 50 in a 2048-unit font.
    const int typographicHeight = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
    const int leading = std::max(0, typographicHeight - (ascent + descent));
    return {ToEm(ascent), ToEm(descent), ToEm(leading)};
  }

  int Kerning(char32_t first, char32_t second) const override {
    if (!FT_HAS_KERNING(face_.get())) return 0;
    const FT_UInt left = FT_Get_Char_Index(face_.get(), first);
    const FT_UInt right = FT_Get_Char_Index(face_.get(), second);
    if (left == 0 || right == 0) return 0;  // the replacement glyph is not kerned
    FT_Vector kerning{};
    // Unscaled kerning is in design units, as ToEm expects; the default mode would return scaled
    // 26.6 values.
    if (FT_Get_Kerning(face_.get(), left, right, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return ToEm(static_cast<int>(kerning.x));
  }

 private:
  // Design units to the 1024-unit em.
  int ToEm(int designUnits) const {
    // The division relies on OpenFreeTypeFace refusing faces whose units_per_EM is 0. Halves round
    // away from zero: 1229 of 2048 gives 614.5, hence 615.
    return static_cast<int>(
        std::lround(static_cast<double>(designUnits) * kEmUnits / face_->units_per_EM));
  }

  // Faces without the Windows tables (Type 1, for instance).
  FontMetrics DesignMetrics() const {
    const int ascent = face_->ascender;
    const int descent = -face_->descender;
    const int leading = std::max(0, face_->height - (ascent + descent));
    return {ToEm(ascent), ToEm(descent), ToEm(leading)};
  }

  // Keep this declared before face_: members are destroyed in reverse order, and FT_Done_Face
  // needs a living library.
  std::shared_ptr<FreeTypeLibrary> library_;  // outlives the face
  FacePtr face_;
  bool emboldened_;
  bool slanted_;
};

}  // namespace

base::Result<std::shared_ptr<FreeTypeLibrary>> FreeTypeLibrary::Create() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    return MakeError(ErrorKind::kIo, "the FreeType font engine could not start");
  }
  return std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(library));
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

base::Result<std::unique_ptr<FontFace>> OpenFreeTypeFace(std::shared_ptr<FreeTypeLibrary> library,
                                                         const FaceMatch& match) {
  FT_Face raw = nullptr;
  if (FT_New_Face(library->Get(), match.file.c_str(), match.index, &raw) != 0) {
    return MakeError(ErrorKind::kIo, "cannot open the font file " + match.file.string());
  }
  // Owned from here on, so the error returns below close the face.
  FacePtr face(raw);
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    return MakeError(ErrorKind::kUnsupported,
                     "the font file " + match.file.string() + " holds no outline font");
  }
  // A width of 0 means the same as the height. At 1024 pixels per em, one pixel equals one em
  // unit.
  if (FT_Set_Pixel_Sizes(face.get(), 0, kEmUnits) != 0) {
    return MakeError(ErrorKind::kUnsupported,
                     "the font file " + match.file.string() + " cannot be scaled to its em");
  }
  return std::unique_ptr<FontFace>(
      std::make_unique<FreeTypeFace>(std::move(library), std::move(face), match));
}

}  // namespace lumiframe::fonts

// FreeTypeLibrary and OpenFreeTypeFace: FreeType's library and faces behind RAII owners.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "base/result.h"
#include "fonts/font_engine.h"
#include "fonts/font_face.h"

namespace lumiframe::fonts {

// Owns an FT_Library. Faces share it, so it lives until the last face is closed.
class FreeTypeLibrary {
 public:
  static base::Result<std::shared_ptr<FreeTypeLibrary>> Create();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_Library Get() const { return library_; }

 private:
  explicit FreeTypeLibrary(FT_Library library) : library_(library) {}
  FT_Library library_;
};

// Opens the matched face at an em of 1024 units, unhinted, emboldening or slanting its outlines
// as the match says.
base::Result<std::unique_ptr<FontFace>> OpenFreeTypeFace(std::shared_ptr<FreeTypeLibrary> library,
                                                         const FaceMatch& match);

}  // namespace lumiframe::fonts

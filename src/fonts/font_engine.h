// FontEngine: finds installed faces with fontconfig and opens them with FreeType at a 1024 em.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "fonts/font_face.h"

namespace lumiframe::fonts {

class FreeTypeLibrary;

// The installed face that stands for a request, and the styles it lacks and gets drawn
// emboldened or slanted instead.
struct FaceMatch {
  std::filesystem::path file;
  int index = 0;       // face within a collection file
  std::string family;  // the family actually found, which may differ from the one asked for
  bool emboldened = false;
  bool slanted = false;
};

class FontEngine {
 public:
  // Loads the fontconfig configuration and starts FreeType.
  static base::Result<FontEngine> Create();

  FontEngine(FontEngine&&) noexcept;
  FontEngine& operator=(FontEngine&&) noexcept;
  ~FontEngine();

  // The closest installed outline face: the named family when installed, otherwise the one
  // fontconfig substitutes (an empty name gives the default sans-serif face).
  base::Result<FaceMatch> Match(const FontRequest& request) const;

  // The matched face, ready for outlines at an em of 1024 units.
  base::Result<std::unique_ptr<FontFace>> OpenFace(const FontRequest& request) const;

  // The families of the installed TrueType and CFF outline fonts (the ones the converter takes),
  // sorted, each once, without the vertical-writing families whose names begin with '@'.
  std::vector<std::string> FamilyNames() const;

 private:
  struct ConfigDeleter {
    void operator()(void* config) const;
  };
  FontEngine(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<void, ConfigDeleter> config);

  std::shared_ptr<FreeTypeLibrary> library_;
  std::unique_ptr<void, ConfigDeleter> config_;  // an FcConfig
};

}  // namespace lumiframe::fonts

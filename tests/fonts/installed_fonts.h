// InstalledFont (test only): the installed fonts the tests rely on and the packages that hold them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fonts/font_engine.h"

namespace lumiframe::fonts::test {

struct InstalledFont {
  const char* request;  // the face name a caption asks for
  const char* family;   // the family fontconfig must find for it
  const char* package;  // the Debian package scripts/setup.sh installs it from
};

inline void PrintTo(const InstalledFont& font, std::ostream* os) { *os << font.request; }

inline constexpr InstalledFont kDejaVuSans{"DejaVu Sans", "DejaVu Sans", "fonts-dejavu-core"};
inline constexpr InstalledFont kArial{"Arial", "Liberation Sans", "fonts-liberation2"};
inline constexpr InstalledFont kTimesNewRoman{"Times New Roman", "Liberation Serif",
                                              "fonts-liberation2"};
inline constexpr InstalledFont kWenQuanYi{"WenQuanYi Micro Hei", "WenQuanYi Micro Hei",
                                          "fonts-wqy-microhei"};
// Its outlines are cubic (CFF), and it has no italic.
inline constexpr InstalledFont kCantarell{"Cantarell", "Cantarell", "fonts-cantarell"};

// Fails with a message naming the package to install when fontconfig finds another family.
inline testing::AssertionResult IsInstalled(const FontEngine& engine, const InstalledFont& font) {
  const auto match = engine.Match({font.request});
  if (match && match.Value().family == font.family) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "fontconfig found " << (match ? "\"" + match.Value().family + "\"" : "no font")
         << " for \"" << font.request << "\", not \"" << font.family
         << "\": install the Debian package " << font.package << " (scripts/setup.sh does)";
}

// One engine for a test program: loading fontconfig's configuration takes a while.
inline const FontEngine& SharedEngine() {
  static const FontEngine engine = [] {
    auto created = FontEngine::Create();
    if (!created) ADD_FAILURE() << created.GetError().message;
    return std::move(created).Value();
  }();
  return engine;
}

}  // namespace lumiframe::fonts::test

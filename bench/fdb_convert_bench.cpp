// Benchmark: converting a font to an FDB file for a caption text of 255 distinct characters,
// for a TrueType Latin face, a CFF (cubic) face and a Chinese face; also the one-off cost of
// loading the font configuration and opening the face.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fonts/fdb_font_converter.h"
#include "fonts/font_engine.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::fonts::FdbFontConverter;
using lumiframe::fonts::FontEngine;
using lumiframe::fonts::FontRequest;

constexpr int kCharacters = 255;
constexpr int kRepeats = 5;

// Encodes one character in one, two or three bytes, so it holds only for characters below U+10000.
// For example U+4E00 gives E4 B8 80: the top 4 bits, then two groups of 6.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// 255 distinct characters from `first` on, skipping the controls between ASCII and Latin-1.
std::string CaptionFrom(char32_t first) {
  std::string text;
  int count = 0;
  for (char32_t c = first; count < kCharacters; ++c) {
    // Skipped characters don't count towards the 255. From '!' the text takes the 94 characters up
    // to '~', then 161 more from U+00A0 to U+0140; from U+4E00 nothing is skipped and it ends at
    // U+4EFE.
    if (c >= 0x7F && c < 0xA0) continue;
    text += Utf8(c);
    ++count;
  }
  return text;
}

// The fastest of kRepeats runs, in milliseconds. The start value only has to be larger than any
// real run.
template <typename F>
double BestMilliseconds(F run) {
  double best = 1e12;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void Convert(const FontEngine& engine, const char* label, const FontRequest& request,
             const std::string& caption, const fs::path& out) {
  // Used only for the printed line: fontconfig may substitute another family for the one
  // requested, and the figures belong to the font that was really opened.
  const auto match = engine.Match(request);
  std::unique_ptr<lumiframe::fonts::FontFace> face;
  // Each run opens the face anew and, from the second on, also destroys the one before it within
  // the timed call. The last face stays open for the conversions below.
  const double openMs =
      BestMilliseconds([&] { face = std::move(engine.OpenFace(request)).Value(); });
  std::size_t bytes = 0;
  const double convertMs = BestMilliseconds([&] {
    // A new converter in every run, so each one starts without the characters added by the run
    // before. The opened face is shared, so opening it isn't counted here.
    FdbFontConverter converter(*face, request);
    converter.AddText(caption);
    if (!converter.WriteFdb(out).Ok()) std::fprintf(stderr, "cannot write %s\n", out.c_str());
    bytes = fs::file_size(out);
  });
  std::printf("%-28s %-22s open %7.2f ms   convert+write %8.2f ms   file %7zu bytes\n", label,
              match ? match.Value().family.c_str() : "?", openMs, convertMs, bytes);
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  auto result = FontEngine::Create();
  // Timed once instead of as the best of several, because this is the cost a program pays once at
  // its start. The clock stops before the result is checked.
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!result) {
    std::fprintf(stderr, "%s\n", result.GetError().message.c_str());
    return 1;
  }
  const FontEngine engine = std::move(result).Value();
  std::printf("font engine start (fontconfig configuration, FreeType): %.2f ms\n", took.count());
  std::printf("caption of %d distinct characters, best of %d runs:\n", kCharacters, kRepeats);

  // All six conversions write to this one path, each replacing the last, so a single remove at the
  // end is enough.
  const fs::path out = fs::temp_directory_path() / "lumiframe_bench_font.fdb";
  const std::string latin = CaptionFrom(U'!');
  Convert(engine, "Latin, TrueType", {"DejaVu Sans"}, latin, out);
  Convert(engine, "Latin, TrueType, bold+italic", {"Arial", true, true}, latin, out);
  Convert(engine, "Latin, CFF (cubic)", {"Cantarell"}, latin, out);
  // The two flags after the family are bold, then italic: here italic without bold.
  Convert(engine, "Latin, CFF, synthetic italic", {"Cantarell", false, true}, latin, out);
  Convert(engine, "Chinese, TrueType", {"WenQuanYi Micro Hei"}, CaptionFrom(U'\u4E00'), out);
  Convert(engine, "Chinese, synthetic bold", {"WenQuanYi Micro Hei", true}, CaptionFrom(U'\u4E00'),
          out);
  fs::remove(out);
  return 0;
}

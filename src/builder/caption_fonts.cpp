// CaptionFonts: the fonts a build embeds for its captions, each converted to an FDB file and
// loaded.
#include "builder/caption_fonts.h"

#include <string_view>
#include <system_error>

#include "builder/description_reading.h"
#include "fonts/fdb_font_converter.h"
#include "fonts/font_engine.h"
#include "xml/description_names.h"

namespace lumiframe::builder {
namespace {

// Far below any file system's name limit, with room for the styles and the extension.
constexpr std::size_t kMaxFaceNameBytesInFileName = 100;

// The parameter is unsigned so that bytes from 0x80 up, as in UTF-8 names, pass unchanged; as
// negative chars they would fall below 0x20 and be replaced.
bool UnsafeInFileName(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// Collect and Find both match through this, so a caption gets back the record its text was
// collected under.
bool SameFont(const fonts::FontRequest& a, const fonts::FontRequest& b) {
  return a.faceName == b.faceName && a.bold == b.bold && a.italic == b.italic;
}

// Each failure here is reported and gives null, so Load can go on with the next font.
std::shared_ptr<const swf::Font> MakeFont(const fonts::FontEngine& engine,
                                          const CaptionFont& record,
                                          const std::filesystem::path& path,
                                          const swf::Sinks& sinks) {
  auto face = engine.OpenFace(record.request);
  if (!face) {
    sinks.Error("no font for \"" + record.request.faceName + "\": " + face.GetError().message);
    return nullptr;
  }
  fonts::FdbFontConverter converter(*face.Value(), record.request);
  // Every text goes in before the file is written, since one FDB file serves all the captions set
  // in this font.
  for (const std::string& text : record.texts) converter.AddText(text);
  if (auto written = converter.WriteFdb(path); !written.Ok()) {
    sinks.Error("cannot write the font file " + path.string() + ": " + written.GetError().message);
    return nullptr;
  }
  return swf::LoadFdbFont(path, sinks);
}

}  // namespace

// The pointers lead into the slide's tree, which must outlive them. Collecting and placing both
// use this list, and its cap keeps PlaceCaptions' index inside captionSlots.
std::vector<const xml::XmlNode*> CaptionEntries(const xml::XmlNode& slide) {
  const xml::XmlNode* texts = slide.FindChild(xml::element::kTexts);
  if (!texts) return {};
  std::vector<const xml::XmlNode*> entries;
  for (const xml::XmlNode* entry : texts->Children()) {
    if (entries.size() == kMaxCaptionsPerSlide) break;
    entries.push_back(entry);
  }
  return entries;
}

fonts::FontRequest CaptionFontRequest(const xml::XmlNode& entry) {
  return {TextAttribute(entry, xml::attribute::kFontName),
          FlagAttribute(entry, xml::attribute::kBold),
          FlagAttribute(entry, xml::attribute::kItalic)};
}

std::string FdbFileName(const fonts::FontRequest& request) {
  std::string stem = request.faceName.substr(0, kMaxFaceNameBytesInFileName);
  for (char& c : stem) {
    if (UnsafeInFileName(static_cast<unsigned char>(c))) c = '_';
  }
  // Italic comes before bold: "Arial" in bold only gives "Arial_0_1.fdb".
  return stem + "_" + (request.italic ? "1" : "0") + "_" + (request.bold ? "1" : "0") + ".fdb";
}

void CaptionFonts::Collect(const fonts::FontRequest& request, std::string text) {
  for (CaptionFont& record : records_) {
    if (!SameFont(record.request, request)) continue;
    record.texts.push_back(std::move(text));
    return;
  }
  records_.push_back({request, {std::move(text)}, nullptr});
}

void CaptionFonts::Load(base::TemporaryDirectory* folder, const swf::Sinks& sinks) {
  // A movie without captions needs neither a folder nor a font engine.
  if (records_.empty()) return;
  if (!folder) {
    auto made = base::TemporaryDirectory::Create("lumiframe-fonts-");
    if (!made) {
      sinks.Error(made.GetError().message);
      return;
    }
    // Held as a member because the folder must last beyond this call, until Release.
    ownFolder_.emplace(std::move(made).Value());
    folder = &*ownFolder_;
  }
  auto engine = fonts::FontEngine::Create();
  if (!engine) {
    sinks.Error("no font engine for the captions: " + engine.GetError().message);
    return;
  }
  for (CaptionFont& record : records_) {
    const auto path = folder->Path() / FdbFileName(record.request);
    files_.push_back(path);  // listed first, so even a half-written file is deleted
    // A null font stays in its record; PlaceCaptions stops at the first caption that finds one.
    record.font = MakeFont(engine.Value(), record, path, sinks);
  }
}

std::shared_ptr<const swf::Font> CaptionFonts::Find(const fonts::FontRequest& request) const {
  for (const CaptionFont& record : records_) {
    if (SameFont(record.request, request)) return record.font;
  }
  return nullptr;
}

// A second call, such as the destructor's after ReleaseCaptionFonts, finds the lists empty and
// does nothing. Files are deleted one by one because the folder may be the caller's, which stays.
void CaptionFonts::Release() {
  for (const auto& path : files_) {
    std::error_code ignored;  // a file that will not go is left behind without a message
    std::filesystem::remove(path, ignored);
  }
  files_.clear();
  records_.clear();
  // Comes last, so the files are removed while the build's own folder still exists.
  ownFolder_.reset();
}

}  // namespace lumiframe::builder

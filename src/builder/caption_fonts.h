// CaptionFonts: the fonts a build embeds for its captions, each converted to an FDB file and
// loaded.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/temporary_directory.h"
#include "fonts/font_face.h"
#include "swf/font.h"
#include "swf/sinks.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// A slide shows at most this many captions; entries past them are neither converted nor placed.
inline constexpr std::size_t kMaxCaptionsPerSlide = 10;

// The first ten children of the slide's "Texts", whatever their names; none without "Texts".
std::vector<const xml::XmlNode*> CaptionEntries(const xml::XmlNode& slide);
// The entry's face name (case matters), bold and italic.
fonts::FontRequest CaptionFontRequest(const xml::XmlNode& entry);

// The FDB file's name, "<face>_<italic>_<bold>.fdb". The face name comes from the description,
// so characters that could leave the folder or confuse a file system become "_", and a very long
// name is cut, which keeps the file inside the build's folder whatever the description says.
std::string FdbFileName(const fonts::FontRequest& request);

struct CaptionFont {
  fonts::FontRequest request;
  std::vector<std::string> texts;         // every caption text set in this font, in order
  std::shared_ptr<const swf::Font> font;  // null until loaded, and when it could not be made
};

// One record per distinct face name, bold and italic, in order of first appearance. The FDB
// files live in a private folder until Release (or the destructor, so an early return or a stop
// leaves none behind).
class CaptionFonts {
 public:
  CaptionFonts() = default;
  CaptionFonts(const CaptionFonts&) = delete;
  CaptionFonts& operator=(const CaptionFonts&) = delete;
  ~CaptionFonts() { Release(); }

  // Adds the text to its font's record, making the record on the font's first appearance.
  void Collect(const fonts::FontRequest& request, std::string text);

  // Converts each record's characters into an FDB file in folder (the caller's private folder;
  // null makes one for this build) and loads it. A font that cannot be made is reported through
  // sinks and stays null.
  void Load(base::TemporaryDirectory* folder, const swf::Sinks& sinks);

  // The loaded font for the request; null when it has no record or failed to load.
  std::shared_ptr<const swf::Font> Find(const fonts::FontRequest& request) const;

  // Deletes the FDB files and forgets every record.
  void Release();

  const std::vector<CaptionFont>& Records() const { return records_; }

 private:
  std::vector<CaptionFont> records_;
  std::vector<std::filesystem::path> files_;
  std::optional<base::TemporaryDirectory> ownFolder_;
};

}  // namespace lumiframe::builder

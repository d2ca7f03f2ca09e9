// MovieWriter: turns a Movie and everything it shows into the bytes of an SWF file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "swf/button.h"
#include "swf/byte_range.h"
#include "swf/movie.h"
#include "swf/output_file.h"
#include "swf/tag_code.h"

namespace lumiframe::swf {

// Used once per save. Character ids are assigned in the order definitions are first needed;
// each definition is written once, after what it uses and before the first tag that uses it.
class MovieWriter {
 public:
  MovieWriter(OutputFile& file, const Sinks& sinks) : file_(file), sinks_(sinks) {}

  base::Status Write(const Movie& movie);

 private:
  // Per written timeline: the depth each placed instance was written at.
  using WrittenDepths = std::map<const ItemState*, std::uint16_t>;

  void WriteHeader(const Movie& movie, std::uint16_t frameCount);
  void DefineFrameContents(const Frame& frame);
  void WriteFrame(BitWriter& out, const Frame& frame, WrittenDepths& depths);
  void WritePlacement(BitWriter& out, const ItemState& item, const ItemSnapshot& state,
                      bool changeOnly, WrittenDepths& depths);

  // Each returns the definition's id, or nullopt when it was left out (and reported).
  std::optional<std::uint16_t> Define(const Character& character);
  std::optional<std::uint16_t> DefineShape(const Shape& shape);
  std::optional<std::uint16_t> DefineBitmapShape(const std::shared_ptr<const Bitmap>& bitmap);
  std::optional<std::uint16_t> DefineBitmap(const Bitmap& bitmap);
  std::optional<std::uint16_t> DefineSprite(const MovieClip& clip);
  std::optional<std::uint16_t> DefineButton(const Button& button);
  std::optional<std::uint16_t> DefineText(const Text& text);
  std::optional<std::uint16_t> DefineFont(const Font& font);
  std::optional<std::uint16_t> DefineSound(const Sound& sound);

  // Bytes of a file that a definition embeds, copied when the definition is written.
  struct StreamedBytes {
    const char* what;  // "bitmap", "sound": names the file in messages
    std::filesystem::path path;
    std::vector<ByteRange> ranges;  // in file order; their bytes are embedded one after another
  };
  // A definition made of its id, a head of headSize bytes and the file's bytes.
  std::optional<std::uint16_t> WriteStreamedDefinition(
      TagCode code, const StreamedBytes& bytes, std::uint32_t headSize,
      const std::function<void(BitWriter&)>& writeHead);

  std::optional<std::uint16_t> NextId();
  std::optional<std::uint16_t> IdOf(const Character& character) const;
  void WriteDefinition(TagCode code, std::span<const std::uint8_t> body);

  OutputFile& file_;
  const Sinks& sinks_;
  std::uint32_t nextId_ = 1;
  // Definitions already handled, by identity; a nullopt value marks one left out.
  std::map<const void*, std::optional<std::uint16_t>> characters_;
  std::map<const void*, std::optional<std::uint16_t>> bitmaps_;
  std::map<const void*, std::optional<std::uint16_t>> fonts_;
  std::map<const void*, std::optional<std::uint16_t>> sounds_;
  std::set<const void*> beingDefined_;  // guards against clips that contain themselves
};

}  // namespace lumiframe::swf

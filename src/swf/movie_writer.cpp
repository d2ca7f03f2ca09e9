// MovieWriter: turns a Movie and everything it shows into the bytes of an SWF file.
#include "swf/movie_writer.h"

#include <cassert>
#include <limits>
#include <string>

#include "swf/control_tags.h"
#include "swf/definition_tags.h"
#include "swf/shape_encoding.h"
#include "swf/tag_writer.h"

namespace lumiframe::swf {
namespace {

// Serialises a movie in one pass: the header, then for each frame the definitions its events need,
// followed by its control tags. Definitions go first because a tag can refer only to ids defined
// earlier in the file. Characters, bitmaps, fonts and sounds are remembered by identity with their
// id, or with nullopt after a failure, so later uses find the outcome instead of trying again. A
// sprite's frames gather in a separate buffer while the definitions they need go straight to the
// file. The file length is patched in at the end.
constexpr std::uint32_t kMaxId = 65535;
// Tag lengths and the file length are both 32-bit fields, so one limit serves for both.
constexpr std::uint64_t kMaxTagLength = std::numeric_limits<std::uint32_t>::max();
// The length field follows the three signature bytes and the version byte.
constexpr std::uint64_t kFileLengthOffset = 4;
constexpr std::uint32_t kDefineSoundHeadSize = 1 + 4 + 2;  // flags, samples, seek samples

bool IsUi16(int value) { return value >= 1 && value <= 65535; }

// Returns null for an event of another kind, which lets the else-if chain in WriteFrame move on to
// its next test.
template <typename Event>
const ItemState* ItemOf(const FrameEvent& event) {
  const auto* e = std::get_if<Event>(&event);
  return e ? e->item.get() : nullptr;
}

}  // namespace

base::Status MovieWriter::Write(const Movie& movie) {
  // A local list, so it can be padded or cut without touching the movie.
  std::vector<Frame> frames = movie.Frames();
  if (frames.empty()) frames.emplace_back();  // players expect at least one frame
  if (frames.size() > 65535) {
    sinks_.Warn("movie: more than 65535 frames; the frames after 65535 are left out");
    frames.resize(65535);
  }
  WriteHeader(movie, static_cast<std::uint16_t>(frames.size()));
  // Kept across frames, because an item stays on the display list until it is removed.
  WrittenDepths depths;
  for (const Frame& frame : frames) {
    DefineFrameContents(frame);
    WriteFrame(file_.Buffer(), frame, depths);
    file_.FlushIfLarge();
  }
  WriteEnd(file_.Buffer());
  // The size is known only once everything is written. Returning here skips Finish, so the length
  // field is not patched.
  if (file_.Size() > kMaxTagLength) {
    return base::MakeError(base::ErrorKind::kUnsupported, "movie larger than 4 GiB");
  }
  return file_.Finish(kFileLengthOffset, static_cast<std::uint32_t>(file_.Size()));
}

void MovieWriter::WriteHeader(const Movie& movie, std::uint16_t frameCount) {
  BitWriter& out = file_.Buffer();
  out.WriteBytes(std::array<std::uint8_t, 3>{'F', 'W', 'S'});
  out.WriteU8(kSwfVersion);
  out.WriteU32(0);  // file length, patched when the file is complete
  WriteRect(out, movie.Stage());
  out.WriteU16(movie.Rate().raw);
  out.WriteU16(frameCount);
  // The colour gets its own writer because WriteTag takes a finished body.
  BitWriter colour;
  WriteRgb(colour, movie.Background());
  WriteTag(out, TagCode::kSetBackgroundColor, colour.Bytes());
}

// The returned ids are ignored because the outcomes are stored in the maps that WriteFrame
// consults. For an item placed in an earlier frame, Define is just a lookup.
void MovieWriter::DefineFrameContents(const Frame& frame) {
  for (const FrameEvent& event : frame.events) {
    if (const auto* place = std::get_if<PlaceEvent>(&event)) Define(place->item->character);
    if (const auto* modify = std::get_if<ModifyEvent>(&event)) Define(modify->item->character);
    if (const auto* sound = std::get_if<SoundEvent>(&event)) DefineSound(*sound->sound);
  }
}

// Writes to the file's buffer or to a sprite's body, in event order. DefineFrameContents must have
// run for the same frame before.
void MovieWriter::WriteFrame(BitWriter& out, const Frame& frame, WrittenDepths& depths) {
  for (const FrameEvent& event : frame.events) {
    if (const auto* place = std::get_if<PlaceEvent>(&event)) {
      WritePlacement(out, *place->item, place->state, false, depths);
    } else if (const auto* modify = std::get_if<ModifyEvent>(&event)) {
      WritePlacement(out, *modify->item, modify->state, true, depths);
    } else if (const ItemState* removed = ItemOf<RemoveEvent>(event)) {
      // The removal tag names a depth, so it takes the one last written for this item. Erasing the
      // entry makes later changes to the item be skipped.
      const auto written = depths.find(removed);
      if (written == depths.end()) continue;  // never written: its character was left out
      WriteRemoveObject2(out, written->second);
      depths.erase(written);
    } else if (const auto* label = std::get_if<LabelEvent>(&event)) {
      WriteFrameLabel(out, label->name);
    } else if (const auto* action = std::get_if<ActionEvent>(&event)) {
      WriteDoAction(out, action->code);
    } else if (const auto* sound = std::get_if<SoundEvent>(&event)) {
      // at() throws for an unknown key; DefineFrameContents has stored each of the frame's sounds,
      // failed ones as nullopt.
      const auto id = sounds_.at(sound->sound.get());
      if (!id) continue;
      WriteStartSound(out,
                      {*id, sound->stop, sound->settings->noMultiple, sound->settings->loopCount});
    }
  }
  WriteShowFrame(out);
}

// Writes a full placement for a new item, only the changed properties for one already shown, or a
// removal and a full placement when the depth differs. Properties come from `state`, which belongs
// to the event; `item` supplies just the map key and the character.
void MovieWriter::WritePlacement(BitWriter& out, const ItemState& item, const ItemSnapshot& state,
                                 bool changeOnly, WrittenDepths& depths) {
  const auto written = depths.find(&item);
  if (changeOnly && written == depths.end()) return;  // its placement was left out
  const auto id = IdOf(item.character);
  if (!id) return;
  if (!IsUi16(state.depth)) {
    sinks_.Error("display item: depth " + std::to_string(state.depth) +
                 " is outside 1..65535; the item is left out");
    return;
  }
  const auto depth = static_cast<std::uint16_t>(state.depth);
  // A depth change after the first placement is a removal and a new placement.
  const bool moved = written != depths.end() && written->second != depth;
  // An item going from depth 3 to 1006 is removed at 3 and placed anew at 1006. The removal
  // discards its matrix, colour and name in the player, so clearing changeOnly makes the new
  // placement carry all of them.
  if (moved) {
    WriteRemoveObject2(out, written->second);
    changeOnly = false;
  }
  const ItemChanges all{true, true, true, true, true};
  const ItemChanges& write = changeOnly ? state.changes : all;
  PlaceObject place;
  place.depth = depth;
  place.move = changeOnly;
  if (!changeOnly) place.characterId = *id;
  if (write.matrix) place.matrix = state.matrix;
  if (write.colour) place.colour = state.colour;
  if (write.name) place.name = state.name;
  if (write.clipDepth && state.clipDepth) {
    if (IsUi16(*state.clipDepth)) {
      place.clipDepth = static_cast<std::uint16_t>(*state.clipDepth);
    } else {
      sinks_.Warn("display item: mask level outside 1..65535 is ignored");
    }
  }
  // A change may have nothing left to write, for example when its mask level was rejected; no tag
  // is written then. A new placement is written in any case.
  if (!place.move || place.matrix || place.colour || place.name || place.clipDepth) {
    WritePlaceObject2(out, place);
  }
  // The early returns above leave an existing entry alone, so an item refused for a bad new depth
  // can still be removed at the depth where the player shows it.
  depths[&item] = depth;
}

// 65535 is the last id given out. An id taken for a definition that then fails is not reused, so
// ids may have gaps.
std::optional<std::uint16_t> MovieWriter::NextId() {
  if (nextId_ > kMaxId) {
    sinks_.Error("movie: more than 65535 definitions; the rest are left out");
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(nextId_++);
}

// Gives nullopt both for a failed character and for one without an entry. A clip that contains
// itself has no entry while its own frames are written, which is how the inner use drops out.
std::optional<std::uint16_t> MovieWriter::IdOf(const Character& character) const {
  const auto found = characters_.find(CharacterIdentity(character));
  return found == characters_.end() ? std::nullopt : found->second;
}

void MovieWriter::WriteDefinition(TagCode code, std::span<const std::uint8_t> body) {
  WriteTag(file_.Buffer(), code, body, TagHeaderForm::kLong);
  file_.FlushIfLarge();
}

// If clip A holds B and B holds A, the inner A yields nullopt, B is written without it, and A is
// then written with B. The inner result is not stored, because the outer call for A records the
// real one.
std::optional<std::uint16_t> MovieWriter::Define(const Character& character) {
  const void* key = CharacterIdentity(character);
  if (const auto found = characters_.find(key); found != characters_.end()) return found->second;
  if (beingDefined_.contains(key)) {
    sinks_.Error("movie clip or button contains itself; the inner use is left out");
    return std::nullopt;
  }
  beingDefined_.insert(key);
  const std::optional<std::uint16_t> id = std::visit(
      [&](const auto& handle) -> std::optional<std::uint16_t> {
        using T = std::decay_t<decltype(*handle)>;
        if constexpr (std::is_same_v<T, Shape>) {
          return DefineShape(*handle);
        } else if constexpr (std::is_same_v<T, Bitmap>) {
          return DefineBitmapShape(handle);
        } else if constexpr (std::is_same_v<T, MovieClip>) {
          return DefineSprite(*handle);
        } else if constexpr (std::is_same_v<T, Button>) {
          return DefineButton(*handle);
        } else {
          static_assert(std::is_same_v<T, Text>, "every character kind is defined");
          return DefineText(*handle);
        }
      },
      character);
  beingDefined_.erase(key);
  characters_[key] = id;
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineShape(const Shape& shape) {
  // Bitmaps are defined first because the encoder's lookup dereferences their ids; a single
  // failure gives up the whole shape before that point.
  for (const FillStyle& fill : shape.Fills()) {
    if (fill.bitmap && !DefineBitmap(*fill.bitmap)) {
      sinks_.Warn("shape left out: its bitmap " + fill.bitmap->Path().string() +
                  " could not be written");
      return std::nullopt;
    }
  }
  const auto id = NextId();
  if (!id) return std::nullopt;
  const auto body =
      EncodeDefineShape3(*id, shape, [&](const Bitmap& bitmap) { return *bitmaps_.at(&bitmap); });
  WriteDefinition(TagCode::kDefineShape3, body);
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineBitmapShape(
    const std::shared_ptr<const Bitmap>& bitmap) {
  // The shape is a temporary, but Define stores the id under the bitmap's own identity, so
  // repeated uses of the bitmap find it.
  return DefineShape(BitmapShape(bitmap));
}

std::optional<std::uint16_t> MovieWriter::DefineBitmap(const Bitmap& bitmap) {
  if (const auto found = bitmaps_.find(&bitmap); found != bitmaps_.end()) return found->second;
  // The entry exists from here on and each return below fills it, so a failed bitmap is not tried
  // again.
  auto& slot = bitmaps_[&bitmap];
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(bitmap.Path(), sizeError);
  // The tag is announced with the size found at load, so a file of another size is refused. If the
  // size query fails, WriteStreamedDefinition repeats it and reports the problem.
  if (!sizeError && size != bitmap.FileSize()) {
    sinks_.Error("bitmap: " + bitmap.Path().string() +
                 " changed since it was loaded; it is left out");
    return slot = std::nullopt;
  }
  const StreamedBytes jpeg{"bitmap", bitmap.Path(), {{0, bitmap.FileSize()}}};
  return slot = WriteStreamedDefinition(TagCode::kDefineBitsJpeg2, jpeg, 0, [](BitWriter&) {});
}

// Streams file ranges into a tag without building its body in memory. The length goes out before
// the head, so writeHead must write exactly headSize bytes.
std::optional<std::uint16_t> MovieWriter::WriteStreamedDefinition(
    TagCode code, const StreamedBytes& bytes, std::uint32_t headSize,
    const std::function<void(BitWriter&)>& writeHead) {
  const std::string name = std::string(bytes.what) + ": " + bytes.path.string();
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(bytes.path, sizeError);
  // Only the last range's end is compared with the file size, so the ranges must be in ascending
  // order.
  const std::uint64_t end = bytes.ranges.empty() ? 0 : bytes.ranges.back().End();
  if (sizeError || size < end) {
    sinks_.Error(name + " cannot be read; it is left out");
    return std::nullopt;
  }
  // A head of 7 bytes and ranges totalling 1000 give 2 + 7 + 1000 = 1009.
  std::uint64_t length = 2 + std::uint64_t{headSize};  // id, head, then the bytes
  for (const ByteRange& range : bytes.ranges) length += range.size;
  if (length > kMaxTagLength) {
    sinks_.Error(name + " is too large; it is left out");
    return std::nullopt;
  }
  const auto id = NextId();
  if (!id) return std::nullopt;
  // Taken before the tag header, so it denotes where this tag begins.
  const std::uint64_t mark = file_.Mark();
  BitWriter& out = file_.Buffer();
  WriteTagHeader(out, code, static_cast<std::uint32_t>(length), TagHeaderForm::kLong);
  out.WriteU16(*id);
  [[maybe_unused]] const std::size_t headStart = out.Size();
  writeHead(out);
  assert(out.Size() - headStart == headSize && "the head has the size announced");
  const auto copied = file_.CopyFrom(bytes.path, bytes.ranges, mark);
  if (!copied) {
    sinks_.Error(std::string(bytes.what) + ": " + copied.GetError().message + "; it is left out");
    return std::nullopt;
  }
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineSprite(const MovieClip& clip) {
  std::vector<Frame> frames = clip.Frames();
  if (frames.size() > 65535) {
    sinks_.Warn("movie clip: more than 65535 frames; the frames after 65535 are left out");
    frames.resize(65535);
  }
  // Definition tags cannot sit inside a sprite, so they go to the file before the sprite's own
  // tag. The id is taken afterwards.
  for (const Frame& frame : frames) DefineFrameContents(frame);
  const auto id = NextId();
  if (!id) return std::nullopt;
  BitWriter body;
  body.WriteU16(*id);
  body.WriteU16(static_cast<std::uint16_t>(frames.size()));
  // A clip has its own display list, so its depths start empty and do not clash with the parent's.
  WrittenDepths depths;
  for (const Frame& frame : frames) WriteFrame(body, frame, depths);
  WriteEnd(body);
  WriteDefinition(TagCode::kDefineSprite, body.Bytes());
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineButton(const Button& button) {
  for (const ButtonRecord& record : button.Records()) Define(record.character);
  const auto id = NextId();
  if (!id) return std::nullopt;
  // A record whose character failed reaches the encoder as a null id.
  const auto body =
      EncodeDefineButton2(*id, button, [&](const Character& character) { return IdOf(character); });
  if (!body) {
    sinks_.Error("button: " + body.GetError().message + "; it is left out");
    return std::nullopt;
  }
  WriteDefinition(TagCode::kDefineButton2, body.Value());
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineText(const Text& text) {
  if (text.StringsWithoutFont() > 0) {
    sinks_.Warn("text: strings added before a font was set are left out");
  }
  if (!text.MissingCharacters().empty()) {
    sinks_.Warn("text: " + std::to_string(text.MissingCharacters().size()) +
                " characters are not in the font and are left out");
  }
  // The results need no test: DefineFont fails only when ids have run out, and then the NextId
  // below fails as well. The encoder's lookup therefore meets real ids only.
  for (const TextRun& run : text.Runs()) DefineFont(*run.font);
  const auto id = NextId();
  if (!id) return std::nullopt;
  const auto body =
      EncodeDefineText2(*id, text, [&](const Font& font) { return *fonts_.at(&font); });
  WriteDefinition(TagCode::kDefineText2, body);
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineFont(const Font& font) {
  if (const auto found = fonts_.find(&font); found != fonts_.end()) return found->second;
  const auto id = NextId();
  // Stored even when null, so a font that got no id is not tried again.
  fonts_[&font] = id;
  if (id) WriteDefinition(TagCode::kDefineFont2, EncodeDefineFont2(*id, font));
  return id;
}

std::optional<std::uint16_t> MovieWriter::DefineSound(const Sound& sound) {
  if (const auto found = sounds_.find(&sound); found != sounds_.end()) return found->second;
  // Only the ranges in Frames() are copied; other bytes of the sound file stay out of the movie.
  const StreamedBytes mp3{"sound", sound.Path(), sound.Frames()};
  return sounds_[&sound] = WriteStreamedDefinition(
             TagCode::kDefineSound, mp3, kDefineSoundHeadSize, [&](BitWriter& out) {
               out.WriteU8(sound.Flags());
               out.WriteU32(sound.SampleCount());
               out.WriteS16(0);  // seek samples: players skip that many samples at the start
             });
}

}  // namespace lumiframe::swf

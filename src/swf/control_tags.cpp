// Control tags (PlaceObject2, RemoveObject2, DoAction, FrameLabel, StartSound, ShowFrame, End):
// plain records and their encodings, written in timelines of movies and sprites.
#include "swf/control_tags.h"

#include "swf/tag_writer.h"

namespace lumiframe::swf {
namespace {

// Encodes timeline records as tags. Writers with content fill a body of their own and then hand
// its bytes to WriteTag, because a tag's header states the length before the body; ShowFrame and
// End pass an empty one. Optional fields are announced by flag bits, so the flags and the fields
// written after them must come from the same conditions.
enum PlaceFlags : std::uint8_t {
  kMove = 0x01,
  kHasCharacter = 0x02,
  kHasMatrix = 0x04,
  kHasColor = 0x08,
  kHasName = 0x20,
  kHasClipDepth = 0x40,
};

// Tests the same optionals as WritePlaceObject2, so a new field has to be added in both. A move
// that sets only a matrix gives 0x01 | 0x04 = 0x05.
std::uint8_t FlagsOf(const PlaceObject& place) {
  std::uint8_t flags = 0;
  if (place.move) flags |= kMove;
  if (place.characterId) flags |= kHasCharacter;
  if (place.matrix) flags |= kHasMatrix;
  if (place.colour) flags |= kHasColor;
  if (place.name) flags |= kHasName;
  if (place.clipDepth) flags |= kHasClipDepth;
  return flags;
}

enum SoundFlags : std::uint8_t {
  kHasLoops = 0x04,
  kNoMultiple = 0x10,
  kStop = 0x20,
};

}  // namespace

void WritePlaceObject2(BitWriter& out, const PlaceObject& place) {
  BitWriter body;
  body.WriteU8(FlagsOf(place));
  body.WriteU16(place.depth);
  // The order of these fields is fixed by the format: a reader knows from the flags alone which
  // are present, so swapping two would shift everything after them.
  if (place.characterId) body.WriteU16(*place.characterId);
  if (place.matrix) WriteMatrix(body, *place.matrix);
  if (place.colour) WriteColorTransform(body, *place.colour);
  if (place.name) body.WriteString(*place.name);
  if (place.clipDepth) body.WriteU16(*place.clipDepth);
  WriteTag(out, TagCode::kPlaceObject2, body.Bytes());
}

// The depth is enough to name the instance, since a display list holds one character per depth.
void WriteRemoveObject2(BitWriter& out, std::uint16_t depth) {
  BitWriter body;
  body.WriteU16(depth);
  WriteTag(out, TagCode::kRemoveObject2, body.Bytes());
}

void WriteDoAction(BitWriter& out, const ActionCode& code) {
  BitWriter body;
  body.WriteBytes(code.bytes);
  body.WriteU8(0);  // ActionEnd
  WriteTag(out, TagCode::kDoAction, body.Bytes());
}

void WriteFrameLabel(BitWriter& out, const std::string& name) {
  BitWriter body;
  body.WriteString(name);
  WriteTag(out, TagCode::kFrameLabel, body.Bytes());
}

void WriteStartSound(BitWriter& out, const StartSoundRecord& start) {
  BitWriter body;
  body.WriteU16(start.soundId);
  // Decided once for both the flag and the count. A count of 3 alone gives flags 0x04 and then 3
  // in 16 bits; a count of 1 gives flags 0 and nothing after.
  const bool loops = start.loopCount > 1;
  std::uint8_t flags = 0;
  if (start.stop) flags |= kStop;
  if (start.noMultiple) flags |= kNoMultiple;
  if (loops) flags |= kHasLoops;
  body.WriteU8(flags);
  if (loops) body.WriteU16(start.loopCount);
  WriteTag(out, TagCode::kStartSound, body.Bytes());
}

void WriteShowFrame(BitWriter& out) { WriteTag(out, TagCode::kShowFrame, {}); }

void WriteEnd(BitWriter& out) { WriteTag(out, TagCode::kEnd, {}); }

}  // namespace lumiframe::swf

// SwfReader (test only): parses a written SWF movie back into its header, frames, placements,
// removals, labels, actions, sounds and definitions, so tests can assert what a frame holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"

namespace lumiframe::test {

struct ReadRect {
  std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // twips
  friend bool operator==(const ReadRect&, const ReadRect&) = default;
};

struct ReadMatrix {
  double scaleX = 1, scaleY = 1, rotateSkew0 = 0, rotateSkew1 = 0;
  std::int32_t translateX = 0, translateY = 0;  // twips
};

struct ReadColorTransform {
  std::optional<std::vector<int>> mult;  // red, green, blue, alpha in 8.8
  std::optional<std::vector<int>> add;
};

// A list of action records: the raw bytes (ActionEnd excluded) and one readable line per action,
// such as "Push '_root'", "GetVariable", "GotoLabel 'Slide_1'".
struct ReadActions {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> ops;
};

struct ReadPlacement {
  std::uint16_t depth = 0;
  bool move = false;
  std::optional<std::uint16_t> characterId;
  std::optional<ReadMatrix> matrix;
  std::optional<ReadColorTransform> colour;
  std::optional<std::string> name;
  std::optional<std::uint16_t> clipDepth;
};

struct ReadSoundStart {
  std::uint16_t soundId = 0;
  bool stop = false;
  bool noMultiple = false;
  std::optional<std::uint16_t> loopCount;
};

struct ReadFrame {
  std::vector<std::string> labels;
  std::vector<ReadPlacement> placements;
  std::vector<std::uint16_t> removals;  // depths
  std::vector<ReadActions> actions;
  std::vector<ReadSoundStart> sounds;
};

struct ReadFill {
  std::uint8_t type = 0;
  std::vector<std::uint8_t> rgba;  // solid fills
  std::uint16_t bitmapId = 0;      // bitmap fills
  ReadMatrix matrix;               // bitmap fills
};

struct ReadShapeRecord {
  enum class Kind { kStyleChange, kStraight, kCurve } kind = Kind::kStyleChange;
  std::optional<std::pair<std::int32_t, std::int32_t>> moveTo;
  std::optional<unsigned> fill0, fill1, line;
  std::int32_t dx = 0, dy = 0;              // straight edges; curves: control delta
  std::int32_t anchorDx = 0, anchorDy = 0;  // curves: from the control point
};

struct ReadShape {
  ReadRect bounds;
  std::vector<ReadFill> fills;
  std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> lines;  // width, rgba
  std::vector<ReadShapeRecord> records;
};

struct ReadTextRecord {
  std::optional<std::uint16_t> fontId;
  std::optional<std::vector<std::uint8_t>> rgba;
  std::optional<std::int16_t> x, y;
  std::optional<std::uint16_t> height;
  std::vector<std::pair<std::uint32_t, std::int32_t>> glyphs;  // index, advance
};

struct ReadText {
  ReadRect bounds;
  std::vector<ReadTextRecord> records;
};

struct ReadFont {
  std::uint8_t flags = 0;
  std::string name;
  std::vector<std::uint16_t> codes;
};

struct ReadButtonRecord {
  std::uint8_t states = 0;
  std::uint16_t characterId = 0;
  std::uint16_t depth = 0;
};

struct ReadButtonCondition {
  std::uint16_t conditions = 0;
  ReadActions actions;
};

struct ReadButton {
  std::vector<ReadButtonRecord> records;
  std::vector<ReadButtonCondition> conditions;
};

struct ReadSound {
  std::uint8_t flags = 0;
  std::uint32_t sampleCount = 0;
  std::int16_t seekSamples = 0;
  std::vector<std::uint8_t> data;
};

struct ReadSprite {
  std::uint16_t frameCount = 0;
  std::vector<ReadFrame> frames;
};

struct ReadTag {
  std::uint16_t code = 0;
  std::uint32_t length = 0;
  bool longHeader = false;
};

struct ReadMovie {
  std::string signature;
  std::uint8_t version = 0;
  std::uint32_t fileLength = 0;
  ReadRect frameSize;
  std::uint16_t frameRate = 0;  // 8.8
  std::uint16_t frameCount = 0;
  std::optional<std::vector<std::uint8_t>> background;  // rgb
  std::vector<ReadTag> tags;                            // the root's tags in file order
  std::vector<ReadFrame> frames;
  // Definitions by character id, in the order they were read.
  std::vector<std::uint16_t> definitionOrder;
  std::map<std::uint16_t, ReadShape> shapes;
  std::map<std::uint16_t, std::vector<std::uint8_t>> bitmaps;  // JPEG bytes
  std::map<std::uint16_t, ReadSprite> sprites;
  std::map<std::uint16_t, ReadButton> buttons;
  std::map<std::uint16_t, ReadFont> fonts;
  std::map<std::uint16_t, ReadText> texts;
  std::map<std::uint16_t, ReadSound> sounds;
};

// Fails on anything malformed: a bad header or file length, a tag running past its end, a body
// not consumed exactly, an id defined twice, or an id used before its definition.
base::Result<ReadMovie> ReadSwf(std::span<const std::uint8_t> file);
base::Result<ReadMovie> ReadSwfFile(const std::filesystem::path& path);

// One readable line per action record.
std::vector<std::string> DisassembleActions(std::span<const std::uint8_t> bytes);

}  // namespace lumiframe::test

// SwfReader (test only): parses a written SWF movie back into its header, frames, placements,
// removals, labels, actions, sounds and definitions, so tests can assert what a frame holds.
#include "swf_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "swf/bit_reader.h"

namespace lumiframe::test {
namespace {

using base::ErrorKind;
using base::MakeError;
using swf::BitReader;

// Every structural complaint goes through here, so tests see kInvalidInput and a common message
// prefix; a file that cannot be opened is reported as kIo instead.
base::Error Malformed(const std::string& what) {
  return MakeError(ErrorKind::kInvalidInput, "malformed SWF: " + what);
}

// Reads a 5-bit field width, then four signed fields of that width, x pair before y pair. With a
// width of 15 that is 5 + 4 * 15 = 65 bits, and the closing Align moves on to the end of the ninth
// byte.
ReadRect ReadRectangle(BitReader& in) {
  in.Align();
  const unsigned bits = in.ReadUnsigned(5);
  ReadRect r;
  r.xMin = in.ReadSigned(bits);
  r.xMax = in.ReadSigned(bits);
  r.yMin = in.ReadSigned(bits);
  r.yMax = in.ReadSigned(bits);
  in.Align();
  return r;
}

// Scale and rotation are optional, each behind its own flag bit and with its own field width, and
// are stored as 16.16 fixed point: 65536 reads as 1.0, 32768 as 0.5. The translation has no flag
// and is kept as whole units. An absent pair leaves the defaults of ReadMatrix.
ReadMatrix ReadMatrixRecord(BitReader& in) {
  in.Align();
  ReadMatrix m;
  if (in.ReadBit()) {
    const unsigned bits = in.ReadUnsigned(5);
    m.scaleX = in.ReadSigned(bits) / 65536.0;
    m.scaleY = in.ReadSigned(bits) / 65536.0;
  }
  if (in.ReadBit()) {
    const unsigned bits = in.ReadUnsigned(5);
    m.rotateSkew0 = in.ReadSigned(bits) / 65536.0;
    m.rotateSkew1 = in.ReadSigned(bits) / 65536.0;
  }
  const unsigned bits = in.ReadUnsigned(5);
  m.translateX = in.ReadSigned(bits);
  m.translateY = in.ReadSigned(bits);
  in.Align();
  return m;
}

ReadColorTransform ReadColorTransformRecord(BitReader& in) {
  in.Align();
  ReadColorTransform c;
  const bool hasAdd = in.ReadBit();
  const bool hasMult = in.ReadBit();
  const unsigned bits = in.ReadUnsigned(4);
  auto terms = [&] {
    std::vector<int> v;
    for (int i = 0; i < 4; ++i) v.push_back(in.ReadSigned(bits));
    return v;
  };
  // The flag for the add terms comes first in the record, but the multiply terms come first in the
  // data, so these two lines must stay in this order.
  if (hasMult) c.mult = terms();
  if (hasAdd) c.add = terms();
  in.Align();
  return c;
}

// Stops at the zero byte, which is consumed but not stored. The Ok() test ends the loop when the
// data runs out before a terminator; the caller has to notice the failed reader.
std::string ReadCString(BitReader& in) {
  std::string s;
  while (in.Ok()) {
    const std::uint8_t c = in.ReadU8();
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

std::vector<std::uint8_t> Rgba(BitReader& in, int count) {
  const auto bytes = in.ReadBytes(static_cast<std::size_t>(count));
  return {bytes.begin(), bytes.end()};
}

// Action records up to and including ActionEnd.
ReadActions ReadActionList(BitReader& in) {
  ReadActions actions;
  while (in.Ok()) {
    const std::uint8_t code = in.ReadU8();
    if (code == 0) break;
    actions.bytes.push_back(code);
    // Codes below 0x80 are a single byte; from 0x80 up a 16-bit length and a payload follow.
    if (code < 0x80) continue;
    const std::uint16_t length = in.ReadU16();
    // The length goes back in low byte first, so actions.bytes stays a valid action stream that
    // DisassembleActions can parse again: a 5-byte payload is stored after 05 00. The closing zero
    // byte is left out.
    actions.bytes.push_back(static_cast<std::uint8_t>(length & 0xFF));
    actions.bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    const auto payload = in.ReadBytes(length);
    actions.bytes.insert(actions.bytes.end(), payload.begin(), payload.end());
  }
  actions.ops = DisassembleActions(actions.bytes);
  return actions;
}

// Walks the tags and fills the ReadMovie it was given. Sprites are parsed by the same object
// through a nested ParseTags call, so the set of defined ids spans the main timeline and the
// sprites.
class Parser {
 public:
  explicit Parser(ReadMovie& movie) : movie_(movie) {}

  // Collects control tags into one pending frame and appends it to frames at each ShowFrame, until
  // the End tag. With root false it parses a sprite's own timeline, where definitions are refused.
  base::Status ParseTags(BitReader& in, std::vector<ReadFrame>& frames, bool root) {
    ReadFrame frame;
    while (true) {
      if (!in.Ok() || in.Remaining() < 2) return Malformed("missing End tag");
      const std::uint16_t head = in.ReadU16();
      // The upper 10 bits hold the tag code and the lower 6 the length: 0x0243 is code 9 with 3
      // bytes of body.
      ReadTag tag{static_cast<std::uint16_t>(head >> 6), head & 0x3Fu, false};
      // A length field of 0x3F means that the real length follows in 32 bits. longHeader keeps the
      // form that was used, since a short body may be written with a long header too.
      if (tag.length == 0x3F) {
        tag.length = in.ReadU32();
        tag.longHeader = true;
      }
      if (tag.length > in.Remaining())
        return Malformed("tag " + std::to_string(tag.code) + " runs past its end");
      // Tags inside sprites are not listed here; the root End tag is, because it is recorded
      // before the check for code 0.
      if (root) movie_.tags.push_back(tag);
      // The body gets its own reader, so a tag parser cannot run on into the next tag, and the
      // outer reader already stands at the next header whatever the parser does.
      BitReader body(in.ReadBytes(tag.length));
      if (tag.code == 0) {
        // Without a closing ShowFrame these entries would belong to no frame and vanish silently,
        // so they are an error.
        if (!frame.labels.empty() || !frame.placements.empty() || !frame.removals.empty() ||
            !frame.actions.empty() || !frame.sounds.empty()) {
          return Malformed("control tags after the last ShowFrame");
        }
        return base::Done{};
      }
      if (tag.code == 1) {
        frames.push_back(std::move(frame));
        frame = {};
        continue;
      }
      if (!root && IsDefinition(tag.code)) return Malformed("definition inside a sprite");
      auto status = ParseTag(tag.code, body, frame);
      if (!status) return status;
      // Catches both kinds of mismatch: a parser that ran out of bytes and one that left some
      // over. Several parsers below stop quietly on a failed reader and rely on this check.
      if (!body.Ok() || body.Remaining() != 0) {
        return Malformed("tag " + std::to_string(tag.code) + " body not consumed exactly");
      }
    }
  }

 private:
  // Code 9, the background colour, defines no id but is listed too, so it is also refused inside a
  // sprite.
  static bool IsDefinition(std::uint16_t code) {
    return code == 9 || code == 14 || code == 21 || code == 32 || code == 33 || code == 34 ||
           code == 39 || code == 48;
  }

  // Definitions must come before their uses in file order, so a forward reference fails even if
  // the id is defined later.
  base::Status Use(std::uint16_t id) {
    if (!defined_.contains(id))
      return Malformed("id " + std::to_string(id) + " used before definition");
    return base::Done{};
  }

  // The parsers call this last, after storing their result. A definition that refers to its own id
  // therefore fails in Use. A duplicate has already overwritten the earlier entry by then, but the
  // error ends the parse and ReadSwf returns no movie.
  base::Status Define(std::uint16_t id) {
    if (id == 0 || !defined_.insert(id).second)
      return Malformed("id " + std::to_string(id) + " defined twice or zero");
    movie_.definitionOrder.push_back(id);
    return base::Done{};
  }

  // Codes 0 and 1 are handled in ParseTags before this point. An unknown code is an error, not
  // skipped, so a newly written kind of tag needs a case here.
  base::Status ParseTag(std::uint16_t code, BitReader& in, ReadFrame& frame) {
    switch (code) {
      case 9:
        movie_.background = Rgba(in, 3);
        return base::Done{};
      case 12:
        frame.actions.push_back(ReadActionList(in));
        return base::Done{};
      case 14:
        return ParseSound(in);
      case 15:
        return ParseStartSound(in, frame);
      case 21:
        return ParseBitmap(in);
      case 26:
        return ParsePlace(in, frame);
      case 28:
        // This form of removal holds a depth and no character id.
        frame.removals.push_back(in.ReadU16());
        return base::Done{};
      case 32:
        return ParseShape(in);
      case 33:
        return ParseText(in);
      case 34:
        return ParseButton(in);
      case 39:
        return ParseSprite(in);
      case 43:
        frame.labels.push_back(ReadCString(in));
        return base::Done{};
      case 48:
        return ParseFont(in);
      default:
        return Malformed("unexpected tag " + std::to_string(code));
    }
  }

  // The flag byte says which optional fields follow, and they are read in file order: character,
  // matrix, colour, name, clip depth.
  base::Status ParsePlace(BitReader& in, ReadFrame& frame) {
    ReadPlacement p;
    const std::uint8_t flags = in.ReadU8();
    // 0x80 announces clip actions and 0x10 a ratio. Neither is parsed, and a ratio would sit
    // between the colour and the name and shift what follows.
    if (flags & 0x90) return Malformed("PlaceObject2 with clip actions or ratio");
    p.move = flags & 0x01;
    p.depth = in.ReadU16();
    if (flags & 0x02) {
      p.characterId = in.ReadU16();
      if (auto used = Use(*p.characterId); !used) return used;
    }
    if (flags & 0x04) p.matrix = ReadMatrixRecord(in);
    if (flags & 0x08) p.colour = ReadColorTransformRecord(in);
    if (flags & 0x20) p.name = ReadCString(in);
    if (flags & 0x40) p.clipDepth = in.ReadU16();
    frame.placements.push_back(std::move(p));
    return base::Done{};
  }

  base::Status ParseStartSound(BitReader& in, ReadFrame& frame) {
    ReadSoundStart s;
    s.soundId = in.ReadU16();
    if (auto used = Use(s.soundId); !used) return used;
    const std::uint8_t flags = in.ReadU8();
    // 0x08 is the envelope, 0x02 the out point and 0x01 the in point. The points would come before
    // the loop count, so reading on without them would give a wrong count.
    if (flags & 0x0B) return Malformed("StartSound with envelope or in/out points");
    s.stop = flags & 0x20;
    s.noMultiple = flags & 0x10;
    if (flags & 0x04) s.loopCount = in.ReadU16();
    frame.sounds.push_back(s);
    return base::Done{};
  }

  // The flags byte is kept as it stands, without checking the format. The 16-bit seek count is the
  // one that precedes MP3 frames, so data starts at the first frame.
  base::Status ParseSound(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    ReadSound s;
    s.flags = in.ReadU8();
    s.sampleCount = in.ReadU32();
    s.seekSamples = in.ReadS16();
    const auto data = in.ReadBytes(in.Remaining());
    s.data.assign(data.begin(), data.end());
    movie_.sounds[id] = std::move(s);
    return Define(id);
  }

  // Keeps the image bytes undecoded, so tests can compare them with what was put in.
  base::Status ParseBitmap(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    const auto data = in.ReadBytes(in.Remaining());
    movie_.bitmaps[id].assign(data.begin(), data.end());
    return Define(id);
  }

  // One byte normally, with 0xFF as an escape to a 16-bit count: FF 2C 01 means 300.
  static std::size_t StyleCount(BitReader& in) {
    const std::size_t count = in.ReadU8();
    return count == 0xFF ? in.ReadU16() : count;
  }

  base::Status ParseShape(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    ReadShape shape;
    shape.bounds = ReadRectangle(in);
    const std::size_t fillCount = StyleCount(in);
    // Testing Ok() here keeps a large count in a truncated tag from looping on after the data has
    // ended.
    for (std::size_t i = 0; i < fillCount && in.Ok(); ++i) {
      ReadFill fill;
      fill.type = in.ReadU8();
      if (fill.type == 0x00) {
        fill.rgba = Rgba(in, 4);
      } else if (fill.type == 0x40 || fill.type == 0x41) {
        fill.bitmapId = in.ReadU16();
        if (auto used = Use(fill.bitmapId); !used) return used;
        fill.matrix = ReadMatrixRecord(in);
      } else {
        return Malformed("unexpected fill type");
      }
      shape.fills.push_back(std::move(fill));
    }
    const std::size_t lineCount = StyleCount(in);
    for (std::size_t i = 0; i < lineCount && in.Ok(); ++i) {
      // The width is read in its own statement because the order in which function arguments are
      // evaluated is not fixed, and the colour must be read after it.
      const std::uint16_t width = in.ReadU16();
      shape.lines.emplace_back(width, Rgba(in, 4));
    }
    const unsigned fillBits = in.ReadUnsigned(4);
    const unsigned lineBits = in.ReadUnsigned(4);
    if (!ReadShapeRecords(in, fillBits, lineBits, shape.records)) return Malformed("shape records");
    for (const auto& r : shape.records) {
      // Style indices count from 1 and 0 means no style, so an index equal to the count is still
      // valid: with two fills 0, 1 and 2 pass and 3 fails.
      if ((r.fill0 && *r.fill0 > fillCount) || (r.fill1 && *r.fill1 > fillCount) ||
          (r.line && *r.line > lineCount)) {
        return Malformed("style index past the style arrays");
      }
    }
    movie_.shapes[id] = std::move(shape);
    return Define(id);
  }

  // Reads edges and style changes up to the end record. Returns false if the data ends first or a
  // record brings new style arrays; the field widths therefore stay the same for the whole shape.
  static bool ReadShapeRecords(BitReader& in, unsigned fillBits, unsigned lineBits,
                               std::vector<ReadShapeRecord>& records) {
    while (in.Ok()) {
      ReadShapeRecord r;
      if (in.ReadBit()) {
        const bool straight = in.ReadBit();
        // Edge widths are stored less 2, so a stored 9 means 11-bit deltas.
        const unsigned bits = in.ReadUnsigned(4) + 2;
        if (straight) {
          r.kind = ReadShapeRecord::Kind::kStraight;
          // The first bit marks a general line with both deltas. Otherwise a second bit picks
          // vertical or horizontal, and the other delta keeps its default.
          if (in.ReadBit()) {
            r.dx = in.ReadSigned(bits);
            r.dy = in.ReadSigned(bits);
          } else if (in.ReadBit()) {
            r.dy = in.ReadSigned(bits);
          } else {
            r.dx = in.ReadSigned(bits);
          }
        } else {
          r.kind = ReadShapeRecord::Kind::kCurve;
          // The first pair leads from the current point to the control point, the second from the
          // control point to the anchor.
          r.dx = in.ReadSigned(bits);
          r.dy = in.ReadSigned(bits);
          r.anchorDx = in.ReadSigned(bits);
          r.anchorDy = in.ReadSigned(bits);
        }
        records.push_back(r);
        continue;
      }
      const unsigned flags = in.ReadUnsigned(5);
      // Five zero flags after the zero type bit are the end record. Align skips the padding up to
      // the next whole byte.
      if (flags == 0) {
        in.Align();
        return in.Ok();
      }
      if (flags & 0x10) return false;  // new styles are never written
      if (flags & 0x01) {
        const unsigned bits = in.ReadUnsigned(5);
        const std::int32_t x = in.ReadSigned(bits);
        const std::int32_t y = in.ReadSigned(bits);
        r.moveTo = {x, y};
      }
      // The fields follow in the order move, fill0, fill1, line. An unset flag leaves the optional
      // empty, which differs from an index of 0: the first keeps the current style, the second
      // clears it.
      if (flags & 0x02) r.fill0 = in.ReadUnsigned(fillBits);
      if (flags & 0x04) r.fill1 = in.ReadUnsigned(fillBits);
      if (flags & 0x08) r.line = in.ReadUnsigned(lineBits);
      records.push_back(r);
    }
    return false;
  }

  base::Status ParseText(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    ReadText text;
    text.bounds = ReadRectangle(in);
    // The matrix is read only to get past it; its values are not kept.
    ReadMatrixRecord(in);
    const unsigned glyphBits = in.ReadU8();
    const unsigned advanceBits = in.ReadU8();
    while (in.Ok()) {
      const std::uint8_t flags = in.ReadU8();
      if (flags == 0) break;
      // The top bit marks a text record and the next three must be zero, so the high half of the
      // byte can only be 8.
      if ((flags & 0xF0) != 0x80) return Malformed("text record flags");
      ReadTextRecord r;
      if (flags & 0x08) {
        r.fontId = in.ReadU16();
        if (auto used = Use(*r.fontId); !used) return used;
      }
      if (flags & 0x04) r.rgba = Rgba(in, 4);
      if (flags & 0x01) r.x = in.ReadS16();
      if (flags & 0x02) r.y = in.ReadS16();
      // The height shares its flag with the font id but is stored after the colour and the
      // offsets, which is why the 0x08 test appears twice.
      if (flags & 0x08) r.height = in.ReadU16();
      const std::uint8_t count = in.ReadU8();
      // Glyph entries are packed without gaps. With 4 index bits and 10 advance bits, three glyphs
      // take 42 bits, and the Align below skips the last 6 bits of the sixth byte.
      for (int i = 0; i < count; ++i) {
        const std::uint32_t index = in.ReadUnsigned(glyphBits);
        const std::int32_t advance = in.ReadSigned(advanceBits);
        r.glyphs.emplace_back(index, advance);
      }
      in.Align();
      text.records.push_back(std::move(r));
    }
    movie_.texts[id] = std::move(text);
    return Define(id);
  }

  // Picks out the flags, name and character codes and jumps over the glyph shapes. Taking the
  // whole rest of the tag at once also satisfies the exact-consumption check in ParseTags, so the
  // shapes and any layout data go unexamined.
  base::Status ParseFont(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    const auto body = in.ReadBytes(in.Remaining());
    BitReader font(body);
    ReadFont f;
    f.flags = font.ReadU8();
    font.ReadU8();
    const auto name = font.ReadBytes(font.ReadU8());
    f.name.assign(name.begin(), name.end());
    const std::size_t glyphs = font.ReadU16();
    const bool wideOffsets = f.flags & 0x08;
    // Table offsets count from here, the start of the offset table. With one glyph, 2-byte offsets
    // and a 2-byte shape, the table takes 4 bytes including the code table's own offset, so that
    // offset is 6.
    const std::size_t tables = font.Position();
    font.Skip(glyphs * (wideOffsets ? 4 : 2));
    const std::uint32_t codeTable = wideOffsets ? font.ReadU32() : font.ReadU16();
    // This must come before subspan, which has undefined behaviour for a start past the end of the
    // body.
    if (!font.Ok() || tables + codeTable > body.size()) return Malformed("font tables");
    BitReader codes(body.subspan(tables + codeTable));
    for (std::size_t i = 0; i < glyphs; ++i) {
      // Flag 0x04 means 16-bit character codes, otherwise one byte each. The order is glyph order,
      // so codes[i] belongs to glyph i.
      f.codes.push_back((f.flags & 0x04) ? codes.ReadU16() : codes.ReadU8());
    }
    if (!codes.Ok()) return Malformed("font code table");
    movie_.fonts[id] = std::move(f);
    return Define(id);
  }

  base::Status ParseButton(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    ReadButton button;
    in.ReadU8();  // flags
    // The action offset is measured from its own field, so the position is taken before reading
    // it. With no records the offset is 3: two bytes for the field and one for the zero that ends
    // the records.
    const std::size_t offsetField = in.Position();
    const std::uint16_t actionOffset = in.ReadU16();
    while (in.Ok()) {
      const std::uint8_t states = in.ReadU8();
      if (states == 0) break;
      ReadButtonRecord r;
      r.states = states;
      r.characterId = in.ReadU16();
      if (auto used = Use(r.characterId); !used) return used;
      r.depth = in.ReadU16();
      ReadMatrixRecord(in);
      ReadColorTransformRecord(in);
      button.records.push_back(r);
    }
    // An offset of 0 means that there are no actions. Any other must point exactly at the byte
    // after the record list.
    if (actionOffset != 0 && offsetField + actionOffset != in.Position()) {
      return Malformed("button action offset");
    }
    while (actionOffset != 0 && in.Ok()) {
      const std::size_t start = in.Position();
      const std::uint16_t size = in.ReadU16();
      ReadButtonCondition c;
      c.conditions = in.ReadU16();
      c.actions = ReadActionList(in);
      button.conditions.push_back(std::move(c));
      // Size 0 marks the last block. Other sizes count from the size field itself: a block holding
      // just Stop takes 2 + 2 + 1 + 1 = 6 bytes, with the closing zero.
      if (size == 0) break;
      if (start + size != in.Position()) return Malformed("button condition size");
    }
    movie_.buttons[id] = std::move(button);
    return Define(id);
  }

  // The sprite's id is registered only after its tags are parsed, so a sprite that places itself
  // is rejected. The frame count in the header must match the number of ShowFrame tags found.
  base::Status ParseSprite(BitReader& in) {
    const std::uint16_t id = in.ReadU16();
    ReadSprite sprite;
    sprite.frameCount = in.ReadU16();
    auto status = ParseTags(in, sprite.frames, false);
    if (!status) return status;
    if (sprite.frames.size() != sprite.frameCount) return Malformed("sprite frame count");
    movie_.sprites[id] = std::move(sprite);
    return Define(id);
  }

  // Held by reference, so the movie must outlive the parser.
  ReadMovie& movie_;
  // One set for all kinds of definition: a sound and a shape cannot share an id.
  std::set<std::uint16_t> defined_;
};

// Drops one trailing zero byte, the string's terminator, so the payload "intro\0" is shown as
// 'intro'.
std::string Quoted(std::span<const std::uint8_t> bytes) {
  std::string s(bytes.begin(), bytes.end());
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return "'" + s + "'";
}

// Lists the pushed values in stream order on one line, such as "Push 'x' 5 true". Registers get
// the prefix r and constant pool entries c, followed by their index; the pool is not looked up.
std::string PushValues(std::span<const std::uint8_t> payload) {
  BitReader in(payload);
  std::string out = "Push";
  while (in.Ok() && in.Remaining() > 0) {
    const std::uint8_t type = in.ReadU8();
    switch (type) {
      case 0:
        out += " '" + ReadCString(in) + "'";
        break;
      case 1: {
        const std::uint32_t bits = in.ReadU32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out += " " + std::to_string(f) + "f";
        break;
      }
      case 2:
        out += " null";
        break;
      case 3:
        out += " undefined";
        break;
      case 4:
        out += " r" + std::to_string(in.ReadU8());
        break;
      case 5:
        out += in.ReadU8() ? " true" : " false";
        break;
      // A double is stored with its high 32-bit word first, each word in little-endian order, so
      // it cannot be read as one 64-bit value. For 1.0 the first word is 0x3FF00000 and the second
      // 0.
      case 6: {
        const std::uint64_t high = in.ReadU32();
        const std::uint64_t low = in.ReadU32();
        const std::uint64_t bits = (high << 32) | low;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out += " " + std::to_string(d);
        break;
      }
      case 7:
        out += " " + std::to_string(static_cast<std::int32_t>(in.ReadU32()));
        break;
      case 8:
        out += " c" + std::to_string(in.ReadU8());
        break;
      case 9:
        out += " c" + std::to_string(in.ReadU16());
        break;
      default:
        // The size of an unknown type is not known either, so the following values cannot be found
        // and the listing stops here.
        return out + " ?";
    }
  }
  return out;
}

std::string OpName(std::uint8_t code) {
  static const std::map<std::uint8_t, std::string> kNames = {{0x04, "NextFrame"},
                                                             {0x05, "PrevFrame"},
                                                             {0x06, "Play"},
                                                             {0x07, "Stop"},
                                                             {0x09, "StopSounds"},
                                                             {0x0A, "Add"},
                                                             {0x0B, "Subtract"},
                                                             {0x0C, "Multiply"},
                                                             {0x0D, "Divide"},
                                                             {0x0E, "Equals"},
                                                             {0x0F, "Less"},
                                                             {0x10, "And"},
                                                             {0x11, "Or"},
                                                             {0x12, "Not"},
                                                             {0x17, "Pop"},
                                                             {0x18, "ToInteger"},
                                                             {0x1C, "GetVariable"},
                                                             {0x1D, "SetVariable"},
                                                             {0x21, "StringAdd"},
                                                             {0x22, "GetProperty"},
                                                             {0x23, "SetProperty"},
                                                             {0x26, "Trace"},
                                                             {0x3D, "CallFunction"},
                                                             {0x3E, "Return"},
                                                             {0x44, "TypeOf"},
                                                             {0x47, "Add2"},
                                                             {0x48, "Less2"},
                                                             {0x49, "Equals2"},
                                                             {0x4E, "GetMember"},
                                                             {0x4F, "SetMember"},
                                                             {0x52, "CallMethod"},
                                                             {0x81, "GotoFrame"},
                                                             {0x83, "GetURL"},
                                                             {0x87, "StoreRegister"},
                                                             {0x8B, "SetTarget"},
                                                             {0x8C, "GotoLabel"},
                                                             {0x96, "Push"},
                                                             {0x88, "ConstantPool"},
                                                             {0x9A, "GetURL2"},
                                                             {0x9F, "GotoFrame2"},
                                                             {0x94, "With"},
                                                             {0x99, "Jump"},
                                                             {0x9D, "If"}};
  const auto found = kNames.find(code);
  if (found != kNames.end()) return found->second;
  // A code missing from the table still gets a readable name: 0x3C gives "Action0x3C".
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", code);
  return std::string("Action") + hex;
}

std::string DescribeRecord(std::uint8_t code, std::span<const std::uint8_t> payload) {
  BitReader in(payload);
  switch (code) {
    case 0x81:
      return "GotoFrame " + std::to_string(in.ReadU16());
    case 0x83: {
      // The URL is read in its own statement so that it is surely taken before the target; inside
      // one expression the order of the two reads would not be fixed.
      const std::string url = ReadCString(in);
      return "GetURL '" + url + "' '" + ReadCString(in) + "'";
    }
    case 0x8B:
      return "SetTarget " + Quoted(payload);
    case 0x8C:
      return "GotoLabel " + Quoted(payload);
    case 0x96:
      return PushValues(payload);
    case 0x99:
    case 0x9D:
    case 0x94:
      return OpName(code) + " " + std::to_string(in.ReadS16());
    // Other actions show their name alone, so StoreRegister and ConstantPool appear without their
    // payload.
    default:
      return OpName(code);
  }
}

}  // namespace

// Gives one string per action. A record whose payload is cut short becomes a final "truncated"
// entry, because the failed reader then ends the loop; no error is returned.
std::vector<std::string> DisassembleActions(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> ops;
  BitReader in(bytes);
  while (in.Ok() && in.Remaining() > 0) {
    const std::uint8_t code = in.ReadU8();
    if (code < 0x80) {
      ops.push_back(OpName(code));
      continue;
    }
    const std::uint16_t length = in.ReadU16();
    const auto payload = in.ReadBytes(length);
    ops.push_back(in.Ok() ? DescribeRecord(code, payload) : "truncated " + OpName(code));
  }
  return ops;
}

base::Result<ReadMovie> ReadSwf(std::span<const std::uint8_t> file) {
  BitReader in(file);
  ReadMovie movie;
  const auto signature = in.ReadBytes(3);
  movie.signature.assign(signature.begin(), signature.end());
  movie.version = in.ReadU8();
  movie.fileLength = in.ReadU32();
  if (!in.Ok() || movie.signature != "FWS") return Malformed("not an uncompressed SWF");
  // The length field covers the whole file, including the 8 bytes read so far.
  if (movie.fileLength != file.size()) return Malformed("file length field differs from the size");
  movie.frameSize = ReadRectangle(in);
  // The rate is kept as the raw 8.8 fixed-point number: 12 frames a second is 0x0C00, or 3072.
  movie.frameRate = in.ReadU16();
  movie.frameCount = in.ReadU16();
  Parser parser(movie);
  auto status = parser.ParseTags(in, movie.frames, true);
  if (!status) return status.GetError();
  // ParseTags stops at the root End tag, so anything left over lies outside the movie.
  if (in.Remaining() != 0) return Malformed("bytes after the End tag");
  if (movie.frames.size() != movie.frameCount)
    return Malformed("frame count differs from ShowFrames");
  return movie;
}

base::Result<ReadMovie> ReadSwfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError(ErrorKind::kIo, "cannot open " + path.string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return ReadSwf(bytes);
}

}  // namespace lumiframe::test

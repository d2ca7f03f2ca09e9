// Tests of record and tag encodings against byte strings checked in a real player.
#include "swf/records.h"

#include <gtest/gtest.h>

#include <functional>

#include "movie_test_support.h"
#include "swf/control_tags.h"
#include "swf/tag_writer.h"

namespace lumiframe::swf {
namespace {

// Checks the low-level SWF writers byte for byte. A table pairs a small lambda that drives the
// writer with the text its output must equal, and one test runs each row on a fresh BitWriter and
// compares through Hex. Small builders supply matrices, placements and sound records so that a row
// names just the fields that matter to it. A separate test pins how pixels, reals and frame rates
// are rounded and clamped before they reach those writers.
struct EncodingCase {
  const char* name;
  std::function<void(BitWriter&)> write;
  // Must be in the exact form Hex gives: upper-case pairs, single spaces, no trailing space.
  const char* bytes;
};

// Takes raw twips, not pixels: 800 here is 40 pixels.
Matrix Translate(int x, int y) {
  Matrix m;
  m.translateX = Twips{x};
  m.translateY = Twips{y};
  return m;
}

Matrix Scale(double s) {
  Matrix m;
  m.scaleX = m.scaleY = Fixed16::FromReal(s);
  return m;
}

// Designated initialisers that skip optional fields trip -Wmissing-field-initializers in GCC.
PlaceObject Place(std::uint16_t depth, const std::function<void(PlaceObject&)>& set) {
  PlaceObject place;
  place.depth = depth;
  set(place);
  return place;
}

StartSoundRecord Start(bool stop, bool noMultiple, std::uint16_t loops) {
  StartSoundRecord start;
  start.soundId = 1;
  start.stop = stop;
  start.noMultiple = noMultiple;
  // A count of 0 leaves the loop field out of the encoding; 3 sets flag 0x04 and appends "03 00".
  start.loopCount = loops;
  return start;
}

const EncodingCase kCases[] = {
    {"stage rect 320x240",
     [](BitWriter& o) {
       // The first five bits give the width of each signed field. 6400 needs 13 bits plus a sign,
       // so 0x70 starts with 01110 (14). The 11000 of the next case needs 15, which makes that
       // rectangle one byte longer.
       WriteRect(o, {Twips{0}, Twips{6400}, Twips{0}, Twips{4800}});
     },
     "70 00 0C 80 00 00 96 00"},
    {"stage rect 550x400",
     [](BitWriter& o) {
       WriteRect(o, {Twips{0}, Twips{11000}, Twips{0}, Twips{8000}});
     },
     "78 00 05 5F 00 00 0F A0 00"},
    {"identity matrix", [](BitWriter& o) { WriteMatrix(o, Matrix{}); }, "00"},
    {"scale x20 matrix", [](BitWriter& o) { WriteMatrix(o, Scale(20)); }, "D9 40 00 05 00 00 00"},
    {"translate matrix", [](BitWriter& o) { WriteMatrix(o, Translate(800, 800)); }, "16 C8 19 00"},
    {"empty colour transform", [](BitWriter& o) { WriteColorTransform(o, {}); }, "04"},
    {"alpha 50% colour transform",
     [](BitWriter& o) {
       // Multipliers are in 1/256ths, so 128 is 50%. 256 takes 9 bits plus a sign, hence the width
       // 10 in the first byte, and the add terms left at their defaults are not written.
       WriteColorTransform(o, {ColorTransform::Terms{256, 256, 256, 128}, {}});
     },
     "69 00 40 10 02 00"},
    {"show frame", [](BitWriter& o) { WriteShowFrame(o); }, "40 00"},
    {"end", [](BitWriter& o) { WriteEnd(o); }, "00 00"},
    {"place character 1 at depth 1",
     [](BitWriter& o) {
       WritePlaceObject2(o, Place(1, [](PlaceObject& p) {
                           // The flags byte 06 is 0x02 for a character plus 0x04 for a matrix. The
                           // header 89 06 reads as 0x0689: tag code 26 in the upper bits and body
                           // length 9 in the lower six.
                           p.characterId = 1;
                           p.matrix = Translate(800, 800);
                         }));
     },
     "89 06 06 01 00 01 00 16 C8 19 00"},
    {"move depth 1",
     [](BitWriter& o) {
       WritePlaceObject2(o, Place(1, [](PlaceObject& p) {
                           p.move = true;
                           p.matrix = Translate(1200, 800);
                         }));
     },
     "87 06 05 01 00 18 96 06 40"},
    {"swap in character 2",
     [](BitWriter& o) {
       WritePlaceObject2(o, Place(1, [](PlaceObject& p) {
                           // Move together with a character id (flags 03) replaces what is at the
                           // depth; no matrix is written, so the old placement stays.
                           p.move = true;
                           p.characterId = 2;
                         }));
     },
     "85 06 03 01 00 02 00"},
    {"named instance",
     [](BitWriter& o) {
       WritePlaceObject2(o, Place(5, [](PlaceObject& p) {
                           p.characterId = 10;
                           p.name = "bar_mc";
                         }));
     },
     "8C 06 22 05 00 0A 00 62 61 72 5F 6D 63 00"},
    {"mask with clip depth",
     [](BitWriter& o) {
       WritePlaceObject2(o, Place(10, [](PlaceObject& p) {
                           p.characterId = 1;
                           p.clipDepth = 12;
                         }));
     },
     "87 06 42 0A 00 01 00 0C 00"},
    {"remove depth 1", [](BitWriter& o) { WriteRemoveObject2(o, 1); }, "02 07 01 00"},
    {"start sound", [](BitWriter& o) { WriteStartSound(o, Start(false, false, 0)); },
     "C3 03 01 00 00"},
    {"stop sound", [](BitWriter& o) { WriteStartSound(o, Start(true, false, 0)); },
     "C3 03 01 00 20"},
    {"no multiple, 3 loops", [](BitWriter& o) { WriteStartSound(o, Start(false, true, 3)); },
     "C5 03 01 00 14 03 00"},
    {"stop action", [](BitWriter& o) { WriteDoAction(o, ActionCode{{0x07}}); }, "02 03 07 00"},
    {"frame label", [](BitWriter& o) { WriteFrameLabel(o, "B"); }, "C2 0A 42 00"},
    {"long header on a small body",
     [](BitWriter& o) {
       // The body would fit a short header, but kLong forces the low six length bits to 63 and
       // puts the real length in the next four bytes.
       WriteTag(o, TagCode::kDefineShape3, std::vector<std::uint8_t>{1}, TagHeaderForm::kLong);
     },
     "3F 08 01 00 00 00 01"},
    {"62-byte body keeps the short header",
     [](BitWriter& o) {
       // Only the header is written, so the case needs no body. 62 is the largest length the six
       // bits can hold, because 63 marks the long form.
       WriteTagHeader(o, TagCode::kDoAction, 62, TagHeaderForm::kShortWhenPossible);
     },
     "3E 03"},
    {"63-byte body needs the long header",
     [](BitWriter& o) {
       WriteTagHeader(o, TagCode::kDoAction, 63, TagHeaderForm::kShortWhenPossible);
     },
     "3F 03 3F 00 00 00"},
};

TEST(RecordEncoding, MatchesCheckedBytes) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    BitWriter out;
    c.write(out);
    // Hex returns a std::string, so this compares text and not pointers.
    EXPECT_EQ(Hex(out.Bytes()), c.bytes);
  }
}

TEST(Units, ConversionsRoundAndClamp) {
  EXPECT_EQ(Twips::FromPixels(40).raw, 800);
  EXPECT_EQ(Twips::FromPixels(59.5).raw, 1190);
  // 0.026 pixels is 0.52 twips and rounds up to 1, while -0.024 is -0.48 and rounds to 0.
  // Truncation would fail the first of these.
  EXPECT_EQ(Twips::FromPixels(0.026).raw, 1);
  EXPECT_EQ(Twips::FromPixels(-0.024).raw, 0);
  EXPECT_EQ(Twips::FromPixels(1e12).raw, kMaxFieldMagnitude);
  // NaN has to become 0 explicitly, since converting it to an integer is undefined.
  EXPECT_EQ(Twips::FromPixels(std::nan("")).raw, 0);
  EXPECT_EQ(Fixed16::FromReal(1.5).raw, 0x18000);
  EXPECT_EQ(Fixed8::FromReal(0.5).raw, 128);
  // 1000 would be 256000 in 1/256ths; it is held at 2^14 - 1, the largest value of a signed 15-bit
  // field.
  EXPECT_EQ(Fixed8::FromReal(1000).raw, 16383);  // fits the transform's 15-bit fields
  EXPECT_EQ(FrameRate::FromFramesPerSecond(12).raw, 0x0C00);
  EXPECT_EQ(FrameRate::FromFramesPerSecond(12.5).raw, 0x0C80);
  EXPECT_EQ(FrameRate::FromFramesPerSecond(-3).raw, 0);
}

}  // namespace
}  // namespace lumiframe::swf

// Tests of the test-only SWF reader: its disassembly, and that it rejects what a player would not.
#include "swf_reader.h"

#include <gtest/gtest.h>

#include "movie_test_support.h"
#include "swf/control_tags.h"
#include "swf/tag_writer.h"

namespace lumiframe::swf {
namespace {

using Ops = std::vector<std::string>;

// An action is one code byte, and codes from 0x80 up add a two-byte little-endian length before
// their payload. The first Push has length 7: one type byte, the five letters of '_root' and the
// closing zero. The If offset is printed as stored; its 6 bytes would skip the GotoFrame record
// (5) and Stop (1). A record cut short must come out as a named "truncated" entry.
TEST(Disassembly, NamesActionsAndTheirPayloads) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Ops ops;
  };
  const Case cases[] = {
      {"_root.totalSlides=3;",
       {0x96, 0x07, 0x00, 0x00, '_',  'r',  'o',  'o',  't',  0x00, 0x1C, 0x96,
        0x0D, 0x00, 0x00, 't',  'o',  't',  'a',  'l',  'S',  'l',  'i',  'd',
        'e',  's',  0x00, 0x96, 0x05, 0x00, 0x07, 0x03, 0x00, 0x00, 0x00, 0x4F},
       {"Push '_root'", "GetVariable", "Push 'totalSlides'", "Push 3", "SetMember"}},
      {"getURL",
       {0x83, 0x0A, 0x00, 'h', 't', 't', 'p', 0x00, '_', 't', 'o', 'p', 0x00},
       {"GetURL 'http' '_top'"}},
      {"branch and goto",
       {0x9D, 0x02, 0x00, 0x06, 0x00, 0x81, 0x02, 0x00, 0x00, 0x00, 0x07},
       {"If 6", "GotoFrame 0", "Stop"}},
      {"label", {0x8C, 0x02, 0x00, 'B', 0x00}, {"GotoLabel 'B'"}},
      {"mixed push",
       {0x96, 0x06, 0x00, 0x05, 0x00, 0x02, 0x03, 0x04, 0x01},
       {"Push false null undefined r1"}},
      {"truncated record", {0x96, 0x09, 0x00, 0x00}, {"truncated Push"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::DisassembleActions(c.bytes), c.ops);
  }
}

// Only depth and character id are set. Used in a movie that defines no characters, it makes the
// placement refer to something undefined.
PlaceObject PlaceCharacter(std::uint16_t id) {
  PlaceObject place;
  place.depth = 1;
  place.characterId = id;
  return place;
}

// A movie of one frame holding the given tags.
std::vector<std::uint8_t> OneFrame(const std::function<void(BitWriter&)>& tags,
                                   int frameCount = 1) {
  // The frame count is passed apart from the tags, so a caller can announce 2 while a single
  // ShowFrame is written.
  return MovieBytes(
      [&](BitWriter& out) {
        tags(out);
        WriteShowFrame(out);
        WriteEnd(out);
      },
      frameCount);
}

void Nothing(BitWriter&) {}

// The length and frame count cases below alter this same movie, so its acceptance shows that their
// refusal comes from the altered value.
TEST(SwfReader, AcceptsAWellFormedMovie) { EXPECT_TRUE(test::ReadSwf(OneFrame(Nothing)).Ok()); }

TEST(SwfReader, RejectsWhatAPlayerWouldNot) {
  auto wrongLength = OneFrame(Nothing);
  // Bytes 4 to 7 of a SWF header hold the file length, low byte first, so changing byte 4 makes it
  // disagree with the real size.
  wrongLength[4] += 1;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"file length field", wrongLength},
      {"frame count", OneFrame(Nothing, 2)},
      {"no End tag", MovieBytes([](BitWriter& out) { WriteShowFrame(out); }, 1)},
      {"use before definition",
       OneFrame([](BitWriter& out) { WritePlaceObject2(out, PlaceCharacter(1)); })},
      {"tags after the last frame", MovieBytes(
                                        [](BitWriter& out) {
                                          WriteShowFrame(out);
                                          WriteDoAction(out, {{0x07}});
                                          WriteEnd(out);
                                        },
                                        1)},
      {"tag past the end", MovieBytes(
                               [](BitWriter& out) {
                                 // The header announces 40 bytes of body and nothing follows. The
                                 // frame count of 0 matches the absent ShowFrame.
                                 WriteTagHeader(out, TagCode::kDoAction, 40, TagHeaderForm::kLong);
                               },
                               0)},
      {"body not consumed", OneFrame([](BitWriter& out) {
         // RemoveObject2 holds just a 16-bit depth, so the third byte is left over.
         WriteTag(out, TagCode::kRemoveObject2, std::vector<std::uint8_t>{1, 0, 0});
       })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(test::ReadSwf(c.bytes).Ok());
  }
}

}  // namespace
}  // namespace lumiframe::swf

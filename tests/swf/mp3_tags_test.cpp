// Tests of finding MP3 tags: how long a tag that starts at a place is, and where the audio ends
// before the tags that close a file.
#include "swf/mp3_tags.h"

#include <gtest/gtest.h>

#include <optional>

#include "mp3_test_bytes.h"

namespace lumiframe::swf {
namespace {

using test::ApeTag;
using test::Bytes;
using test::Id3v2Tag;
using test::Join;
using test::Slice;

const Bytes kBody(100, 'x');
const Bytes kId3v1 = Join({{'T', 'A', 'G'}, Bytes(125, ' ')});
const Bytes kFrame = Join({{0xFF, 0xFB, 0x90, 0xC4}, Bytes(413, 0)});
constexpr std::size_t kApeItemSize = 4 + 4 + 6 + 100;  // value size, flags, "Cover\0", kBody

TEST(Mp3Tags, LengthOfTheTagThatStartsHere) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<std::size_t> length;
  };
  const Bytes id3v2 = Id3v2Tag(kBody, false);
  Bytes notSyncsafe = id3v2;
  notSyncsafe[9] |= 0x80;
  const Case cases[] = {
      {"ID3v2", Join({id3v2, kFrame}), 110},
      {"ID3v2 with a footer", Join({Id3v2Tag(kBody, true), kFrame}), 120},
      {"ID3v2 cut short", Slice(id3v2, 0, 109), std::nullopt},
      {"ID3v2 size not syncsafe", notSyncsafe, std::nullopt},
      {"APE tag from its header", Join({ApeTag(kBody, true), kFrame}), 32 + kApeItemSize + 32},
      {"APE footer alone",
       Join({Slice(ApeTag(kBody, false), kApeItemSize, kApeItemSize + 32), kFrame}), 32},
      {"ID3v1", Join({kId3v1, kFrame}), 128},
      {"ID3v1 cut short", Slice(kId3v1, 0, 127), std::nullopt},
      {"a frame", kFrame, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TagLengthAt(c.bytes), c.length);
  }
}

TEST(Mp3Tags, AudioEndsBeforeTheClosingTagsInAnyOrder) {
  struct Case {
    const char* name;
    Bytes file;
  };
  Bytes footerWithoutFlag = Id3v2Tag(kBody, true);
  footerWithoutFlag[footerWithoutFlag.size() - 5] = 0;
  const Case cases[] = {
      {"no tag", kFrame},
      {"ID3v1", Join({kFrame, kId3v1})},
      {"APE with a header, then ID3v1", Join({kFrame, ApeTag(kBody, true), kId3v1})},
      {"ID3v1, then APE without a header", Join({kFrame, kId3v1, ApeTag(kBody, false)})},
      {"ID3v2 appended with a footer", Join({kFrame, Id3v2Tag(kBody, true)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AudioEnd(c.file), kFrame.size());
  }
  // A "3DI" footer that lacks the footer flag is no footer.
  EXPECT_EQ(AudioEnd(Join({kFrame, footerWithoutFlag})), kFrame.size() + footerWithoutFlag.size());
}

}  // namespace
}  // namespace lumiframe::swf

// Tests of the MP3 scan: the rate and channels found over a whole file, the sound flags they
// give, and the files in which no frame is found or which cannot be read.
#include "builder/mp3_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "mp3_test_frames.h"

namespace lumiframe::builder {
namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A WAV header and a little silence: no byte pair in it starts an MPEG frame.
std::vector<std::uint8_t> WavFile() {
  constexpr char kHeader[] = "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0";
  std::vector<std::uint8_t> file(kHeader, kHeader + sizeof kHeader - 1);
  file.resize(2048, 0);
  return file;
}

TEST(Mp3FormatTest, RateChannelsAndFlagsOverTheWholeFile) {
  // A padded mono frame whose last three bytes, were the padding ignored, would begin a 48 kHz
  // stereo header in the bytes that follow it.
  std::vector<std::uint8_t> padded = Frames(k44kMonoPadded, 1);
  padded.back() = 0xFF;
  padded.insert(padded.end(), {0xFB, 0x94, 0x00});
  // A mono frame whose payload holds a 44.1 kHz stereo header: the scan jumps over it.
  std::vector<std::uint8_t> hidden = Frames(k22kMono, 2);
  std::copy_n(std::vector<std::uint8_t>{0xFF, 0xFB, 0x90, 0x00}.begin(), 4, hidden.begin() + 100);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int rate;
    bool stereo;
    int flags;
  };
  const Case cases[] = {
      {"44.1 kHz joint stereo", Frames(k44kJointStereo), 44100, true, 47},
      {"22.05 kHz mono", Frames(k22kMono), 22050, false, 42},
      {"16 kHz MPEG-2 mono", Frames(k16kMono), 16000, false, 38},
      {"16 kHz MPEG-2 stereo", Frames(k16kStereo), 16000, true, 39},
      {"8 kHz MPEG-2.5", Frames(k8kMono), 8000, false, 34},
      {"48 kHz takes the 44 kHz code", Frames(k48kStereo), 48000, true, 47},
      {"one stereo frame among mono ones",
       Join({Frames(k22kMono, 3), Frames(k22kStereo, 1), Frames(k22kMono, 3)}), 22050, true, 43},
      {"the highest rate wins", Join({Frames(k16kMono, 2), Frames(k22kMono, 1)}), 22050, false, 42},
      {"leading bytes before the first frame",
       Join({{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 7, 1, 2, 3, 4, 5, 6, 7}, Frames(k22kMono)}), 22050,
       false, 42},
      {"a truncated last frame still counts",
       [] {
         auto file = Frames(k22kMono, 2);
         AppendFrames(file, k44kJointStereo, 1, 50);
         return file;
       }(),
       44100, true, 47},
      {"a lone header",
       [] {
         std::vector<std::uint8_t> file;
         AppendFrames(file, k22kMono, 1, 4);
         return file;
       }(),
       22050, false, 42},
      {"padding moves the next jump by one byte", padded, 44100, false, 46},
      {"a header inside a frame's payload is skipped", hidden, 22050, false, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream file(Text(c.file));
    const auto format = ScanMp3Format(file);
    ASSERT_TRUE(format.Ok()) << format.GetError().message;
    EXPECT_EQ(format.Value().sampleRate, c.rate);
    EXPECT_EQ(format.Value().stereo, c.stereo);
    EXPECT_EQ(Mp3SoundFlags(format.Value()), c.flags);
  }
}

TEST(Mp3FormatTest, FilesWithoutAFrameHeaderFail) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"three header bytes", {0xFF, 0xFB, 0x90}},
      {"a WAV file", WavFile()},
      {"reserved version", {0xFF, 0xEB, 0x90, 0x40, 0, 0, 0, 0}},
      {"Layer II", {0xFF, 0xFD, 0x90, 0x40, 0, 0, 0, 0}},
      {"free bit rate", {0xFF, 0xFB, 0x00, 0x40, 0, 0, 0, 0}},
      {"bad bit rate", {0xFF, 0xFB, 0xF0, 0x40, 0, 0, 0, 0}},
      {"reserved sample rate", {0xFF, 0xFB, 0x9C, 0x40, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream file(Text(c.file));
    const auto format = ScanMp3Format(file);
    ASSERT_FALSE(format.Ok());
    EXPECT_EQ(format.GetError().kind, base::ErrorKind::kInvalidInput);
  }
}

TEST(Mp3FormatTest, LeavesTheFileAtItsStart) {
  std::istringstream file(Text(Frames(k44kJointStereo)));
  file.seekg(600);  // wherever it was, the scan starts at the beginning
  ASSERT_TRUE(ScanMp3Format(file).Ok());
  EXPECT_EQ(file.tellg(), 0);
  EXPECT_EQ(file.get(), 0xFF);
}

// A file that claims more bytes than it can deliver, like a file cut short while it is read.
class ShortReadBuffer : public std::streambuf {
 public:
  ShortReadBuffer(std::string text, std::streamoff claimed)
      : text_(std::move(text)), claimed_(claimed) {}

 protected:
  pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
    const off_type base = dir == std::ios::beg ? 0 : dir == std::ios::cur ? position_ : claimed_;
    position_ = base + off;
    return position_;
  }
  pos_type seekpos(pos_type position, std::ios::openmode which) override {
    return seekoff(position, std::ios::beg, which);
  }
  std::streamsize xsgetn(char* out, std::streamsize count) override {
    const auto available = std::max<std::streamoff>(0, std::ssize(text_) - position_);
    const auto n = std::min<std::streamsize>(count, available);
    std::copy_n(text_.begin() + position_, n, out);
    position_ += n;
    return n;
  }

 private:
  std::string text_;
  std::streamoff claimed_;
  std::streamoff position_ = 0;
};

TEST(Mp3FormatTest, AReadErrorFailsWhateverWasFound) {
  // Frames are found in the first block read; the read of the next one comes up short.
  const auto frames = Frames(k44kJointStereo, 200);
  ShortReadBuffer buffer(Text(frames), static_cast<std::streamoff>(frames.size()) + 1000);
  std::istream file(&buffer);
  const auto format = ScanMp3Format(file);
  ASSERT_FALSE(format.Ok());
  EXPECT_EQ(format.GetError().kind, base::ErrorKind::kIo);
}

TEST(Mp3FormatTest, ScansPastOneReadBlock) {
  // 400 frames of 208 bytes span more than one block of the reader; a frame straddles the seam.
  auto file = Frames(k22kMono, 400);
  AppendFrames(file, k44kJointStereo, 1);
  std::istringstream in(Text(file));
  const auto format = ScanMp3Format(in);
  ASSERT_TRUE(format.Ok());
  EXPECT_EQ(format.Value().sampleRate, 44100);
  EXPECT_TRUE(format.Value().stereo);
}

}  // namespace
}  // namespace lumiframe::builder

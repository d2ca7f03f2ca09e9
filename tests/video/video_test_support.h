// Test helpers for the video layer: a scratch folder, shell commands (Debian's ffmpeg makes and
// checks the media), tones written as MP3s and decoders read to the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/temporary_directory.h"
#include "video/audio_decoder.h"

namespace lumiframe::test {

inline base::TemporaryDirectory MakeScratchFolder() {
  return base::TemporaryDirectory::Create("video-test-").Value();
}

// A scratch folder for each test, removed afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  base::TemporaryDirectory folder_ = MakeScratchFolder();
};

// Runs a shell command and returns what it printed; a command that fails fails the test.
inline std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// A 440 Hz sine, the same on every channel.
struct Tone {
  double amplitude = 0.5;  // of full scale
  int rate = 44100;
  int channels = 1;
  double seconds = 1;
  // false: no Xing header, so readers estimate the length from the bit rate (and FFmpeg warns).
  bool lengthHeader = true;
};

// Writes the tone as an MP3 with Debian's ffmpeg.
inline void WriteTone(const std::filesystem::path& path, const Tone& tone) {
  const std::string wave = std::to_string(tone.amplitude) + "*sin(2*PI*440*t)";
  std::string waves = wave;
  for (int channel = 1; channel < tone.channels; ++channel) waves += "|" + wave;
  Run("ffmpeg -v error -y -f lavfi -i 'aevalsrc=" + waves + ":d=" + std::to_string(tone.seconds) +
      "' -ar " + std::to_string(tone.rate) + (tone.lengthHeader ? "" : " -write_xing 0") + " '" +
      path.string() + "'");
}

// Reads in pieces of an awkward size until the end, as the mixer does.
inline std::vector<float> ReadAll(video::AudioDecoder& decoder) {
  std::vector<float> samples;
  for (;;) {
    auto read = decoder.Read(1000, samples);
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.GetError().message);
    if (!read.Ok() || read.Value() == 0) return samples;
  }
}

}  // namespace lumiframe::test

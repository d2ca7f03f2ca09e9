// Test helpers: save a movie to a scratch file, collect the sinks' messages and read it back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "swf/movie.h"
#include "swf/tag_writer.h"
#include "swf_reader.h"

namespace lumiframe::swf {

// Sinks that record every message, for assertions on what was reported.
struct RecordingSinks {
  std::vector<std::string> warnings;
  std::vector<std::string> errors;

  Sinks Get() {
    return {[this](std::string_view m) { warnings.emplace_back(m); },
            [this](std::string_view m) { errors.emplace_back(m); }};
  }
};

// A scratch folder of its own for each test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::path(::testing::TempDir()) / ("lumiframe_swf_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Saves the movie and parses it back; fails the test when the save or the parse fails.
inline test::ReadMovie SaveAndRead(const Movie& movie, const ScratchDir& dir,
                                   RecordingSinks* sinks = nullptr) {
  RecordingSinks local;
  RecordingSinks& used = sinks ? *sinks : local;
  const auto path = dir / "movie.swf";
  const auto saved = movie.Save(path, used.Get());
  EXPECT_TRUE(saved.Ok()) << (saved.Ok() ? "" : saved.GetError().message);
  auto read = test::ReadSwfFile(path);
  EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.GetError().message);
  return read.Ok() ? std::move(read).Value() : test::ReadMovie{};
}

// A movie made of the given root tags, behind a header with the right file length.
inline std::vector<std::uint8_t> MovieBytes(const std::function<void(BitWriter&)>& tags,
                                            int frameCount) {
  BitWriter file;
  file.WriteBytes(std::vector<std::uint8_t>{'F', 'W', 'S', 5, 0, 0, 0, 0});
  WriteRect(file, {});
  file.WriteU16(0x0C00);
  file.WriteU16(static_cast<std::uint16_t>(frameCount));
  tags(file);
  auto bytes = std::move(file).Take();
  const auto size = static_cast<std::uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return bytes;
}

// Bytes as "0A FF 03", so a failing comparison shows where the bytes differ.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char byte[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", b);
    out += byte;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace lumiframe::swf

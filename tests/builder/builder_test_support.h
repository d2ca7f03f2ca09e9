// Test helpers: descriptions and JPEG pictures in a scratch folder, built and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/progress.h"
#include "builder/build_movie.h"
#include "media_fixtures.h"
#include "swf/action/action_compiler.h"
#include "swf_reader.h"

namespace lumiframe::builder {

// Counts the builder's steps, hands each step's number to onStep and asks the stop at step stopAt
// (0: never).
class StepProgress final : public base::Progress {
 public:
  explicit StepProgress(int stopAt = 0, std::function<void(int)> onStep = {})
      : stopAt_(stopAt), onStep_(std::move(onStep)) {}

  void SetRange(int, int, int) override {}
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override { return position; }
  int Advance() override {
    ++steps;
    if (onStep_) onStep_(steps);
    if (steps == stopAt_) stop_.request_stop();
    return steps;
  }
  std::stop_token StopToken() const override { return stop_.get_token(); }

  int steps = 0;

 private:
  int stopAt_;
  std::function<void(int)> onStep_;
  std::stop_source stop_;
};

// A scratch folder for each test, removed afterwards.
class BuilderTest : public ::testing::Test {
 protected:
  BuilderTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::path(::testing::TempDir()) / ("lumiframe_builder_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~BuilderTest() override { std::filesystem::remove_all(dir_); }

  // A small grey JPEG in the scratch folder; returns its path.
  std::string WritePicture(const std::string& name = "slide.jpg", int width = 16, int height = 16) {
    const auto path = dir_ / name;
    test::WriteFile(path, test::MakeGreyJpeg(width, height));
    return path.string();
  }

  // A Slide element with a picture and two key points given as attribute text.
  static std::string Slide(const std::string& picture, const std::string& first,
                           const std::string& second, const std::string& extra = "") {
    return "<Slide><Image FileName=\"" + picture + "\"/><PanZooms><PanZoom " + first +
           "/><PanZoom " + second + "/></PanZooms>" + extra + "</Slide>";
  }

  // Writes the description, builds it and reads the movie back.
  test::ReadMovie Build(const std::string& description, const BuildOptions& options = {},
                        base::Progress* progress = nullptr) {
    outcome_ = BuildFile(description, options, progress);
    EXPECT_EQ(outcome_.result, BuildResult::kBuilt);
    auto read = test::ReadSwfFile(Output());
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.GetError().message);
    return read.Ok() ? std::move(read).Value() : test::ReadMovie{};
  }

  BuildOutcome BuildFile(const std::string& description, const BuildOptions& options = {},
                         base::Progress* progress = nullptr) {
    std::ofstream(dir_ / "movie.xml", std::ios::binary) << description;
    base::NullProgress none;
    return BuildMovie(dir_ / "movie.xml", Output(), progress ? *progress : none, options);
  }

  std::filesystem::path Output() const { return dir_ / "movie.swf"; }

  std::filesystem::path dir_;
  BuildOutcome outcome_;
};

// The bytes a script compiles to, to compare with what a frame holds.
inline std::vector<std::uint8_t> Compiled(const std::string& script) {
  auto code = swf::CompileActionScript(script, [](std::string_view) {});
  EXPECT_TRUE(code.has_value()) << script;
  return code ? code->bytes : std::vector<std::uint8_t>{};
}

// Each action list of the frame as bytes.
inline std::vector<std::vector<std::uint8_t>> FrameScripts(const test::ReadFrame& frame) {
  std::vector<std::vector<std::uint8_t>> out;
  for (const auto& actions : frame.actions) out.push_back(actions.bytes);
  return out;
}

inline std::vector<std::vector<std::uint8_t>> CompiledAll(const std::vector<std::string>& scripts) {
  std::vector<std::vector<std::uint8_t>> out;
  for (const auto& script : scripts) out.push_back(Compiled(script));
  return out;
}

// The placement of the slide picture's depth in the frame, if any.
inline const test::ReadPlacement* PictureIn(const test::ReadFrame& frame) {
  for (const auto& p : frame.placements) {
    if (p.depth == 1006) return &p;
  }
  return nullptr;
}

}  // namespace lumiframe::builder

// fuzz_build_movie: builds a movie from any text taken as a movie description. The description's
// pictures "a.jpg" and "b.jpg" are fixtures in the run's own folder; "missing.jpg" is not there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/progress.h"
#include "builder/build_movie.h"
#include "media_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Stops the build at its thousandth step, so that an input with countless slides stays quick.
class StepLimit final : public lumiframe::base::Progress {
 public:
  void SetRange(int, int, int) override {}
  void ShowMessage(std::string_view) override {}
  int MoveTo(int position) override { return position; }
  int Advance() override {
    if (++steps_ == 1000) stop_.request_stop();
    return steps_;
  }
  std::stop_token StopToken() const override { return stop_.get_token(); }

 private:
  int steps_ = 0;
  std::stop_source stop_;
};

// The folder the fixtures live in, made once; the run works inside it so that relative picture
// names in descriptions find them.
const fs::path& FixtureFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz_build_movie-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path made(pattern);
    lumiframe::test::WriteFile(made / "a.jpg", lumiframe::test::MakeGreyJpeg(16, 12));
    lumiframe::test::WriteFile(made / "b.jpg", lumiframe::test::MakeGreyJpeg(40, 30));
    fs::current_path(made);
    std::atexit([] { fs::remove_all(FixtureFolder()); });
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = FixtureFolder();
  const fs::path description = folder / "movie.xml";
  const fs::path output = folder / "movie.swf";
  std::ofstream(description, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  StepLimit progress;
  lumiframe::builder::BuildMovie(description, output, progress, {});
  fs::remove(description);
  fs::remove(output);
  return 0;
}

// fuzz_build_movie: builds a movie from any text taken as a movie description. The description's
// pictures "a.jpg" and "b.jpg" are fixtures in the run's own folder; "missing.jpg" is not there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "builder/build_movie.h"
#include "media_fixtures.h"

namespace {

namespace fs = std::filesystem;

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
  int calls = 0;
  lumiframe::builder::BuildMovie(description, output, [&] { return ++calls < 1000; }, {});
  fs::remove(description);
  fs::remove(output);
  return 0;
}

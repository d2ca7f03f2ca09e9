// fuzz_read_project: reads any bytes as a project file; a project that loads must save, and the
// saved file must load again with as many slides and the same settings. Every slide then goes
// through the movie description export's arithmetic, so numbers at the ends of their range are
// checked all the way. Photos are stubbed: every path loads except those naming a "missing" photo.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "doc/project_file.h"
#include "publish/description/slide_export.h"

namespace {

namespace fs = std::filesystem;
using lumiframe::base::Done;
using lumiframe::base::ErrorKind;
using lumiframe::base::MakeError;
using lumiframe::base::NullProgress;
using lumiframe::base::Status;
using lumiframe::doc::Album;
using lumiframe::doc::ReadProject;
using lumiframe::doc::Slide;
using lumiframe::doc::WriteProject;

Status StubPicture(Slide& slide) {
  if (slide.path.Str().find("missing") != std::string::npos) {
    return MakeError(ErrorKind::kIo, "missing photo");
  }
  slide.picture = std::make_unique<lumiframe::base::Image>(2, 2);
  slide.photoWidth = 64;
  slide.photoHeight = 48;
  return Done{};
}

// Memory-backed when the system has such a folder, since every save waits for the disk.
fs::path FastTemporaryRoot() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// One input's folder for the project and its saved copy, removed with them afterwards (libFuzzer
// may end the process without running exit handlers).
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (FastTemporaryRoot() / "fuzz_read_project-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder() { fs::remove_all(path_); }

  fs::path File(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The settings a save keeps: a panel height below 1 is saved as the default height.
lumiframe::doc::MovieSettings SavedSettings(const Album& album) {
  lumiframe::doc::MovieSettings settings = album.Settings();
  settings.navPanel = album.GetNavigationPanel();
  return settings;
}

// The Slide elements export makes of each slide, for a stub picture of the stub photo's size.
void ExportEverySlide(const Album& album) {
  const lumiframe::imaging::PreparedPicture picture{"picture.jpg", 64.0f, 48.0f};
  const lumiframe::publish::FrameSize frame{album.Settings().frameWidth,
                                            album.Settings().frameHeight};
  for (int i = 0; i < album.SlideCount(); ++i) {
    const Slide& slide = album.SlideAt(i);
    lumiframe::publish::ExportSlide(slide, picture, frame, {});
    lumiframe::publish::ExportSlideEnd(slide, picture, frame);
    lumiframe::publish::ExportSlideStart(slide, picture, frame);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunFolder folder;
  const fs::path input = folder.File("input.lmf");
  const fs::path saved = folder.File("saved.lmf");
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  NullProgress progress;
  Album album;
  if (!ReadProject(album, input, progress, StubPicture).result) return 0;
  ExportEverySlide(album);
  if (!WriteProject(album, saved)) std::abort();

  Album again;
  if (!ReadProject(again, saved, progress, StubPicture).result) std::abort();
  if (again.SlideCount() != album.SlideCount()) std::abort();
  if (SavedSettings(again) != SavedSettings(album)) std::abort();
  return 0;
}

// What the fuzz targets that read project files share.
#include "project_fuzzing.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace lumiframe::fuzzing {
namespace {

namespace fs = std::filesystem;

// Memory-backed when the system has such a folder, since every save waits for the disk.
fs::path FastTemporaryRoot() {
  // With the error code, a missing folder gives false instead of an exception; one that exists may
  // still refuse writing, hence the second check.
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

base::Status StubPicture(doc::Slide& slide) {
  // The whole path is searched, so a folder named "missing" fails its photos too; the slide is
  // then left unchanged.
  if (slide.path.Str().find("missing") != std::string::npos) {
    return base::MakeError(base::ErrorKind::kIo, "missing photo");
  }
  slide.picture = std::make_unique<base::Image>(2, 2);
  slide.photoWidth = 64;
  slide.photoHeight = 48;
  return base::Done{};
}

RunFolder::RunFolder() {
  // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds the
  // real name.
  std::string pattern = (FastTemporaryRoot() / "lumiframe-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

RunFolder::~RunFolder() { fs::remove_all(path_); }

fs::path RunFolder::Write(const char* name, const std::uint8_t* data, std::size_t size) const {
  const fs::path path = File(name);
  // The temporary stream closes as this statement ends, so the bytes are flushed before the caller
  // gets the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

doc::MovieSettings SavedSettings(const doc::Album& album) {
  doc::MovieSettings settings = album.Settings();
  settings.navPanel = album.GetNavigationPanel();
  return settings;
}

}  // namespace lumiframe::fuzzing

// What the fuzz targets that read project files share: a folder for each input's files, a stub
// photo loader and the settings a save keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/result.h"
#include "doc/album.h"
#include "doc/movie_settings.h"
#include "doc/slide.h"

namespace lumiframe::fuzzing {

// Every photo loads as a 64 x 48 photo, except those whose path names a "missing" one.
base::Status StubPicture(doc::Slide& slide);

// One input's folder, removed with its files afterwards (libFuzzer may end the process without
// running exit handlers, so nothing is left for those).
class RunFolder {
 public:
  RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();

  std::filesystem::path File(const char* name) const { return path_ / name; }
  // A file of the folder holding the bytes given.
  std::filesystem::path Write(const char* name, const std::uint8_t* data, std::size_t size) const;

 private:
  std::filesystem::path path_;
};

// The settings a save keeps: a panel height below 1 is saved as the default height.
doc::MovieSettings SavedSettings(const doc::Album& album);

}  // namespace lumiframe::fuzzing

// fuzz_picture_loader: any bytes, saved as a photo file, either load as a reduced picture within
// the size rule or give an error; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "base/temporary_directory.h"
#include "imaging/load_picture.h"
#include "imaging/size_plan.h"

namespace {

const std::filesystem::path& PhotoPath() {
  static lumiframe::base::TemporaryDirectory directory =
      std::move(lumiframe::base::TemporaryDirectory::Create("lumiframe-fuzz-")).Value();
  static const std::filesystem::path path = directory.Path() / "photo.jpg";
  return path;
}

}  // namespace

// libheif's AV1 path loses two small dav1d blocks on an AVIF whose picture item holds no data
// (Debian 12's libheif 1.15 and dav1d 1.0); a leak in those libraries, not in ours.
// GLib 2.74's slice allocator keeps 2,032 bytes of free lists for each thread. A libvips worker
// thread ends after 15 idle seconds; as GLib frees that thread's data, freeing its thread record
// makes the free lists anew, which are freed a moment later. A leak check that falls in that
// moment reports them; only calloc and g_malloc0 show, since GLib keeps no frame pointers. A
// race between GLib's thread end and LeakSanitizer, not a leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdav1d.so\n"
         "leak:g_malloc0\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(PhotoPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto loaded = lumiframe::imaging::LoadPicture(PhotoPath());
  if (!loaded) return 0;
  const auto& picture = loaded.Value().picture;
  const int side = lumiframe::imaging::kPictureSide;
  if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > side ||
      picture.Height() > side) {
    std::abort();  // the size rule was broken
  }
  return 0;
}

// Starting libvips once, restricting its loaders and cache, and collecting its error messages.
#include "imaging/vips_runtime.h"

#include <vips/vips.h>

#include <array>

namespace lumiframe::imaging {
namespace {

// The decoders photos may reach: the file loaders of the supported formats and nothing else. BMP
// has none here: libvips reads it only through ImageMagick, so our own decoder does.
constexpr std::array kAllowedLoaders{"VipsForeignLoadJpegFile",  "VipsForeignLoadPngFile",
                                     "VipsForeignLoadNsgifFile", "VipsForeignLoadTiffFile",
                                     "VipsForeignLoadHeifFile",  "VipsForeignLoadWebpFile",
                                     "VipsForeignLoadJxlFile"};

// libvips also prints warnings (a damaged tile, a short read) on standard error. Every failure
// reaches our caller as an error value carrying libvips' message, so the printout is dropped.
void DropWarning(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

base::Status Start() {
  if (VIPS_INIT("lumiframe") != 0) {
    return VipsError(base::ErrorKind::kUnsupported, "cannot start libvips", TakeVipsError());
  }
  vips_operation_block_set("VipsForeignLoad", TRUE);
  for (const char* loader : kAllowedLoaders) vips_operation_block_set(loader, FALSE);
  vips_cache_set_max(0);
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, DropWarning, nullptr);
  return base::Done{};
}

}  // namespace

base::Status StartVips() {
  static const base::Status started = Start();
  return started;
}

std::string TakeVipsError() {
  std::string text = OneLine(vips_error_buffer());
  vips_error_clear();
  return text;
}

std::string OneLine(std::string_view text) {
  // libvips ends each message with a line break; one line reads better inside ours.
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      line += "; ";
    } else {
      line += c;
    }
  }
  return line;
}

base::Error VipsError(base::ErrorKind kind, std::string_view what, std::string_view detail) {
  std::string message(what);
  if (!detail.empty()) message += ": " + std::string(detail);
  return base::MakeError(kind, std::move(message));
}

}  // namespace lumiframe::imaging

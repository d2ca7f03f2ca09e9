/*
 * Stateless helpers that build the strings for FFmpeg's file opening and for failure messages.
 */
#include "video/ffmpeg_text.h"

#include <system_error>

extern "C" {
#include <libavutil/error.h>
}

namespace lumiframe::video::ffmpeg {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_make_error_string(text, sizeof text, code);
  return text;
}

std::string FileUrl(const std::filesystem::path& path) {
  // Filled instead of throwing; on failure the path goes in as given, perhaps relative.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return "file:" + (error ? path : absolute).string();
}

}  // namespace lumiframe::video::ffmpeg

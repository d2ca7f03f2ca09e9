// lumiframe_render_frames: chosen frames of a described movie, drawn by our own renderer, as PNG
// files, for comparing them with what the real player draws of the same movie.
//
//   lumiframe_render_frames DESCRIPTION.xml OUT_PREFIX [--size WxH] FRAME...
//
// Writes OUT_PREFIX<FRAME>.png for each frame asked for (1-based, in the order they play).
#include <cairo.h>

#include <charconv>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "base/progress.h"
#include "builder/build_movie.h"
#include "builder/description_file.h"
#include "publish/video/video_pictures.h"
#include "render/movie_renderer.h"

namespace {

using namespace lumiframe;

// Accepts the text only if the whole of it is a decimal int: "12" gives 12, while "", "12a", "+5"
// and a value too large for int give nullopt. A minus sign parses, so the caller checks the range
// itself.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the exit status for a bad command line, 2, so main can return the call directly;
// failures after the arguments are parsed exit with 1.
int Usage() {
  std::cerr << "usage: lumiframe_render_frames DESCRIPTION.xml OUT_PREFIX [--size WxH] FRAME...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string description = argv[1];
  const std::string prefix = argv[2];
  std::optional<std::pair<int, int>> size;
  // The set sorts the requested numbers and drops repeats, so "5 3 5" becomes {3, 5}, whatever
  // order they were typed in.
  std::set<int> frames;
  for (int i = 3; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A "--size" with nothing after it fails this test, reaches the Number branch below and ends
    // in the usage message.
    if (argument == "--size" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      const auto cross = value.find('x');
      const auto width = Number(value.substr(0, cross));
      // Without an 'x' the width above is parsed from the whole value, so the missing height is
      // what rejects "640".
      const auto height =
          cross == std::string_view::npos ? std::nullopt : Number(value.substr(cross + 1));
      if (!width || !height) return Usage();
      size = std::pair{*width, *height};
    } else if (const auto frame = Number(argument); frame && *frame > 0) {
      frames.insert(*frame);
    } else {
      return Usage();
    }
  }

  builder::BuildOptions options;
  options.message = [](std::string_view message) { std::cerr << message << "\n"; };
  const auto root = builder::LoadDescription(description);
  if (!root) {
    std::cerr << root.GetError().message << "\n";
    return 1;
  }
  base::NullProgress progress;
  const builder::BuiltMovie built = builder::BuildMovieInMemory(*root.Value(), progress, options);
  const int width = size ? size->first : static_cast<int>(built.movie->StageWidth());
  const int height = size ? size->second : static_cast<int>(built.movie->StageHeight());
  publish::VideoPictures pictures(1);
  render::MovieRenderer renderer(*built.movie, width, height, pictures);
  // Frames are drawn one after another from the start, wanted or not, and the loop stops as soon
  // as the last wanted one is written: for {3, 5} it draws five frames and saves two.
  while (!frames.empty()) {
    const base::Result<bool> drawn = renderer.DrawNextFrame();
    if (!drawn) {
      std::cerr << drawn.GetError().message << "\n";
      return 1;
    }
    // A false value is the normal end of the movie, not an error; whatever is still in the set is
    // reported after the loop.
    if (!drawn.Value()) break;
    // erase returns how many entries it removed, so 0 means this frame was not asked for.
    if (!frames.erase(renderer.FramesDrawn())) continue;
    // Cairo wraps the renderer's pixels without copying them, so this surface must not outlive the
    // buffer; it is made anew for each saved frame. The const_cast only satisfies Cairo's
    // signature, as writing a PNG reads the pixels.
    render::SurfaceHandle frame(
        cairo_image_surface_create_for_data(const_cast<unsigned char*>(renderer.Data()),
                                            CAIRO_FORMAT_ARGB32, width, height, renderer.Stride()));
    const std::string path = prefix + std::to_string(renderer.FramesDrawn()) + ".png";
    if (cairo_surface_write_to_png(frame.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  if (!frames.empty()) {
    std::cerr << "the movie ended before frame " << *frames.begin() << "\n";
    return 1;
  }
  return 0;
}

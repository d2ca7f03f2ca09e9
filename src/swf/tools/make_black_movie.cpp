// make_black_movie: writes the blank movie the preview shows when stopped: one frame, black stage.
#include <cstdio>

#include "swf/movie.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.swf\n", argv[0]);
    return 2;
  }
  lumiframe::swf::Movie movie;
  movie.SetBackground({0, 0, 0});
  movie.NextFrame();
  const lumiframe::swf::Sinks sinks{
      .warning =
          [](std::string_view m) {
            std::fprintf(stderr, "warning: %.*s\n", int(m.size()), m.data());
          },
      .error =
          [](std::string_view m) {
            std::fprintf(stderr, "error: %.*s\n", int(m.size()), m.data());
          }};
  return movie.Save(argv[1], sinks) ? 0 : 1;
}

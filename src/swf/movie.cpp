// Movie: the root timeline with the stage's size, frame rate and background, saved as an
// uncompressed SWF version 5 file.
#include "swf/movie.h"

#include "swf/movie_writer.h"

namespace lumiframe::swf {

void Movie::SetDimension(double width, double height) {
  stage_ = {Twips{0}, Twips::FromPixels(width), Twips{0}, Twips::FromPixels(height)};
}

base::Status Movie::Save(const std::filesystem::path& path, const Sinks& sinks) const {
  OutputFile file(path);
  if (!file.Ok()) {
    sinks.Error("movie: cannot create " + path.string());
    return base::MakeError(base::ErrorKind::kIo, "cannot create " + path.string());
  }
  MovieWriter writer(file, sinks);
  auto status = writer.Write(*this);
  if (!status) sinks.Error("movie: " + status.GetError().message);
  return status;
}

}  // namespace lumiframe::swf

// Checks on the files a publish or an export will write.
#include "publish/output_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "publish/page/player_page.h"

namespace lumiframe::publish {
namespace {

namespace fs = std::filesystem;

base::Error CannotWrite(const fs::path& file, const std::string& reason) {
  return base::MakeError(base::ErrorKind::kIo, "cannot write \"" + file.string() + "\": " + reason);
}

// Makes and removes a file in folder, which is what the real output will need.
base::Status TryNewFileIn(const fs::path& folder, const fs::path& file) {
  std::string probe = (folder / ".lumiframe-check-XXXXXX").string();
  const int descriptor = ::mkstemp(probe.data());
  if (descriptor < 0) return CannotWrite(file, std::strerror(errno));
  ::close(descriptor);
  ::unlink(probe.c_str());
  return base::Done{};
}

// Every file the album reads: photos, narrations and the music, used or not.
std::vector<fs::path> AlbumInputs(const doc::Album& album) {
  std::vector<fs::path> inputs;
  for (int i = 0; i < album.SlideCount(); ++i) {
    const doc::Slide& slide = album.SlideAt(i);
    inputs.emplace_back(slide.path.Str());
    if (slide.narrationPath) inputs.emplace_back(slide.narrationPath->Str());
  }
  if (!album.Settings().music.path.empty()) inputs.emplace_back(album.Settings().music.path);
  return inputs;
}

// Whether two names lead to one file, through links and relative parts alike.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return false;
  const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && first == second;
}

base::Error WouldOverwrite(const fs::path& output, const std::string& what) {
  return base::MakeError(base::ErrorKind::kInvalidInput,
                         "publishing to \"" + output.string() + "\" would overwrite " + what +
                             "; choose another name, such as NAME.swf");
}

}  // namespace

base::Status CheckWritable(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code error;
  const fs::file_status folderStatus = fs::status(folder, error);
  if (!fs::exists(folderStatus)) return CannotWrite(file, "its folder does not exist");
  if (!fs::is_directory(folderStatus)) return CannotWrite(file, "its folder is not a folder");
  if (fs::is_directory(fs::status(file, error))) return CannotWrite(file, "it is a folder");
  return TryNewFileIn(folder, file);
}

base::Status CheckPublishOutputs(const doc::Album& album, const fs::path& moviePath,
                                 bool withPage) {
  // The page and the player's folder are named after the movie, in its folder.
  if (withPage && PlayerPagePath(moviePath) == moviePath) {
    return WouldOverwrite(moviePath, "the movie with its own page");
  }
  if (withPage && PlayerFolderPath(moviePath) == moviePath) {
    return WouldOverwrite(moviePath, "the movie with the player's folder");
  }
  std::vector<fs::path> outputs{moviePath};
  if (withPage) outputs.push_back(PlayerPagePath(moviePath));
  // An output that does not exist yet is none of the files the album reads.
  std::erase_if(outputs, [](const fs::path& output) {
    std::error_code error;
    return !fs::exists(output, error);
  });
  for (const fs::path& input : AlbumInputs(album)) {
    for (const fs::path& output : outputs) {
      if (SameFile(input, output)) return WouldOverwrite(output, "\"" + input.string() + "\"");
    }
  }
  return CheckWritable(moviePath);
}

}  // namespace lumiframe::publish

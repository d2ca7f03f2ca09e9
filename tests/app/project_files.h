// Project files as the file commands' tests read them: without a progress window, and as text.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/progress.h"
#include "doc/project_file.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::app::testing {

inline base::StatusReport ReadDirectly(doc::Album& album, const std::filesystem::path& path) {
  base::NullProgress progress;
  return doc::ReadProject(album, path, progress, publish::LoadSlidePicture);
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace lumiframe::app::testing

// The list of a command's temporary files and their deletion.
#include "base/temporary_files.h"

#include <algorithm>

namespace lumiframe::base {
namespace {

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;  // a file that is already gone is what we wanted
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::filesystem::path TemporaryFiles::NewPath(std::string_view stem, std::string_view extension) {
  paths_.push_back(directory_->UniqueName(stem, extension));
  return paths_.back();
}

void TemporaryFiles::Delete(const std::filesystem::path& path) {
  RemoveQuietly(path);
  std::erase(paths_, path);
}

void TemporaryFiles::DeleteAll() {
  for (const auto& path : paths_) RemoveQuietly(path);
  paths_.clear();
}

}  // namespace lumiframe::base

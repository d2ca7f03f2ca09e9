// TemporaryFiles: the temporary files one command made, deleted when the command ends.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/temporary_directory.h"

namespace lumiframe::base {

// Each command that writes temporary files (prepared pictures, descriptions, fonts, preview
// movies) holds one of these on its stack: the files it lists are deleted when it goes out of
// scope, so a cancel, a failure or an early return leaves nothing behind.
class TemporaryFiles {
 public:
  explicit TemporaryFiles(TemporaryDirectory& directory) : directory_(&directory) {}
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;
  ~TemporaryFiles() { DeleteAll(); }

  // A fresh name in the run's folder, already listed, so whatever gets written there (even part of
  // a file) is deleted with the others.
  std::filesystem::path NewPath(std::string_view stem, std::string_view extension);

  // Deletes one listed file now and drops it from the list (a file whose writing failed).
  void Delete(const std::filesystem::path& path);

  // Deletes every listed file and empties the list.
  void DeleteAll();

  // Empties the list without deleting anything: the files are kept for good.
  void Keep() { paths_.clear(); }

  const std::vector<std::filesystem::path>& Paths() const { return paths_; }

 private:
  TemporaryDirectory* directory_;
  std::vector<std::filesystem::path> paths_;
};

}  // namespace lumiframe::base

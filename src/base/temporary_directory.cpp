// Making, naming inside and removing the run's private temporary folder.
#include "base/temporary_directory.h"

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace lumiframe::base {
namespace {

std::filesystem::path TemporaryRoot() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset; an empty root would put the folder under the
  // current directory.
  if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
  return "/tmp";
}

}  // namespace

Result<TemporaryDirectory> TemporaryDirectory::Create(std::string_view prefix,
                                                      const std::filesystem::path& parent) {
  const std::filesystem::path folder = parent.empty() ? TemporaryRoot() : parent;
  const std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp writes the final name over the six X's, so it needs a writable copy with its own
  // terminating null.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder with mode 0700 and a name nobody else holds.
  if (mkdtemp(buffer.data()) == nullptr) {
    return MakeError(ErrorKind::kIo,
                     "cannot create a temporary folder " + pattern + ": " + std::strerror(errno));
  }
  return TemporaryDirectory(std::filesystem::path(buffer.data()));
}

TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept
    : path_(std::move(other.path_)), nameCount_(other.nameCount_) {
  // A moved-from path has no guaranteed value; clearing it keeps other's destructor from removing
  // the folder this object now owns.
  other.path_.clear();
}

TemporaryDirectory& TemporaryDirectory::operator=(TemporaryDirectory&& other) noexcept {
  if (this == &other) return *this;
  Remove();
  path_ = std::move(other.path_);
  // The count travels with the folder: after a-3.jpg the new owner continues with 4, not with a
  // name already given.
  nameCount_ = other.nameCount_;
  other.path_.clear();
  return *this;
}

TemporaryDirectory::~TemporaryDirectory() { Remove(); }

std::filesystem::path TemporaryDirectory::UniqueName(std::string_view stem,
                                                     std::string_view extension) {
  // One count serves all stems: "a", ".jpg" and then "b", ".txt" give a-1.jpg and b-2.txt.
  ++nameCount_;
  return path_ / (std::string(stem) + "-" + std::to_string(nameCount_) + std::string(extension));
}

void TemporaryDirectory::Remove() {
  // Empty after Keep, a move or an earlier removal: no folder is owned.
  if (path_.empty()) return;
  std::error_code ignored;  // nothing useful can be done about a folder that will not go
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace lumiframe::base

// TemporaryDirectory: a private folder for one program run's temporary files, removed with its
// content.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace lumiframe::base {

// A folder readable and writable by its owner only, made under $TMPDIR (or /tmp when unset) and
// removed with everything in it when the object goes away. The program makes one at start-up and
// hands it to whatever writes temporary files, so no two runs (or users) ever share a name.
class TemporaryDirectory {
 public:
  // Makes a new folder "<prefix>XXXXXX" with owner-only rights in parent (empty: $TMPDIR or
  // /tmp); fails with kIo when it cannot.
  static Result<TemporaryDirectory> Create(std::string_view prefix = "lumiframe-",
                                           const std::filesystem::path& parent = {});

  TemporaryDirectory(TemporaryDirectory&& other) noexcept;
  TemporaryDirectory& operator=(TemporaryDirectory&& other) noexcept;
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::filesystem::path& Path() const { return path_; }

  // Keeps the folder and its content for good: it is no longer removed.
  void Keep() { path_.clear(); }

  // A path inside the folder that no earlier call returned: "<stem>-<n><extension>", n counting
  // from 1. Nothing is created; the folder is private, so nobody else can take the name.
  std::filesystem::path UniqueName(std::string_view stem, std::string_view extension);

 private:
  explicit TemporaryDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove();

  std::filesystem::path path_;
  unsigned long nameCount_ = 0;
};

}  // namespace lumiframe::base

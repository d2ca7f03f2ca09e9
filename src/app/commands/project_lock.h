// ProjectLock: a project's lock file beside it, which tells other running programs this one has
// the project open.
#pragma once

#include <QLockFile>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lumiframe::app {

// Held for as long as the project is open here. A lock left by a program that is gone is taken
// over; where no lock can be made (a read-only folder), the project opens without one.
class ProjectLock {
 public:
  ProjectLock() = default;

  // Locks project for this program. When another running program has it locked, nothing is held
  // and OtherHolder says which.
  static ProjectLock Take(const std::filesystem::path& project);

  bool Held() const { return lock_ != nullptr; }
  // "process 1234 on HOST": the running program holding the lock this one could not take.
  const std::optional<std::string>& OtherHolder() const { return otherHolder_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  std::optional<std::string> otherHolder_;
};

// ".NAME.lock" in the project's folder.
std::filesystem::path LockFileOf(const std::filesystem::path& project);

// The question Open asks before opening a project another program has open.
std::string OpenAnywayQuestion(const std::filesystem::path& project, const std::string& holder);

}  // namespace lumiframe::app

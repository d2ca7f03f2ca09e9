// ReplaceFile: a file's new text written beside it, flushed, then renamed over it.
#include "doc/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "base/utf8_text.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;

// Tries at a free temporary name before giving up; names left by a crash are skipped.
constexpr int kTemporaryNameTries = 100;
// Of the target's name, so that the temporary name stays within the 255 bytes a name may have.
constexpr std::size_t kNameBytesKept = 200;

base::Error WriteError(const fs::path& path, int error) {
  return base::MakeError(base::ErrorKind::kIo, "cannot write " + path.string() + ": " +
                                                   std::generic_category().message(error));
}

// An open file that is removed again unless Keep is called; its descriptor closes with it.
class TemporaryFile {
 public:
  TemporaryFile(fs::path path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!kept_) ::unlink(path_.c_str());
  }

  const fs::path& Path() const { return path_; }
  int Descriptor() const { return descriptor_; }
  // Closes the descriptor; returns 0 or the error.
  int Close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  int descriptor_;
  bool kept_ = false;
};

// A new file beside target, hidden, with the rights a new file gets (0666 less the umask).
base::Result<std::unique_ptr<TemporaryFile>> CreateBeside(const fs::path& target) {
  const std::string kept(base::CutUtf8(target.filename().string(), kNameBytesKept));
  const std::string stem = "." + kept + "." + std::to_string(::getpid());
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    fs::path name = target;
    name.replace_filename(stem + "-" + std::to_string(attempt) + ".tmp");
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) return std::make_unique<TemporaryFile>(std::move(name), descriptor);
    error = errno;
    if (error != EEXIST) break;
  }
  return WriteError(target, error);
}

// Returns 0 or the error of the write that failed.
int WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Gives the new file the permission bits of the one it replaces, when there is one.
int KeepPermissions(int descriptor, const fs::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return 0;
  return ::fchmod(descriptor, existing.st_mode & 07777) == 0 ? 0 : errno;
}

// The rename is on the disk only once the folder is; a failure here leaves the new file in place.
void SyncFolder(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// A symbolic link stays a link: the file it points to is the one replaced.
fs::path FileBehindLinks(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

}  // namespace

base::Status ReplaceFile(const fs::path& link, std::string_view text) {
  const fs::path target = FileBehindLinks(link);
  auto created = CreateBeside(target);
  if (!created) return created.GetError();
  TemporaryFile& file = *created.Value();
  int error = WriteAll(file.Descriptor(), text);
  if (error == 0) error = KeepPermissions(file.Descriptor(), target);
  if (error == 0 && ::fsync(file.Descriptor()) != 0) error = errno;
  if (error == 0) error = file.Close();
  if (error == 0 && ::rename(file.Path().c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) return WriteError(target, error);
  file.Keep();
  SyncFolder(target);
  return base::Done{};
}

}  // namespace lumiframe::doc

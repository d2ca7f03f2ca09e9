// Project text: read within its limit, parsed and checked for this program's root element.
#include "doc/project_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "doc/project_file.h"
#include "xml/description_names.h"

namespace lumiframe::doc {
namespace {

namespace fs = std::filesystem;
namespace attribute = xml::attribute;

// Closes the descriptor it was given.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

base::Error Unreadable(int error) {
  return base::MakeError(base::ErrorKind::kIo, std::generic_category().message(error));
}

base::Error TooLarge() {
  return base::MakeError(base::ErrorKind::kInvalidInput,
                         "larger than " + std::to_string(kMaxProjectFileBytes >> 20) + " MB");
}

}  // namespace

// The file's text up to its first NUL byte. Read in pieces, so a file without a size (a pipe) or
// a growing one stays bounded too.
base::Result<std::string> ReadProjectText(const fs::path& path) {
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Descriptor() < 0) return Unreadable(errno);
  struct stat facts {};
  const bool sized = ::fstat(file.Descriptor(), &facts) == 0 && S_ISREG(facts.st_mode);
  if (sized && static_cast<std::uintmax_t>(facts.st_size) > kMaxProjectFileBytes) {
    return TooLarge();
  }
  std::string text;
  if (sized) text.reserve(static_cast<std::size_t>(facts.st_size));
  std::array<char, 65536> piece;
  while (true) {
    const ssize_t got = ::read(file.Descriptor(), piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Unreadable(errno);
    if (got == 0) break;
    text.append(piece.data(), static_cast<std::size_t>(got));
    if (text.size() > kMaxProjectFileBytes) return TooLarge();
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

// The project's root element, or why the text holds none.
base::Result<std::unique_ptr<xml::XmlNode>> ParseProject(const std::string& text) {
  auto movie = xml::XmlNode::MakeNode();
  xml::XmlParseOptions options;
  if (!movie->Parse(text, 0, options)) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           options.errorOccurred
                               ? options.errorText + " (at byte " +
                                     std::to_string(options.errorPosition.value_or(0)) + ")"
                               : "no element found");
  }
  if (movie->AttributeValue(attribute::kAppName) != xml::kProjectAppName) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "not made by Lumiframe");
  }
  return movie;
}

}  // namespace lumiframe::doc

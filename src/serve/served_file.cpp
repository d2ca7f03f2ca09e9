// Which files in a served folder an HTTP request's path may read.
#include "serve/served_file.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace lumiframe::serve {
namespace {

// A name that may be served: not empty and not hidden (which also rules out "." and "..").
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('\0') == std::string_view::npos;
}

// The segments after the leading slash, each a plain name; nothing when any is not.
std::optional<std::filesystem::path> RelativePath(std::string_view requestPath) {
  if (!requestPath.starts_with('/')) return std::nullopt;
  std::filesystem::path relative;
  std::string_view rest = requestPath.substr(1);
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (!IsPlainName(segment)) return std::nullopt;
    relative /= segment;
    if (slash == std::string_view::npos) return relative;
    rest.remove_prefix(slash + 1);
  }
}

// True when every component of path below folder is a plain name: inside folder, nothing hidden.
bool IsPlainlyInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && std::all_of(relative.begin(), relative.end(), [](const auto& part) {
    return IsPlainName(part.native());
  });
}

}  // namespace

bool MayServe(const std::filesystem::path& folder, std::string_view requestPath) {
  const auto relative = RelativePath(requestPath);
  if (!relative) return false;
  // Symbolic links are followed, so where the file really is must be checked as well.
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(folder / *relative, error);
  return !error && IsPlainlyInside(file, folder) && std::filesystem::is_regular_file(file, error);
}

}  // namespace lumiframe::serve

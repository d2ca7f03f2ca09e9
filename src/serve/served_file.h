// MayServe: which files in a served folder an HTTP request's path may read.
#pragma once

#include <filesystem>
#include <string_view>

namespace lumiframe::serve {

// True when requestPath (decoded, such as "/slide show.html") plainly names a regular file inside
// folder (a canonical path): no empty, "." or ".." segments, no hidden (dot) files or folders,
// and no symbolic link that leads out of folder or to a hidden name.
bool MayServe(const std::filesystem::path& folder, std::string_view requestPath);

}  // namespace lumiframe::serve

// ReplaceFile: writes a file's whole text so that a failure leaves the old file as it was.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace lumiframe::doc {

// Writes text to a new hidden file beside target, flushes it to the disk and renames it over
// target. A new target gets the rights of any new file (0666 less the umask); a replaced one keeps
// its permission bits; a symbolic link is followed and stays in place. On any failure (no such
// folder, disk full, file too large) the temporary file is removed, target is untouched, and a kIo
// error names target and the reason.
base::Status ReplaceFile(const std::filesystem::path& target, std::string_view text);

}  // namespace lumiframe::doc

// Recovery file: an album's unsaved state, kept while it is modified so a crash loses nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.h"
#include "doc/album.h"

namespace lumiframe::doc {

// What a recovery file recovers, besides the album itself.
struct RecoveryInfo {
  std::filesystem::path project;  // the file Save writes to; empty for an untitled album
  std::int64_t savedAt = 0;       // when the recovery file was written, seconds since the epoch
};

// The album's project text with the recovery's facts on its root element, so ReadProject reads
// the album from it as from any project file.
std::string RecoveryText(const Album& album, const RecoveryInfo& info);

// The facts of a recovery file's text; kInvalidInput saying why when the text is no project or a
// project that is not a recovery file.
base::Result<RecoveryInfo> ParseRecoveryInfo(const std::string& text);
// The same, read from path (kIo when it cannot be read).
base::Result<RecoveryInfo> ReadRecoveryInfo(const std::filesystem::path& path);

}  // namespace lumiframe::doc

// Checks made on the files a command will write before any work starts, so that a mistake in the
// output's name costs the user neither time nor data.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "doc/album.h"

namespace lumiframe::publish {

// kIo when `file` cannot be written: its folder is missing, is not a folder or refuses a new
// file (tried by making and removing one), or `file` is itself a folder.
base::Status CheckWritable(const std::filesystem::path& file);

// kInvalidInput when publishing to moviePath would write over the movie's own page or player
// folder (withPage), or over a photo or sound the album uses; otherwise CheckWritable(moviePath).
base::Status CheckPublishOutputs(const doc::Album& album, const std::filesystem::path& moviePath,
                                 bool withPage);

}  // namespace lumiframe::publish

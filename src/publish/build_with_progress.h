// BuildWithProgress: the builder run on a description in memory, stepping the progress display.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/progress.h"
#include "base/temporary_directory.h"
#include "builder/build_movie.h"
#include "xml/xml_node.h"

namespace lumiframe::publish {

// Builds the description's movie at outputPath, stepping the progress once per built slide and
// stopping when the user asks (what was built is still saved; progress.StopRequested() tells);
// the builder's warnings go to `warning`.
builder::BuildOutcome BuildWithProgress(const xml::XmlNode& description,
                                        const std::filesystem::path& outputPath,
                                        base::Progress& progress,
                                        base::TemporaryDirectory& temporaryDirectory,
                                        const std::function<void(std::string_view)>& warning);

}  // namespace lumiframe::publish

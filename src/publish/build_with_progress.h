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

struct ProgressBuild {
  builder::BuildOutcome outcome;
  bool stopped = false;  // the user closed the display or asked to stop
};

// A builder progress callback that advances the display once a call and asks the build to stop
// (setting `stopped`) once the display is closed or the user asked to stop.
builder::ProgressCallback ProgressSteps(base::Progress& progress, bool& stopped);

// Builds the description's movie at outputPath, advancing the progress once per built slide and
// stopping when the user asks; the builder's warnings go to `warning`.
ProgressBuild BuildWithProgress(const xml::XmlNode& description,
                                const std::filesystem::path& outputPath, base::Progress& progress,
                                base::TemporaryDirectory& temporaryDirectory,
                                const std::function<void(std::string_view)>& warning);

}  // namespace lumiframe::publish

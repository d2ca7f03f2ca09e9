// The files of a random run: an album of a few photos in several formats, one of them missing,
// with narration, and the photos, sounds and projects the answers pick from.
#pragma once

#include <filesystem>

#include "abuse/random_dialogs.h"

namespace lumiframe::app::abuse {

// Writes them into folder; the album's project comes first among the projects.
AnswerFiles MakeFixtureFiles(const std::filesystem::path& folder);

}  // namespace lumiframe::app::abuse

// The message that names the photos Add Photos could not load.
#pragma once

#include <string>
#include <vector>

#include "publish/load_photos.h"

namespace lumiframe::app {

// Above this many characters of names a message is shown and a new one begun, so no message box
// grows taller than the screen.
inline constexpr std::size_t kMaxInvalidNamesLength = 1024;

// "<name>\n...The above invalid image files will be skipped.", one message for each run of names
// that passes kMaxInvalidNamesLength, and none when every photo loaded.
std::vector<std::string> InvalidPhotoMessages(const std::vector<publish::SkippedPhoto>& skipped);

}  // namespace lumiframe::app

// The messages that name photos that could not be loaded: by Add Photos, or for an opened project.
#pragma once

#include <string>
#include <vector>

#include "publish/photos/load_photos.h"

namespace lumiframe::app {

// Above this many characters of names a message is shown and a new one begun, so no message box
// grows taller than the screen.
inline constexpr std::size_t kMaxInvalidNamesLength = 1024;

// "<name>\n...The above invalid image files will be skipped.", one message for each run of names
// that passes kMaxInvalidNamesLength, and none when every photo loaded.
std::vector<std::string> InvalidPhotoMessages(const std::vector<publish::SkippedPhoto>& skipped);

// What opening a project says of the slides it kept without their photos, above the reader's
// warning for each.
inline constexpr char kMissingPhotosMessage[] =
    "The photos of these slides are missing or cannot be loaded. The slides are kept, but movies "
    "leave them out until their photos are found: right-click one and choose Locate Photo...";

}  // namespace lumiframe::app

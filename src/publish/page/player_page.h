// WritePlayerPage: the web page that plays a published movie in the Ruffle player.
#pragma once

#include <filesystem>

#include "base/result.h"

namespace lumiframe::publish {

// The folder, beside the movie, that holds the player's files the page loads.
inline constexpr char kPlayerFolderName[] = "ruffle";

// The stage size the page gives the movie, in pixels.
struct StageSize {
  int width = 0;
  int height = 0;
};

// Where WritePlayerPage puts the page (NAME.html) and the player's folder for moviePath.
std::filesystem::path PlayerPagePath(const std::filesystem::path& moviePath);
std::filesystem::path PlayerFolderPath(const std::filesystem::path& moviePath);

// The page's text: it loads ruffle/ruffle.js and plays movieFileName (a name in the page's own
// folder) at its stage size, without Ruffle's splash or play button.
std::string PlayerPageText(const std::filesystem::path& movieFileName, StageSize stage);

// Writes NAME.html beside moviePath (NAME.swf) and copies the player's files from playerFiles
// into the folder "ruffle" beside it. Browsers run the player only for pages served over HTTP(S).
// Returns the page's path; kIo names what could not be written or copied.
base::Result<std::filesystem::path> WritePlayerPage(const std::filesystem::path& moviePath,
                                                    StageSize stage,
                                                    const std::filesystem::path& playerFiles);

}  // namespace lumiframe::publish

// The start-up check that the bundled Flash player is there and whole.
#pragma once

#include <filesystem>

namespace lumiframe::app {

inline constexpr char kPlayerMissingMessage[] =
    "A required component, the Ruffle Flash player, was not detected.\n\n"
    "Would you like to install it now?";
// Where OK on that message leads unless the settings name another page ("PlayerDownloadUrl").
inline constexpr char kDefaultPlayerDownloadUrl[] = "https://ruffle.rs/#downloads";

// True when the folder holds the player's script and its WebAssembly module, neither empty: the
// preview and every published page need both.
bool PlayerIsWhole(const std::filesystem::path& playerFolder);

}  // namespace lumiframe::app

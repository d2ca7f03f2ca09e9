// Checking the bundled player's files.
#include "app/preview/player_check.h"

#include <system_error>

namespace lumiframe::app {
namespace {

// Tests a player folder by looking at its files' names, kinds and sizes, without reading their
// contents.
bool NonEmptyFile(const std::filesystem::path& path) {
  std::error_code error;
  // A failed file_size returns the largest value, which passes the test for more than 0, so error
  // must be checked last.
  return std::filesystem::is_regular_file(path, error) &&
         std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

bool PlayerIsWhole(const std::filesystem::path& playerFolder) {
  if (!NonEmptyFile(playerFolder / "ruffle.js")) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(playerFolder, error)) {
    if (entry.path().extension() == ".wasm" && NonEmptyFile(entry.path())) return true;
  }
  return false;
}

}  // namespace lumiframe::app

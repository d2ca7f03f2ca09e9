// Naming the photos that could not be loaded.
#include "app/commands/invalid_photos.h"

namespace lumiframe::app {
namespace {

// Groups the names of skipped photos into messages of limited length, each ending in the same
// note.
constexpr char kSkippedNote[] = "The above invalid image files will be skipped.";

}  // namespace

std::vector<std::string> InvalidPhotoMessages(const std::vector<publish::SkippedPhoto>& skipped) {
  std::vector<std::string> messages;
  std::string names;
  for (const publish::SkippedPhoto& photo : skipped) {
    names += photo.name + "\n";
    // Tested after appending, so the name that crosses the limit stays whole in this message.
    if (names.size() > kMaxInvalidNamesLength) {
      messages.push_back(names + kSkippedNote);
      names.clear();
    }
  }
  if (!names.empty()) messages.push_back(names + kSkippedNote);
  return messages;
}

}  // namespace lumiframe::app

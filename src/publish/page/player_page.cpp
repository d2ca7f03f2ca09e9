// Writing the web page that plays a published movie.
#include "publish/page/player_page.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace lumiframe::publish {
namespace {

// Going through the text once, character by character, keeps the ampersands of inserted entities
// from being escaped again: "A&B" becomes "A&amp;B". Both kinds of quote are replaced too, so the
// result fits inside a quoted attribute as well as in element text.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// A file name as one URL path segment: everything but unreserved characters percent-encoded, so
// spaces, "#" and "?" in a movie's name do not break the address.
std::string EncodeUrlSegment(std::string_view name) {
  std::string encoded;
  // The unsigned type matters for bytes above 127. A negative char would be widened to an int
  // whose hex form has eight digits, too long for the buffer below. As it is, the two UTF-8 bytes
  // C3 A9 give "%C3%A9".
  for (unsigned char c : name) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      encoded += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  return encoded;
}

base::Error PageError(std::string what, const std::filesystem::path& path, std::string reason) {
  return base::MakeError(base::ErrorKind::kIo,
                         "cannot " + what + " \"" + path.string() + "\": " + reason);
}

// Copies only the regular files directly inside `from`; subfolders are not entered. A folder that
// already exists is no error. The first failed copy ends the work, and files copied before it stay
// in place.
base::Status CopyPlayerFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::create_directories(to, error);
  if (error) return PageError("make the folder", to, error.message());
  std::filesystem::directory_iterator files(from, error);
  if (error) return PageError("read the player's files in", from, error.message());
  for (const auto& entry : files) {
    // Source maps only help debug the player itself.
    if (!entry.is_regular_file() || entry.path().extension() == ".map") continue;
    // Without overwrite_existing, publishing a second time into the same folder would fail on the
    // first file already there.
    std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) return PageError("copy", entry.path(), error.message());
  }
  return base::Done{};
}

}  // namespace

std::string PlayerPageText(const std::filesystem::path& movieFileName, StageSize stage) {
  const std::string title = EscapeHtml(movieFileName.stem().string());
  // The name is encoded as a URL first, then as HTML. For "My Show#1.swf" the title is "My Show#1"
  // and the source "My%20Show%231.swf".
  const std::string source = EscapeHtml(EncodeUrlSegment(movieFileName.filename().string()));
  const std::string width = std::to_string(stage.width);
  const std::string height = std::to_string(stage.height);
  return "<!DOCTYPE html>\n"
         "<html>\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<title>" +
         title +
         "</title>\n"
         "<style>body { margin: 0; background: #000; } "
         "#movie { display: block; margin: 0 auto; }</style>\n"
         "<script>\n"
         "window.RufflePlayer = window.RufflePlayer || {};\n"
         "window.RufflePlayer.config = { autoplay: \"on\", unmuteOverlay: \"hidden\", "
         "splashScreen: false, letterbox: \"on\" };\n"
         "</script>\n"
         "<script src=\"" +
         std::string(kPlayerFolderName) +
         "/ruffle.js\"></script>\n"
         "</head>\n"
         "<body>\n"
         "<embed id=\"movie\" src=\"" +
         source + "\" width=\"" + width + "\" height=\"" + height +
         "\" type=\"application/x-shockwave-flash\">\n"
         "</body>\n"
         "</html>\n";
}

std::filesystem::path PlayerPagePath(const std::filesystem::path& moviePath) {
  std::filesystem::path page = moviePath;
  // Only the last extension is replaced, so a movie already named NAME.html gets its own path
  // back; CheckPublishOutputs refuses that case.
  return page.replace_extension(".html");
}

std::filesystem::path PlayerFolderPath(const std::filesystem::path& moviePath) {
  return moviePath.parent_path() / kPlayerFolderName;
}

base::Result<std::filesystem::path> WritePlayerPage(const std::filesystem::path& moviePath,
                                                    StageSize stage,
                                                    const std::filesystem::path& playerFiles) {
  const std::filesystem::path folder = PlayerFolderPath(moviePath);
  // The player's files go first, so when copying them fails no page is written and an existing one
  // is left as it was.
  if (auto copied = CopyPlayerFiles(playerFiles, folder); !copied) return copied.GetError();
  const std::filesystem::path page = PlayerPagePath(moviePath);
  std::ofstream file(page, std::ios::binary | std::ios::trunc);
  file << PlayerPageText(moviePath.filename(), stage);
  // Closing flushes what is still buffered, so the check has to come after it. A failed open also
  // leaves the stream in a failed state, and this one check catches both.
  file.close();
  if (file.fail()) return PageError("write the page", page, "write failed");
  return page;
}

}  // namespace lumiframe::publish

// Recovery file: a project text whose root element also names the project and the time.
#include "doc/recovery_file.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>

#include "doc/project_file.h"
#include "doc/project_text.h"

namespace lumiframe::doc {
namespace {

// Attributes no project file has, so an ordinary project is never taken for a recovery file.
constexpr std::string_view kRecoveryOf = "RecoveryOf";
// Parsed back as a whole number of seconds, so the writer and WholeNumber must agree on plain
// decimal digits.
constexpr std::string_view kRecoveryTime = "RecoveryTime";

// Takes the text only when all of it is one number of zero or more: "1700" gives 1700, while "",
// "12s", "+5", "-1" and a number too large for 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use without reporting an error, so the end
  // is compared too; otherwise "12s" would pass as 12.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string RecoveryText(const Album& album, const RecoveryInfo& info) {
  std::unique_ptr<xml::XmlNode> movie = ProjectTree(album);
  movie->AddAttribute(kRecoveryOf, info.project.string());
  movie->AddAttribute(kRecoveryTime, std::to_string(info.savedAt));
  return movie->ToText(xml::XmlWriteOptions{});
}

// A text that does not parse keeps ParseProject's own error. An empty project path is accepted,
// since an untitled album has one; only a missing attribute is refused.
base::Result<RecoveryInfo> ParseRecoveryInfo(const std::string& text) {
  base::Result<std::unique_ptr<xml::XmlNode>> parsed = ParseProject(text);
  if (!parsed) return parsed.GetError();
  const xml::XmlNode& movie = *parsed.Value();
  const std::optional<std::string> project = movie.AttributeValue(kRecoveryOf);
  const std::optional<std::string> time = movie.AttributeValue(kRecoveryTime);
  // A missing time and a malformed one both become nothing here, so the check below handles them
  // alike.
  const std::optional<std::int64_t> savedAt = time ? WholeNumber(*time) : std::nullopt;
  if (!project || !savedAt) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "not a recovery file");
  }
  return RecoveryInfo{*project, *savedAt};
}

base::Result<RecoveryInfo> ReadRecoveryInfo(const std::filesystem::path& path) {
  base::Result<std::string> text = ReadProjectText(path);
  if (!text) return text.GetError();
  return ParseRecoveryInfo(text.Value());
}

}  // namespace lumiframe::doc

// Description file: a movie description read from disk into its element tree.
#include "builder/description_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "xml/description_names.h"

namespace lumiframe::builder {

base::Result<std::unique_ptr<xml::XmlNode>> LoadDescription(const std::filesystem::path& path) {
  std::error_code error;
  std::ifstream file(path, std::ios::binary);
  if (std::filesystem::is_directory(path, error) || !file) {
    return base::MakeError(base::ErrorKind::kIo, "cannot read " + path.string());
  }
  // Through the stream buffer, so a read error fails the copy instead of throwing.
  std::ostringstream text;
  text << file.rdbuf();
  auto root = xml::XmlNode::MakeNode();
  xml::XmlParseOptions options;
  if (!root->Parse(text.view(), 0, options) || root->Name().empty()) {
    const std::string where = options.errorOccurred
                                  ? ": " + options.errorText + " (at byte " +
                                        std::to_string(options.errorPosition.value_or(0)) + ")"
                                  : ": no element found";
    return base::MakeError(base::ErrorKind::kInvalidInput, path.string() + where);
  }
  return root;
}

int DescriptionSlideCount(const xml::XmlNode& root) {
  const xml::XmlNode* slides = root.FindChild(xml::element::kSlides);
  return slides ? static_cast<int>(slides->Children().size()) : 0;
}

}  // namespace lumiframe::builder

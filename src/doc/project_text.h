// Project text: a project file's text and its root element, for every reader of such files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/result.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {

// The file's text up to its first NUL byte: kIo with the system's reason when it cannot be read,
// kInvalidInput when it is larger than kMaxProjectFileBytes.
base::Result<std::string> ReadProjectText(const std::filesystem::path& path);

// The text's root element when it is a project of this program; kInvalidInput saying why not
// (malformed, with the position, or another program's).
base::Result<std::unique_ptr<xml::XmlNode>> ParseProject(const std::string& text);

}  // namespace lumiframe::doc

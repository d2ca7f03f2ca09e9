// Description file: a movie description read from disk into its element tree.
#pragma once

#include <filesystem>
#include <memory>

#include "base/result.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// The description's top element. Fails with kIo when the file cannot be read and with
// kInvalidInput when its text holds no well-formed element; the message names the file and, for
// a parse error, where it is.
base::Result<std::unique_ptr<xml::XmlNode>> LoadDescription(const std::filesystem::path& path);

// The number of slides the description holds: the children of its "Slides" element.
int DescriptionSlideCount(const xml::XmlNode& root);

}  // namespace lumiframe::builder

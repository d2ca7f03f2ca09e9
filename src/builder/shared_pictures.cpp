// SharedPictures: the slide pictures a build loads once and shares between a slide's own frames and
// the transitions on either side of it.
#include "builder/shared_pictures.h"

#include <fstream>

#include "xml/description_names.h"

namespace lumiframe::builder {

Picture LoadSlidePicture(const xml::XmlNode& slide, const swf::Sinks& sinks) {
  const auto fileName = slide.ChildAttributeValue(xml::element::kImage, xml::attribute::kFileName);
  if (!fileName || fileName->empty()) return nullptr;
  const std::filesystem::path path(*fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) {
    return nullptr;
  }
  return swf::LoadJpegBitmap(path, sinks);
}

}  // namespace lumiframe::builder

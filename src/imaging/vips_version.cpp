// The libvips version, asked of the library itself.
#include "imaging/vips_version.h"

#include <vips/vips.h>

namespace lumiframe::imaging {

std::string VipsVersion() { return vips_version_string(); }

}  // namespace lumiframe::imaging

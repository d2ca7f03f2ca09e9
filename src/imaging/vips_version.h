// VipsVersion: the libvips this program runs with, for those who report a fault.
#pragma once

#include <string>

namespace lumiframe::imaging {

// The running library's version ("8.14.1"), which may differ from the headers built against.
std::string VipsVersion();

}  // namespace lumiframe::imaging

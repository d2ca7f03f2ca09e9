// PhotoDecodes: how many photos this process has decoded, without libvips' headers, so the GUI's
// tests can count too.
#pragma once

namespace lumiframe::imaging {

// How many photos this process has started to decode (header reads not included): tests count
// the decodes a piece of work costs with it.
int PhotoDecodes();

}  // namespace lumiframe::imaging

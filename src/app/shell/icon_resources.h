// The program's icons are compiled into its library, which the linker would otherwise leave out.
#pragma once

namespace lumiframe::app {

// Registers the ":/icons" resources; safe to call more than once.
void LoadIconResources();

}  // namespace lumiframe::app

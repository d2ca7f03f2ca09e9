// Feature plug-ins: where the preloader, navigation panel, sounds and captions join the build.
#pragma once

#include <string>
#include <vector>

#include "builder/builder_state.h"
#include "builder/captions.h"
#include "builder/navigation_panel.h"
#include "builder/preloader.h"
#include "builder/sound_placement.h"
#include "doc/xml_node.h"

namespace lumiframe::builder {

// Each feature adds nothing yet. The driver and the slide timeline call these at the points
// where the feature's items belong, so a feature arrives by filling in its function.

}  // namespace lumiframe::builder

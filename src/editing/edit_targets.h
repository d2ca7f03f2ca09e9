// Edit targets: the album's slides an edit names, checked before it changes anything.
#pragma once

#include <vector>

#include "base/result.h"
#include "doc/album.h"
#include "editing/edits.h"

namespace lumiframe::editing {

// The slide at a 0-based position, or an error naming a position outside the list.
base::Result<doc::Slide*> SlideAtIndex(doc::Album& album, int index);
// The album's own (writable) slide at this address, or an error when it is not in the album.
base::Result<doc::Slide*> FindSlide(doc::Album& album, const doc::Slide* slide);
// The slides a target names, in list order.
base::Result<std::vector<doc::Slide*>> ResolveTarget(doc::Album& album, const SlideTarget& target);

}  // namespace lumiframe::editing

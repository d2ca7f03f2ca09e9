// CheckAlbumValues: whether every number a movie takes from an album lies in the range players
// hold.
#pragma once

#include "base/result.h"
#include "doc/album.h"

namespace lumiframe::publish {

// kInvalidInput naming the first value outside its range (xml/movie_fields.h), its slide and the
// range, as "Slide 3: the zoom at the end point is 0; it must be between 1 and 500." The pages and
// the edits store no such value, but a project edited by hand can hold any number. Values the
// movie does not use (the height of a panel that is off, the length of no transition) are not
// checked.
base::Status CheckAlbumValues(const doc::Album& album);

}  // namespace lumiframe::publish

// Writing the movie description of an album.
#include "publish/movie_description_export.h"

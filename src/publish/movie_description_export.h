// WriteMovieDescription: the movie description of an album, with its prepared pictures.
#pragma once

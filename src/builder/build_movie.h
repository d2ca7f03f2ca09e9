// BuildMovie: the movie builder's entry point, a movie description in, an SWF movie out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/progress.h"
#include "base/temporary_directory.h"
#include "builder/movie_values.h"
#include "swf/movie.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

enum class BuildResult {
  kBuilt = 1,         // the movie was built and saved (also after a stop)
  kCannotOpen = -1,   // the description file could not be read; nothing was written
  kCannotParse = -2,  // its text is not a well-formed element tree; nothing was written
};

struct BuildOptions {
  // Receives each of the SWF writer's warnings and errors as one line, "SWF-GEN-WARNING:<text>"
  // or "SWF-GEN-ERROR:<text>"; the build goes on after either.
  std::function<void(std::string_view)> message;
  // The values of the previous build (or of the album): a description without a usable
  // "BGColor" keeps this background colour.
  MovieValues previous;
  // The run's private temporary folder, where the caption fonts' files live during the build;
  // null has the build make a private folder of its own.
  base::TemporaryDirectory* temporaryDirectory = nullptr;
};

struct BuildOutcome {
  BuildResult result = BuildResult::kBuilt;
  // The values the description set, for the album to mirror and the next build to start from;
  // the previous ones when the description set none.
  MovieValues values;
  // Whether the output file was written; a failed save is reported through message too.
  bool saved = false;
};

// A movie laid down in memory and not saved: what video export plays and draws.
struct BuiltMovie {
  MovieValues values;  // as in BuildOutcome
  // Its pictures and sounds are read from their files when the movie is saved or drawn, so those
  // files must outlive it.
  std::shared_ptr<const swf::Movie> movie;
};

// Lays down the movie of the description's top element as BuildMovie does, without saving it:
// progress steps N + 1 times for N slides, as the save's step is left to the caller. What cannot
// be used (a picture, a sound, a font) is left out and told through options.message. Once a stop
// is asked, the movie holds what was built before it.
BuiltMovie BuildMovieInMemory(const xml::XmlNode& description, base::Progress& progress,
                              const BuildOptions& options);

// Lays down the movie-wide frames and the slides of the description's top element and saves the
// movie to outputPath (created or overwritten). progress steps once after the movie-wide frames,
// once after each slide's own frames and once after the save: N + 2 times for N slides when no
// stop is asked. After a stop the movie built so far is still saved and the result is still
// kBuilt; the caller, holding the same token, knows it stopped. Each call owns all of its state,
// so one build leaves nothing behind for the next but what it returns.
BuildOutcome BuildMovie(const xml::XmlNode& description, const std::filesystem::path& outputPath,
                        base::Progress& progress, const BuildOptions& options);

// The same from a description file, read first (LoadDescription); kCannotOpen or kCannotParse
// when it cannot be read, and nothing is written then.
BuildOutcome BuildMovie(const std::filesystem::path& descriptionPath,
                        const std::filesystem::path& outputPath, base::Progress& progress,
                        const BuildOptions& options);

}  // namespace lumiframe::builder

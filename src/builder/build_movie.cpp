// BuildMovie: the movie builder's entry point, a movie description in, an SWF movie out.
#include "builder/build_movie.h"

#include <string>

#include "builder/builder_state.h"
#include "builder/captions.h"
#include "builder/description_file.h"
#include "builder/movie_settings.h"
#include "builder/navigation_panel.h"
#include "builder/preloader.h"
#include "builder/slide_timeline.h"
#include "builder/sound_placement.h"
#include "builder/url_link.h"
#include "xml/description_names.h"

namespace lumiframe::builder {
namespace {

swf::Sinks MessageSinks(const std::function<void(std::string_view)>& message) {
  auto prefixed = [message](std::string prefix) {
    return [message, prefix = std::move(prefix)](std::string_view text) {
      if (message) message(prefix + std::string(text));
    };
  };
  return {prefixed("SWF-GEN-WARNING:"), prefixed("SWF-GEN-ERROR:")};
}

// The opening frames and the slides. A root without "Slides" leaves the movie as it is made.
void BuildFrames(BuilderState& state, const xml::XmlNode& root, base::Progress& progress) {
  const xml::XmlNode* slides = root.FindChild(xml::element::kSlides);
  if (!slides) return;
  ApplyMovieSettings(state, root, *slides);
  PlaceStage(state);
  AddContextMenuFrame(state, root);
  state.AddScript("_root.bRun=1;");
  PlaceUrlLink(state, root);
  AddPreloader(state, root);
  AddNavigationPanel(state, root);
  AddBackgroundMusic(state, root);
  if (!progress.Step()) return;
  PrepareCaptionFonts(state, *slides);
  BuildSlideTimeline(state, *slides, progress);
}

}  // namespace

BuiltMovie BuildMovieInMemory(const xml::XmlNode& description, base::Progress& progress,
                              const BuildOptions& options) {
  // Items remember the timeline that placed them, so the movie stays where it was built, inside
  // the state the returned handle keeps alive.
  auto state = std::make_shared<BuilderState>();
  state->sinks = MessageSinks(options.message);
  state->values = options.previous;
  state->temporaryDirectory = options.temporaryDirectory;
  BuildFrames(*state, description, progress);
  // The fonts are in memory now; their files are no longer needed.
  ReleaseCaptionFonts(*state);
  const MovieValues values = state->values;
  std::shared_ptr<const swf::Movie> movie(state, &state->movie);
  return {values, std::move(movie)};
}

BuildOutcome BuildMovie(const xml::XmlNode& description, const std::filesystem::path& outputPath,
                        base::Progress& progress, const BuildOptions& options) {
  const BuiltMovie built = BuildMovieInMemory(description, progress, options);
  const bool saved = built.movie->Save(outputPath, MessageSinks(options.message)).Ok();
  progress.Step();  // the last step only reports; there is nothing left to stop
  return {BuildResult::kBuilt, built.values, saved};
}

BuildOutcome BuildMovie(const std::filesystem::path& descriptionPath,
                        const std::filesystem::path& outputPath, base::Progress& progress,
                        const BuildOptions& options) {
  const auto root = LoadDescription(descriptionPath);
  if (!root) {
    const bool unreadable = root.GetError().kind == base::ErrorKind::kIo;
    return {unreadable ? BuildResult::kCannotOpen : BuildResult::kCannotParse, options.previous,
            false};
  }
  return BuildMovie(*root.Value(), outputPath, progress, options);
}

}  // namespace lumiframe::builder

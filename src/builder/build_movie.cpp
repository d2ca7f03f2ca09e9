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
void BuildFrames(BuilderState& state, const xml::XmlNode& root, const ProgressCallback& progress) {
  const xml::XmlNode* slides = root.FindChild("Slides");
  if (!slides) return;
  ApplyMovieSettings(state, root, *slides);
  PlaceStage(state);
  AddContextMenuFrame(state, root);
  state.AddScript("_root.bRun=1;");
  PlaceUrlLink(state, root);
  AddPreloader(state, root);
  AddNavigationPanel(state, root);
  AddBackgroundMusic(state, root);
  if (!GoOn(progress)) return;
  PrepareCaptionFonts(state, *slides);
  BuildSlideTimeline(state, *slides, progress);
}

}  // namespace

BuildOutcome BuildMovie(const std::filesystem::path& descriptionPath,
                        const std::filesystem::path& outputPath, const ProgressCallback& progress,
                        const BuildOptions& options) {
  const auto root = LoadDescription(descriptionPath);
  if (!root) {
    const bool unreadable = root.GetError().kind == base::ErrorKind::kIo;
    return {unreadable ? BuildResult::kCannotOpen : BuildResult::kCannotParse, options.previous,
            false};
  }

  BuilderState state;
  state.sinks = MessageSinks(options.message);
  state.values = options.previous;
  state.temporaryDirectory = options.temporaryDirectory;
  BuildFrames(state, *root.Value(), progress);
  const bool saved = state.movie.Save(outputPath, state.sinks).Ok();
  GoOn(progress);  // the last call only reports; there is nothing left to stop
  ReleaseCaptionFonts(state);
  return {BuildResult::kBuilt, state.values, saved};
}

}  // namespace lumiframe::builder

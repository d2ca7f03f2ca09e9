// Opening a project with every photo decoded once.
#include "publish/photos/project_pictures.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ordered_work.h"
#include "base/temporary_directory.h"
#include "doc/project_file.h"
#include "imaging/load_picture.h"
#include "publish/description/movie_description_export.h"
#include "publish/photos/load_and_prepare.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::publish {
namespace {

namespace fs = std::filesystem;

using Loaded = base::Result<imaging::ReducedPicture>;

// The album's first `count` slides, as a new album of the same settings.
doc::Album FirstSlides(const doc::Album& album, int count) {
  doc::Album::SlideList slides;
  for (int i = 0; i < count; ++i) slides.push_back(std::make_unique<doc::Slide>(album.SlideAt(i)));
  return doc::Album(album.Settings(), std::move(slides));
}

}  // namespace

base::StatusReport ReadProjectWithPictures(doc::Album& album, const fs::path& path,
                                           base::Progress& progress, PreparedPictureCache& pictures,
                                           int workers) {
  std::mutex finding;  // guards found: the loader runs on several threads
  std::set<const doc::Slide*> found;
  base::StatusReport read = doc::ReadProject(
      album, path, progress,
      // The slide stays as it is until its picture is loaded, as a photo that fails leaves it.
      [&](doc::Slide& slide) -> base::Status {
        auto probed = imaging::ProbePicture(fs::path(slide.path.Str()));
        if (!probed) return probed.GetError();
        std::lock_guard lock(finding);
        found.insert(&slide);
        return base::Done{};
      },
      workers);
  if (!read.result || found.empty()) return read;

  auto folder = base::TemporaryDirectory::Create("lumiframe-opening-");
  if (!folder) return {folder.GetError(), {}};
  const int count = album.SlideCount();
  std::vector<fs::path> outputs;
  for (int i = 0; i < count; ++i) outputs.push_back(folder.Value().UniqueName("picture", ".jpg"));
  progress.SetRange(0, count, 1);
  progress.ShowMessage(doc::kLoadingMessage);
  // The header pass named the slides whose photos are missing, in album order; the photos that
  // fail to decode join them in their places.
  std::vector<std::string> warnings;
  auto missing = read.warnings.begin();
  int kept = 0;
  {
    base::OrderedWork<Loaded> loading(
        static_cast<std::size_t>(count), workers > 0 ? workers : base::OneWorkerPerCore(),
        [&](std::size_t i) -> Loaded {
          const doc::Slide& slide = album.SlideAt(static_cast<int>(i));
          // Never taken: the header pass already told why.
          if (!found.contains(&slide)) return base::MakeError(base::ErrorKind::kIo, "missing");
          return LoadPictureAndPrepare(WholeMoviePictureRequest(slide, album.Settings()), pictures,
                                       outputs[i]);
        },
        progress.StopToken());
    for (; kept < count; ++kept) {
      std::optional<Loaded> loaded = loading.Take(static_cast<std::size_t>(kept));
      if (!loaded) break;
      doc::Slide& slide = *album.MutableSlides()[static_cast<std::size_t>(kept)];
      if (!found.contains(&slide)) {
        if (missing != read.warnings.end()) warnings.push_back(*missing++);
      } else if (*loaded) {
        SetSlidePicture(slide, std::move(*loaded).Value());
      } else {
        warnings.push_back("Slide " + std::to_string(kept + 1) + ": " + loaded->GetError().message);
      }
      if (!progress.Step()) {
        ++kept;
        break;
      }
    }
  }  // the workers are done with the album
  if (kept < count) album = FirstSlides(album, kept);
  return {base::Done{}, std::move(warnings)};
}

}  // namespace lumiframe::publish

// fuzz_read_project: reads any bytes as a project file; a project that loads must save, and the
// saved file must load again with as many slides and the same settings. Every slide then goes
// through the movie description export's arithmetic, so numbers at the ends of their range are
// checked all the way. Photos are stubbed: every path loads except those naming a "missing" photo.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "doc/project_file.h"
#include "project_fuzzing.h"
#include "publish/description/slide_export.h"

namespace {

using lumiframe::base::NullProgress;
using lumiframe::doc::Album;
using lumiframe::doc::ReadProject;
using lumiframe::doc::Slide;
using lumiframe::doc::WriteProject;
using lumiframe::fuzzing::RunFolder;
using lumiframe::fuzzing::SavedSettings;
using lumiframe::fuzzing::StubPicture;

// The Slide elements export makes of each slide, for a stub picture of the stub photo's size.
void ExportEverySlide(const Album& album) {
  const lumiframe::imaging::PreparedPicture picture{"picture.jpg", 64.0f, 48.0f};
  const lumiframe::publish::FrameSize frame{album.Settings().frameWidth,
                                            album.Settings().frameHeight};
  for (int i = 0; i < album.SlideCount(); ++i) {
    const Slide& slide = album.SlideAt(i);
    lumiframe::publish::ExportSlide(slide, picture, frame, {});
    lumiframe::publish::ExportSlideEnd(slide, picture, frame);
    lumiframe::publish::ExportSlideStart(slide, picture, frame);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunFolder folder;
  const auto input = folder.Write("input.lmf", data, size);
  const auto saved = folder.File("saved.lmf");

  NullProgress progress;
  Album album;
  if (!ReadProject(album, input, progress, StubPicture).result) return 0;
  ExportEverySlide(album);
  if (!WriteProject(album, saved)) std::abort();

  Album again;
  if (!ReadProject(again, saved, progress, StubPicture).result) std::abort();
  if (again.SlideCount() != album.SlideCount()) std::abort();
  if (SavedSettings(again) != SavedSettings(album)) std::abort();
  return 0;
}

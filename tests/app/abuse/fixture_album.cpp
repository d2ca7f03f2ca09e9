// A small album made in code, and the files around it.
#include "abuse/fixture_album.h"

#include "doc/album.h"
#include "doc/project_file.h"
#include "media_fixtures.h"
#include "photo_fixtures.h"

namespace lumiframe::app::abuse {
namespace {

namespace fs = std::filesystem;
namespace photos = imaging::testing;

struct FixturePhoto {
  const char* name;
  int width;
  int height;
  int exifOrientation;
};

// In EXIF, orientation 6 means a quarter turn, so a viewer that honours it shows the last photo's
// 480 by 320 pixels as 320 by 480.
constexpr FixturePhoto kPhotos[] = {
    {"wide.jpg", 640, 400, 0},
    {"tall.png", 300, 480, 0},
    {"small.gif", 96, 64, 0},
    {"turned.jpg", 480, 320, 6},
};

}  // namespace

AnswerFiles MakeFixtureFiles(const fs::path& folder) {
  AnswerFiles files;
  files.folder = folder;
  for (const FixturePhoto& photo : kPhotos) {
    files.photos.push_back(folder / photo.name);
    photos::WritePhoto(files.photos.back(), photos::QuadrantImage(photo.width, photo.height),
                       photo.exifOrientation);
  }
  // Only the path is made here; no file is written under it, which is what makes the photo
  // missing.
  const fs::path missing = folder / "moved.jpg";
  const fs::path broken = folder / "broken.jpg";
  photos::WriteText(broken, "not a photo");
  const fs::path voice = folder / "voice.mp3";
  test::WriteFile(voice, test::MakeMp3({.frames = 80}));
  const fs::path notSound = folder / "noise.mp3";
  photos::WriteText(notSound, "not a sound");

  doc::Album album;
  // This loop must run before the missing and broken paths join files.photos, so that it adds just
  // the four good photos. The album ends up with six slides: these four, the missing one, and the
  // narrated one that shows the first photo again.
  for (const fs::path& photo : files.photos)
    album.AppendSlide(doc::NewSlide()).path = photo.string();
  album.AppendSlide(doc::NewSlide()).path = missing.string();
  doc::Slide& narrated = album.AppendSlide(doc::NewSlide());
  narrated.path = files.photos.front().string();
  narrated.narrationEnabled = true;
  narrated.narrationPath = voice.string();
  const fs::path project = folder / "album.lmf";
  // If the project can't be written, the caller gets the folder and the four good photos, but no
  // sounds and no projects. Questions for those are then answered with Cancel.
  if (!doc::WriteProject(album, project).Ok()) return files;

  files.photos.push_back(missing);
  files.photos.push_back(broken);
  files.sounds = {voice, notSound};
  files.projects = {project};
  return files;
}

}  // namespace lumiframe::app::abuse

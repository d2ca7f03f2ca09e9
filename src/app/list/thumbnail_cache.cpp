// Making thumbnails off the GUI thread.
#include "app/list/thumbnail_cache.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <filesystem>
#include <unordered_set>

#include "app/list/item_painter.h"
#include "app/list/thumbnail_image.h"

namespace lumiframe::app {

// Makes thumbnails on worker threads and keeps them in entries_, keyed by the slide's address and
// checked against a Version of what they were made from. Find answers from an entry or queues a
// worker, whose result returns to this object's thread through a queued call to Store. Workers
// never touch entries_, so it has no lock and Find and Keep belong on that same thread.
ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

ThumbnailCache::~ThumbnailCache() {
  // Drops the jobs not yet started, then waits for the running ones, which still use this object.
  pool_.clear();
  pool_.waitForDone();
}

ThumbnailCache::Version ThumbnailCache::VersionOf(const doc::Slide& slide, QSize area) {
  return {slide.picture.get(), slide.rotation,  slide.cropEnabled, slide.cropLeft,
          slide.cropTop,       slide.cropRight, slide.cropBottom,  area};
}

std::optional<QImage> ThumbnailCache::Find(const doc::Slide& slide, QSize area) {
  const Version version = VersionOf(slide, area);
  if (auto found = entries_.constFind(&slide); found != entries_.cend()) {
    // An entry whose image is still being made matches too and gives nothing, so repeated paints
    // do not start a second worker.
    if (found->version == version) return found->image;
  }
  if (!slide.picture) {
    const QString name =
        QString::fromStdString(std::filesystem::path(slide.path.Str()).filename().string());
    const QImage missing = MissingPhotoImage(name, area, QGuiApplication::palette());
    entries_.insert(&slide, {version, missing});
    return missing;
  }
  // Entered before the job starts, so Store can tell on its return whether this version is still
  // the wanted one.
  entries_.insert(&slide, {version, std::nullopt});
  ThumbnailSource source{*slide.picture, slide.rotation, std::nullopt, slide.reductionRatio};
  if (slide.cropEnabled) {
    source.photoCrop =
        imaging::CropRect{slide.cropLeft, slide.cropTop, slide.cropRight, slide.cropBottom};
  }
  const doc::Slide* key = &slide;
  pool_.start([this, key, version, source = std::move(source), area] {
    QImage image = MakeThumbnail(source, area);
    QMetaObject::invokeMethod(
        this, [this, key, version, image] { Store(key, version, image); }, Qt::QueuedConnection);
  });
  return std::nullopt;
}

void ThumbnailCache::Store(const doc::Slide* slide, const Version& version, const QImage& image) {
  const auto found = entries_.find(slide);
  // A thumbnail made for an older version of the slide is no longer wanted.
  if (found == entries_.end() || !(found->version == version)) return;
  found->image = image;
  emit Ready();
}

void ThumbnailCache::Keep(const doc::Album& album) {
  // Slides that are gone are compared by address only and never read.
  std::unordered_set<const doc::Slide*> present;
  for (const doc::Slide& slide : album.Slides()) present.insert(&slide);
  entries_.removeIf([&](const auto& entry) { return !present.contains(entry.key()); });
}

}  // namespace lumiframe::app

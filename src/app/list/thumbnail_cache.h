// ThumbnailCache: the list's thumbnails, made on worker threads so painting never waits.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <optional>

#include "doc/album.h"

namespace lumiframe::app {

class ThumbnailCache : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailCache(QObject* parent = nullptr);
  // Waits for the thumbnails being made.
  ~ThumbnailCache() override;

  // The slide's thumbnail for an inner area of this size; nothing while it is being made, in
  // which case a worker starts on it and Ready follows. A slide without a picture (its photo is
  // missing) gives MissingPhotoImage; one whose crop leaves nothing, a null image.
  std::optional<QImage> Find(const doc::Slide& slide, QSize area);
  // Drops the thumbnails of slides no longer in the album.
  void Keep(const doc::Album& album);

 signals:
  // A thumbnail asked for is ready; the list repaints.
  void Ready();

 private:
  // What a thumbnail was made from; a change in any of it makes a new one.
  struct Version {
    const base::Image* picture = nullptr;
    int rotation = 0;
    bool cropEnabled = false;
    int cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    QSize area;
    friend bool operator==(const Version&, const Version&) = default;
  };
  struct Entry {
    Version version;
    std::optional<QImage> image;  // nothing while a worker makes it
  };
  static Version VersionOf(const doc::Slide& slide, QSize area);
  void Store(const doc::Slide* slide, const Version& version, const QImage& image);

  QThreadPool pool_;
  QHash<const doc::Slide*, Entry> entries_;
};

}  // namespace lumiframe::app

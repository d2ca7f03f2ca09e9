// CPreviewSWFView: the preview pane: the player, and the controls that build a preview movie.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/program_files.h"
#include "base/report.h"
#include "editing/editor.h"
#include "publish/preview_movie.h"

namespace lumiframe::app {

class RufflePlayer;

// "Movie Size: N KB", N the size in whole kilobytes, rounded down.
QString MovieSizeText(std::size_t bytes);

// Makes the preview movie's bytes, as publish::PreviewMovie does.
using PreviewMaker = std::function<base::Report<std::vector<std::uint8_t>>(
    const doc::Album&, const publish::PreviewOptions&, base::Progress&, base::TemporaryDirectory&)>;

class CPreviewSWFView : public QWidget {
  Q_OBJECT

 public:
  // pictures: the session's prepared pictures, shared with publishing; makeMovie: tests pass
  // their own.
  CPreviewSWFView(const editing::Editor& editor, QSettings& settings, ProgramFiles files,
                  publish::PreparedPictureCache& pictures, QWidget* parent = nullptr,
                  PreviewMaker makeMovie = publish::PreviewMovie);

  // Builds the preview of the album (or the current slide with its neighbours) and plays it;
  // nothing without slides, or with "Current slide only" and no slide selected. A preview that
  // fails or that the user stops leaves the player as it was.
  void OnPreview();
  // Shows the blank movie: the stage goes black.
  void OnStop();
  // Starts the player on the blank movie unless it runs already, so that the first preview need
  // not wait for the web engine to start.
  void StartPlayer();

  // The player, once started or a movie was first played; the area stays black until then.
  RufflePlayer* Player() const { return player_; }
  QLabel* SizeText() const { return sizeText_; }

 signals:
  // A preview could not be made (why is in the report), or the one playing now was made with
  // warnings, such as slides left out. A preview the user stopped, and one made without a warning,
  // say nothing.
  void PreviewReported(const base::StatusReport& report);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Play(QByteArray movie);
  void LayOut();

  const editing::Editor& editor_;
  QSettings& settings_;
  ProgramFiles files_;
  publish::PreparedPictureCache& pictures_;
  PreviewMaker makeMovie_;
  QWidget* playerArea_;
  RufflePlayer* player_ = nullptr;  // made on first use: starting the web engine takes a while
  QLabel* sizeText_;
  QCheckBox* includeSounds_;
  QCheckBox* includeTransitions_;
  QCheckBox* currentSlideOnly_;
  QPushButton* preview_;
  QPushButton* stop_;
};

}  // namespace lumiframe::app

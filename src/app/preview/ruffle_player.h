// RufflePlayer: the embedded player of the preview pane: Ruffle in a web view.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <filesystem>

class QWebEngineView;

namespace lumiframe::app {

class PlayerSchemeHandler;

// Before the QApplication exists: registers the scheme the player's page is served under and
// readies the web engine (shared OpenGL contexts, no sandbox when running as root).
void PrepareWebEngine();

// The file that a request path of the player's page names: "/" and the page's other files from
// the program's resources, "/ruffle/NAME" from the player folder for a plain NAME of a file
// there. Empty for anything else (sub-paths, "..", other folders, missing files), so nothing
// else on disk is ever served.
QString PlayerPageFile(const std::filesystem::path& playerFolder, const QString& path);

// Typical use (PrepareWebEngine() ran before the QApplication was made):
//   auto* player = new RufflePlayer(ProgramFiles::OfThisProgram().PlayerFolder(), pane);
//   connect(player, &RufflePlayer::MovieLoaded, ...);
//   player->Play(bytes);   // any time: before the page is ready it is played once it is
class RufflePlayer : public QWidget {
  Q_OBJECT

 public:
  // playerFolder: Ruffle's files, installed beside the program.
  RufflePlayer(std::filesystem::path playerFolder, QWidget* parent = nullptr);
  ~RufflePlayer() override;

  // Plays the movie from its bytes (the file it came from may be gone already), replacing the
  // one playing.
  void Play(QByteArray movie);

 signals:
  // The movie handed to Play was parsed and its first frame is on its way to the screen. Not
  // sent for a movie that another Play replaced before it loaded.
  void MovieLoaded();

 private:
  void OnPageLoaded(bool ok);
  void OnTitleChanged(const QString& title);
  void StartMovie();

  PlayerSchemeHandler* handler_;
  QWebEngineView* view_;
  bool pageReady_ = false;
  QUrl movie_;  // the movie last handed to Play; empty before the first
};

}  // namespace lumiframe::app

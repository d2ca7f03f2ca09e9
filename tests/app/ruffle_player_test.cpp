// The preview's player: Ruffle in a web view plays the movie it is handed as bytes, the next one
// replaces it, and the page's scheme serves nothing from disk but the player's own files.
#include "app/ruffle_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "app/program_files.h"
#include "swf/movie.h"

namespace lumiframe::app {
namespace {

// The first movie waits for Ruffle's 14 MB wasm to compile, seconds on a small machine.
constexpr int kFirstMovieTimeoutMs = 120000;
constexpr int kNextMovieTimeoutMs = 30000;
constexpr QSize kStage(200, 150);

// A one-frame movie of the stage's size that shows only its background colour. Its file is gone
// by the time the bytes are played.
QByteArray SolidMovie(QColor colour) {
  swf::Movie movie;
  movie.SetDimension(kStage.width(), kStage.height());
  movie.SetBackground(
      {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())});
  movie.NextFrame();
  QTemporaryDir folder;
  const QString path = folder.filePath("solid.swf");
  if (!movie.Save(path.toStdString(), {}).Ok()) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class RufflePlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(std::filesystem::is_directory(PlayerFolder()), "Ruffle is not beside the test");
    player_ = std::make_unique<CRufflePlayer>(PlayerFolder());
    player_->resize(kStage);
    player_->show();
    QVERIFY(QTest::qWaitForWindowExposed(player_.get()));
  }

  // Each movie is played from its bytes alone and shows its own colour, the second replacing the
  // first in the page that already holds the compiled player.
  void PlaysEachMovieItIsGiven() {
    Show("first", QColor(0x33, 0x66, 0x99), kFirstMovieTimeoutMs);
    if (QTest::currentTestFailed()) return;
    Show("second", QColor(0xcc, 0x44, 0x11), kNextMovieTimeoutMs);
  }

  // A link that would take the page elsewhere (as a movie's getURL in its own window does) is
  // refused: the page stays, and so does the player for the next movie.
  void KeepsItsPageWhenTheMovieFollowsALink() {
    Show("linking", QColor(0x11, 0x99, 0x44), kFirstMovieTimeoutMs);
    QWebEnginePage* page = player_->findChild<QWebEngineView*>()->page();
    const QUrl playerPage = page->url();
    QSignalSpy settled(page, &QWebEnginePage::loadFinished);
    page->runJavaScript(QStringLiteral("location.href = 'https://example.invalid/';"));
    QVERIFY(settled.wait(kNextMovieTimeoutMs));
    QCOMPARE(page->url(), playerPage);
    Show("next", QColor(0x99, 0x11, 0x66), kNextMovieTimeoutMs);
  }

  // Only the page's own files and plain names in the player folder are served.
  void ServesOnlyThePlayersOwnFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("served");
    QTest::newRow("the page") << "/" << true;
    QTest::newRow("the page's script") << "/player.js" << true;
    QTest::newRow("Ruffle's script") << "/ruffle/ruffle.js" << true;
    QTest::newRow("out of the player folder") << "/ruffle/../../etc/passwd" << false;
    QTest::newRow("the parent folder") << "/ruffle/.." << false;
    QTest::newRow("a sub-path") << "/ruffle/sub/ruffle.js" << false;
    QTest::newRow("a missing file") << "/ruffle/missing.js" << false;
    QTest::newRow("the folder itself") << "/ruffle/" << false;
    QTest::newRow("an absolute path") << "/etc/passwd" << false;
    QTest::newRow("a file beside the program") << "/__black_.swf" << false;
  }
  void ServesOnlyThePlayersOwnFiles() {
    QFETCH(QString, path);
    QFETCH(bool, served);
    QCOMPARE(!PlayerPageFile(PlayerFolder(), path).isEmpty(), served);
  }

 private:
  // Plays a movie of that colour and waits until the player shows it.
  void Show(const char* name, QColor colour, int timeoutMs) {
    const QByteArray bytes = SolidMovie(colour);
    QVERIFY2(!bytes.isEmpty(), name);
    QSignalSpy loaded(player_.get(), &CRufflePlayer::MovieLoaded);
    QElapsedTimer shown;
    shown.start();
    player_->Play(bytes);
    QVERIFY2(loaded.wait(timeoutMs), name);
    QTRY_COMPARE_WITH_TIMEOUT(CentrePixel(), colour, kNextMovieTimeoutMs);
    QCOMPARE(loaded.count(), 1);
    qInfo("The %s movie showed after %lld ms", name, shown.elapsed());
  }
  static std::filesystem::path PlayerFolder() {
    return ProgramFiles::OfThisProgram().PlayerFolder();
  }
  QColor CentrePixel() const {
    return player_->grab().toImage().pixelColor(kStage.width() / 2, kStage.height() / 2);
  }

  std::unique_ptr<CRufflePlayer> player_;
};

}  // namespace lumiframe::app

// The web engine must be readied before the application exists, so this test has its own main.
int main(int argc, char** argv) {
  lumiframe::app::PrepareWebEngine();
  QApplication application(argc, argv);
  lumiframe::app::RufflePlayerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ruffle_player_test.moc"

// The preview's player: Ruffle in a web view plays the movie it is handed as bytes, fitted to the
// player and centred, the next one replaces it, and the page's scheme serves nothing from disk but
// the player's own files.
#include "app/preview/ruffle_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "app/shell/program_files.h"
#include "swf/movie.h"
#include "swf/shape.h"

namespace lumiframe::app {
namespace {

// The first movie waits for Ruffle's 14 MB wasm to compile, seconds on a small machine.
constexpr int kFirstMovieTimeoutMs = 120000;
constexpr int kNextMovieTimeoutMs = 30000;
constexpr QSize kStage(200, 150);

swf::Rgb ToRgb(QColor colour) {
  return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

// The movie's bytes; its file is gone by the time they are played.
QByteArray Bytes(swf::Movie& movie) {
  movie.NextFrame();
  QTemporaryDir folder;
  const QString path = folder.filePath("solid.swf");
  if (!movie.Save(path.toStdString(), {}).Ok()) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A one-frame movie of the stage's size that shows only its background colour.
QByteArray SolidMovie(QColor colour) {
  swf::Movie movie;
  movie.SetDimension(kStage.width(), kStage.height());
  movie.SetBackground(ToRgb(colour));
  return Bytes(movie);
}

// The stage's quarters, left to right and top to bottom.
const QColor kQuarters[] = {QColor(0xff, 0, 0), QColor(0, 0xff, 0), QColor(0, 0, 0xff),
                            QColor(0xff, 0xff, 0)};

// A movie of the stage's size whose four quarters have the colours of kQuarters.
QByteArray QuartersMovie() {
  swf::Movie movie;
  movie.SetDimension(kStage.width(), kStage.height());
  const double width = kStage.width() / 2.0;
  const double height = kStage.height() / 2.0;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const swf::Rgb colour = ToRgb(kQuarters[quarter]);
    auto shape = std::make_shared<swf::Shape>();
    shape->SetRightFill(shape->AddSolidFill({colour.red, colour.green, colour.blue, 255}));
    shape->MovePenTo(0, 0);
    shape->DrawLineTo(width, 0);
    shape->DrawLineTo(width, height);
    shape->DrawLineTo(0, height);
    shape->DrawLineTo(0, 0);
    movie.Add(std::shared_ptr<const swf::Shape>(std::move(shape)))
        .MoveTo(quarter % 2 * width, quarter / 2 * height);
  }
  return Bytes(movie);
}

bool Near(QColor colour, QColor expected) {
  return std::abs(colour.red() - expected.red()) < 24 &&
         std::abs(colour.green() - expected.green()) < 24 &&
         std::abs(colour.blue() - expected.blue()) < 24;
}

}  // namespace

class RufflePlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(std::filesystem::is_directory(PlayerFolder()), "Ruffle is not beside the test");
    player_ = std::make_unique<RufflePlayer>(PlayerFolder());
    player_->resize(kStage);
    player_->show();
    QVERIFY(QTest::qWaitForWindowExposed(player_.get()));
  }

  void cleanup() { player_->resize(kStage); }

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

  // In a player wider than the movie's shape, the movie is scaled to the player's height and
  // centred between black bars: each corner of the movie shows its own quarter.
  void FitsTheMovieToThePlayerCentred() {
    const QSize wide(3 * kStage.width(), 2 * kStage.height());  // the movie is scaled by 2
    player_->resize(wide);
    const QByteArray bytes = QuartersMovie();
    QVERIFY(!bytes.isEmpty());
    QSignalSpy loaded(player_.get(), &RufflePlayer::MovieLoaded);
    player_->Play(bytes);
    QVERIFY(loaded.wait(kFirstMovieTimeoutMs));
    // The movie, scaled by 2, spans 400 x 300 from x = 100; 10 pixels in from each corner.
    const int left = (wide.width() - 2 * kStage.width()) / 2 + 10;
    const int right = wide.width() - left - 1;
    const int bottom = wide.height() - 10 - 1;
    const QPoint corners[] = {{left, 10}, {right, 10}, {left, bottom}, {right, bottom}};
    for (int quarter = 0; quarter < 4; ++quarter) {
      QTRY_VERIFY2_WITH_TIMEOUT(Near(Pixel(corners[quarter]), kQuarters[quarter]),
                                qPrintable(QStringLiteral("quarter %1").arg(quarter)),
                                kNextMovieTimeoutMs);
    }
    for (const QPoint bar : {QPoint(10, wide.height() / 2), QPoint(wide.width() - 10, 10)}) {
      QVERIFY(Near(Pixel(bar), Qt::black));
    }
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
    QSignalSpy loaded(player_.get(), &RufflePlayer::MovieLoaded);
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
  QColor Pixel(QPoint at) const { return player_->grab().toImage().pixelColor(at); }
  QColor CentrePixel() const { return Pixel({kStage.width() / 2, kStage.height() / 2}); }

  std::unique_ptr<RufflePlayer> player_;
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

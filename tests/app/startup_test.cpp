// What start-up and the Help menu find beside the program: the player, the guide, the version.
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "app/preview/player_check.h"
#include "app/shell/about_dialog.h"
#include "app/shell/program_files.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;

// Checks three lookups from tables: Qt Test runs each slot once per row of the _data slot that
// shares its name. The player cases build a folder with Write inside a temporary directory and ask
// PlayerIsWhole about it, while the guide and version cases only pass in text and compare the text
// that comes back. Write creates the parent folders first, since ofstream does not, and empty text
// still leaves an empty file.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void thePlayerMustBeWhole_data() {
    QTest::addColumn<QStringList>("files");  // name=content
    QTest::addColumn<bool>("whole");
    QTest::newRow("script and module") << QStringList{"ruffle.js=x", "core.wasm=x"} << true;
    // No file means no Write call, so the player folder itself does not exist when it is checked.
    QTest::newRow("no folder") << QStringList{} << false;
    QTest::newRow("no module") << QStringList{"ruffle.js=x"} << false;
    // The split keeps the empty part after "=", so parts[1] exists and a file of zero length is
    // written: present, but not enough.
    QTest::newRow("an empty script") << QStringList{"ruffle.js=", "core.wasm=x"} << false;
    QTest::newRow("an empty module") << QStringList{"ruffle.js=x", "core.wasm="} << false;
  }
  void thePlayerMustBeWhole() {
    QFETCH(QStringList, files);
    QFETCH(bool, whole);
    QTemporaryDir folder;
    const fs::path player = fs::path(folder.path().toStdString()) / "ruffle";
    for (const QString& file : files) {
      const QStringList parts = file.split('=');
      Write(player / parts[0].toStdString(), parts[1].toStdString());
    }
    QCOMPARE(PlayerIsWhole(player), whole);
  }

  void theGuideIsTheProgramsNameAsAPageBesideIt_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("guide");
    QTest::newRow("installed") << "/usr/lib/lumiframe/lumiframe"
                               << "/usr/lib/lumiframe/lumiframe.html";
    // The page replaces the extension instead of following it: show.bin gives show.html, not
    // show.bin.html.
    QTest::newRow("renamed with an extension") << "/opt/x/show.bin"
                                               << "/opt/x/show.html";
    QTest::newRow("in the root folder") << "/lumiframe"
                                        << "/lumiframe.html";
  }
  void theGuideIsTheProgramsNameAsAPageBesideIt() {
    QFETCH(QString, program);
    QFETCH(QString, guide);
    const ProgramFiles files{program.toStdString()};
    QCOMPARE(QString::fromStdString(files.HelpPage().string()), guide);
  }

  void theAboutBoxShowsFourVersionNumbers_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    // A missing fourth number is filled with 0, so 0.1.0 is shown as 0.1.0.0.
    QTest::newRow("three numbers") << "0.1.0"
                                   << "Lumiframe v0.1.0.0";
    QTest::newRow("four numbers") << "1.2.3.4"
                                  << "Lumiframe v1.2.3.4";
    // The failure text replaces the whole line, program name included.
    QTest::newRow("not numbers") << "1.x"
                                 << "<failed to retrieve version info>";
    QTest::newRow("too many") << "1.2.3.4.5"
                              << "<failed to retrieve version info>";
  }
  void theAboutBoxShowsFourVersionNumbers() {
    QFETCH(QString, version);
    QFETCH(QString, text);
    QCOMPARE(AboutVersionText("Lumiframe", version), text);
  }
};

}  // namespace lumiframe::app

QTEST_GUILESS_MAIN(lumiframe::app::StartupTest)
#include "startup_test.moc"

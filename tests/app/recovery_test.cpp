// Unsaved changes kept while the album is modified, and offered back after the program is gone.
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "app/commands/file_commands.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "base/progress.h"
#include "doc/project_file.h"
#include "doc/recovery_file.h"
#include "media_fixtures.h"
#include "project_files.h"
#include "publish/photos/load_photos.h"
#include "publish/photos/slide_picture.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::FileText;
using testing::ReadDirectly;

// Binary mode keeps the bytes exactly as passed, which the damaged-file test relies on when it
// compares them later. The stream makes no folders, so the parent must exist first.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// With the error code, a folder that does not exist yields an empty list instead of an exception.
// Subfolders are skipped, and sorting makes the result independent of the order the file system
// reports.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Qt Test runs init before and cleanup after each test and each data row, on this one object. The
// temporary folder therefore outlives the single test, while session, commands and keeper are
// built anew.
class RecoveryTest : public QObject {
  Q_OBJECT

 private:
  fs::path Folder() const { return folder_.path().toStdString(); }
  fs::path Recovery() const { return Folder() / "recovery"; }
  fs::path Photo(const std::string& name) {
    const fs::path path = Folder() / name;
    test::WriteFile(path, test::MakeGreyJpeg(64, 48));
    return path;
  }
  // AddSlides(2) writes p0.jpg and p1.jpg and adds both in one change. A failing QVERIFY here
  // returns only from this helper, not from the calling test.
  void AddSlides(int count) {
    std::vector<fs::path> photos;
    for (int i = 0; i < count; ++i) photos.push_back(Photo("p" + std::to_string(i) + ".jpg"));
    base::NullProgress progress;
    QVERIFY(session_->Apply(editing::AddSlides{publish::LoadPhotos(photos, progress).slides}));
  }
  // A program started afresh: its session, commands and keeper.
  void StartProgram() {
    // The keeper goes first because it was built on the session and its callback reads commands_,
    // both of which are replaced next. dialogs_ is left alone, so its queued answers and counts
    // carry over a restart.
    keeper_.reset();
    session_ = std::make_unique<AlbumSession>();
    commands_ = std::make_unique<FileCommands>(*session_, dialogs_, *folders_, ReadDirectly);
    keeper_ = std::make_unique<RecoveryKeeper>(
        *session_, [this] { return commands_->CurrentPath(); }, Recovery(),
        [this](const std::string& reason) { failures_.push_back(reason); }, 10ms);
  }
  // What a program killed now leaves: its recovery file, which no running program locks.
  fs::path KillProgram() {
    keeper_->KeepNow();
    const std::optional<fs::path> file = keeper_->File();
    // On failure QVERIFY executes a bare return, which does not compile in a function that returns
    // a path; the lambda gives it a void function to return from.
    [&] { QVERIFY(file); }();
    const fs::path left = Folder() / "left.lmf";
    // The copy must be taken while the keeper lives, since its end removes the original. It waits
    // outside the recovery folder and is then renamed back to the very same path.
    fs::copy_file(*file, left);
    keeper_.reset();  // removes its own file, as a clean exit does
    fs::rename(left, *file);
    return *file;
  }
  // The recovery files no running program holds.
  std::vector<fs::path> LeftFiles() const {
    // Goes by the extension alone and looks at no lock, so the file of a keeper that is still
    // alive is counted too. Files set aside in a subfolder are not.
    std::vector<fs::path> left;
    for (const fs::path& file : FilesIn(Recovery())) {
      if (file.extension() == ".lmf") left.push_back(file);
    }
    return left;
  }

  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<DialogFolders> folders_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<AlbumSession> session_;
  std::unique_ptr<FileCommands> commands_;
  std::unique_ptr<RecoveryKeeper> keeper_;
  std::vector<std::string> failures_;

 private slots:
  void init() {
    QVERIFY(folder_.isValid());
    // An INI file in the temporary folder keeps the user's own settings out of the tests.
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
    folders_ = std::make_unique<DialogFolders>(*settings_);
    dialogs_ = testing::ScriptedDialogs{};
    failures_.clear();
    // The folder is shared by all tests, so a recovery file remaining from one would be offered in
    // the next.
    fs::remove_all(Recovery());
    StartProgram();
  }

  void cleanup() {
    // Ending the keeper before the check means that a failure it reports up to its last moment
    // still counts.
    keeper_.reset();
    QVERIFY(failures_.empty());
  }

  // The file follows the album while it is modified, with the project Save writes to.
  void aModifiedAlbumIsKeptSoonAfterEachChange() {
    AddSlides(2);
    // The QTRY macros process events while they wait, so the keeper can act without a call to
    // KeepNow.
    QTRY_VERIFY(keeper_->File() && fs::exists(*keeper_->File()));
    const fs::path file = *keeper_->File();
    QTRY_COMPARE(FileText(file).find("p1.jpg") != std::string::npos, true);
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    // A duration of 9 is written as 900. Polling the same path also shows that the change went
    // into the existing file.
    QTRY_VERIFY(FileText(file).find("Time=\"900\"") != std::string::npos);
    const base::Result<doc::RecoveryInfo> info = doc::ReadRecoveryInfo(file);
    QVERIFY(info.Ok());
    // The album was never saved, so there is no project to name.
    QVERIFY(info.Value().project.empty());
    doc::Album kept;
    QVERIFY(ReadDirectly(kept, file).result.Ok());
    QCOMPARE(doc::ProjectText(kept), doc::ProjectText(session_->Album()));
  }

  // Once nothing is unsaved, nothing is kept: after Save, an undo back to the saved album, No at
  // the save question, and a clean exit.
  void theFileGoesWhenNothingIsUnsaved_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"save", "undo to the saved album", "no at the question", "exit"}) {
      QTest::newRow(how) << QString(how);
    }
  }
  void theFileGoesWhenNothingIsUnsaved() {
    QFETCH(QString, how);
    AddSlides(1);
    dialogs_.savePaths.push_back(Folder() / "album.lmf");
    QVERIFY(commands_->Save());
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    keeper_->KeepNow();
    // Without a file here, finding none at the end would prove nothing.
    QCOMPARE(LeftFiles().size(), std::size_t{1});
    if (how == "save") {
      QVERIFY(commands_->Save());
    } else if (how == "undo to the saved album") {
      session_->Undo();
    } else if (how == "no at the question") {
      dialogs_.saveAnswers.push_back(FileDialogs::Answer::kNo);
      QVERIFY(commands_->New());
    } else {
      keeper_.reset();
    }
    // Lets the keeper act on the present state at once; in the exit row it is already gone.
    if (keeper_) keeper_->KeepNow();
    QVERIFY(LeftFiles().empty());
    QVERIFY(!fs::exists(Recovery()) || FilesIn(Recovery()).size() <= 1);  // at most its lock
  }

  // Restored, the album is as it was, modified, and Save writes the file it came from (or asks
  // for one when it was untitled); the changes are kept again before the old file goes.
  void theChangesOfAKilledProgramComeBack_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved album") << true;
    QTest::newRow("untitled album") << false;
  }
  void theChangesOfAKilledProgramComeBack() {
    QFETCH(bool, saved);
    AddSlides(3);
    const fs::path project = Folder() / "album.lmf";
    if (saved) {
      dialogs_.savePaths.push_back(project);
      QVERIFY(commands_->Save());
    }
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 7}));
    // Taken before the restart, which replaces the session and its album.
    const std::string edited = doc::ProjectText(session_->Album());
    const fs::path left = KillProgram();

    StartProgram();
    dialogs_.yesNoAnswers.push_back(true);
    OfferRecovery(Recovery(), dialogs_, *commands_, *keeper_);
    QCOMPARE(dialogs_.yesNoQuestions.size(), std::size_t{1});
    const std::string name = saved ? "album.lmf" : "Untitled";
    QVERIFY(dialogs_.yesNoQuestions[0].starts_with("Restore the unsaved changes to " + name +
                                                   " from "));
    QCOMPARE(doc::ProjectText(session_->Album()), edited);
    QVERIFY(session_->Album().Modified());
    QCOMPARE(commands_->CurrentPath(), saved ? project : fs::path());
    QVERIFY(!fs::exists(left));
    // The one file left belongs to the new keeper, so the restored changes are already kept again.
    QCOMPARE(LeftFiles(), std::vector<fs::path>{*keeper_->File()});

    dialogs_.savePaths.push_back(Folder() / "chosen.lmf");
    // The saved row was already asked for a path before the kill, so only the difference counts: 0
    // when saved, 1 when untitled.
    const int asked = dialogs_.savePathsAsked;
    QVERIFY(commands_->Save());
    QCOMPARE(dialogs_.savePathsAsked - asked, saved ? 0 : 1);
    doc::Album written;
    QVERIFY(ReadDirectly(written, saved ? project : Folder() / "chosen.lmf").result.Ok());
    QCOMPARE(doc::ProjectText(written), edited);
  }

  void declinedChangesAreDropped() {
    AddSlides(1);
    const fs::path left = KillProgram();
    StartProgram();
    dialogs_.yesNoAnswers.push_back(false);
    OfferRecovery(Recovery(), dialogs_, *commands_, *keeper_);
    QCOMPARE(dialogs_.yesNoQuestions.size(), std::size_t{1});
    QCOMPARE(session_->Album().SlideCount(), 0);
    QVERIFY(!fs::exists(left));
  }

  // Another running program's file is its own: never offered, never touched.
  void aRunningProgramsChangesAreNotOffered() {
    AddSlides(1);
    keeper_->KeepNow();
    const fs::path theirs = *keeper_->File();
    // keeper_ stays alive and plays the other program; this second keeper works in the same
    // folder.
    RecoveryKeeper other(
        *session_, [] { return fs::path(); }, Recovery(), {}, 10ms);
    AlbumSession otherSession;
    FileCommands otherCommands(otherSession, dialogs_, *folders_, ReadDirectly);
    OfferRecovery(Recovery(), dialogs_, otherCommands, other);
    QVERIFY(dialogs_.yesNoQuestions.empty());
    QVERIFY(fs::exists(theirs));
  }

  // A file that cannot be read is set aside and the user told where; nothing is deleted.
  void aDamagedFileIsKeptAsideAndReported_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut short") << QByteArray("<Movie AppName=\"LMF\" RecoveryOf=\"\" Recov");
    // This row is well-formed but lacks the RecoveryOf attribute.
    QTest::newRow("an ordinary project") << QByteArray("<Movie AppName=\"LMF\"/>");
  }
  void aDamagedFileIsKeptAsideAndReported() {
    QFETCH(QByteArray, content);
    fs::create_directories(Recovery());
    const fs::path damaged = Recovery() / "unsaved-damaged.lmf";
    WriteText(damaged, content.toStdString());
    OfferRecovery(Recovery(), dialogs_, *commands_, *keeper_);
    QVERIFY(dialogs_.yesNoQuestions.empty());
    QCOMPARE(dialogs_.errors.size(), std::size_t{1});
    const fs::path aside = Recovery() / "damaged" / "unsaved-damaged.lmf";
    QVERIFY(dialogs_.errors[0].find(aside.string()) != std::string::npos);
    QCOMPARE(FileText(aside), content.toStdString());
    QVERIFY(LeftFiles().empty());
  }

  // Where nothing can be kept, the user hears it once and the album works as before.
  void aFolderThatCannotBeMadeIsToldOnce() {
    // A plain file in the folder's place makes creating the path below it fail, whatever the
    // user's permissions.
    WriteText(Folder() / "blocked", "a file where the folder should be");
    keeper_ = std::make_unique<RecoveryKeeper>(
        *session_, [] { return fs::path(); }, Folder() / "blocked" / "recovery",
        [this](const std::string& reason) { failures_.push_back(reason); }, 10ms);
    AddSlides(1);
    keeper_->KeepNow();
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    // A second attempt after another change must add no second report.
    keeper_->KeepNow();
    QCOMPARE(failures_.size(), std::size_t{1});
    // The expected report is removed, or cleanup would fail the test.
    failures_.clear();
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::RecoveryTest)
#include "recovery_test.moc"

// New, Open, Save, Save As and the question to save, against real project files.
#include "app/commands/file_commands.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "base/progress.h"
#include "media_fixtures.h"
#include "project_files.h"
#include "publish/photos/load_photos.h"
#include "publish/photos/slide_picture.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {
namespace {

using Answer = FileDialogs::Answer;
namespace fs = std::filesystem;

using testing::FileText;
using testing::ReadDirectly;

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private:
  fs::path Folder() const { return folder_.path().toStdString(); }
  fs::path Photo(const std::string& name) {
    const fs::path path = Folder() / name;
    test::WriteFile(path, test::MakeGreyJpeg(64, 48));
    return path;
  }
  // Two slides added, so the album is modified.
  void AddTwoSlides() {
    const std::vector<fs::path> photos{Photo("a.jpg"), Photo("b.jpg")};
    base::NullProgress progress;
    QVERIFY(session_->Apply(editing::AddSlides{publish::LoadPhotos(photos, progress).slides}));
  }
  fs::path SavedProject(const std::string& name) {
    AddTwoSlides();
    dialogs_->savePaths.push_back(Folder() / name);
    [&] { QVERIFY(commands_->Save()); }();
    return Folder() / name;
  }

  // The commands as a later run of the program makes them, with the same settings.
  void StartAgain() {
    session_ = std::make_unique<AlbumSession>();
    commands_ = std::make_unique<FileCommands>(*session_, *dialogs_, *folders_, ReadDirectly);
  }
  // The folder the last file dialog was opened in.
  fs::path LastDialogFolder() const {
    return dialogs_->folders.empty() ? fs::path("(none)") : dialogs_->folders.back().second;
  }

  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<DialogFolders> folders_;
  std::unique_ptr<AlbumSession> session_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<FileCommands> commands_;

 private slots:
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
    settings_->clear();
    folders_ = std::make_unique<DialogFolders>(*settings_);
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    StartAgain();
  }

  void anEmptyAlbumIsNeverAskedAbout() {
    doc::MovieSettings settings;
    settings.frameRate = 25;
    QVERIFY(session_->Apply(editing::SetMovieSettings{settings}));
    QVERIFY(session_->Album().Modified());
    QVERIFY(commands_->New());
    QVERIFY(commands_->AskToSave());
    QCOMPARE(dialogs_->questionsAsked, 0);
  }

  void saveWritesTheOpenedProjectWithoutADialog() {
    const fs::path project = SavedProject("album.lmf");
    QVERIFY(commands_->Open(project));
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    const int asked = dialogs_->savePathsAsked;
    QVERIFY(commands_->Save());
    QCOMPARE(dialogs_->savePathsAsked, asked);
    QVERIFY(FileText(project).find("Time=\"900\"") != std::string::npos);
    QVERIFY(!session_->Album().Modified());
  }

  // Save after Save As writes the copy: the file the user meant to keep stays as it was.
  void saveAsMakesTheNewFileCurrent() {
    const fs::path project = SavedProject("album.lmf");
    const std::string kept = FileText(project);
    std::vector<fs::path> used;
    commands_->OnProjectUsed([&](const fs::path& path) { used.push_back(path); });
    dialogs_->savePaths.push_back(Folder() / "copy.lmf");
    QVERIFY(commands_->SaveAs());
    QCOMPARE(commands_->CurrentPath(), Folder() / "copy.lmf");
    QCOMPARE(used, std::vector<fs::path>{Folder() / "copy.lmf"});
    QVERIFY(session_->Apply(editing::SetDuration{editing::SlideTarget::All(), 9}));
    QVERIFY(commands_->Save());
    QCOMPARE(FileText(project), kept);
    QVERIFY(FileText(Folder() / "copy.lmf").find("Time=\"900\"") != std::string::npos);
  }

  // A Save As that cannot write leaves Save writing where it did.
  void aFailedSaveAsKeepsTheCurrentPath() {
    const fs::path project = SavedProject("album.lmf");
    dialogs_->savePaths.push_back(Folder() / "no such folder" / "copy.lmf");
    QVERIFY(!commands_->SaveAs());
    QCOMPARE(commands_->CurrentPath(), project);
  }

  // The project dialogs open in the current project's folder, else where a project was last
  // opened or saved, in this run or an earlier one.
  void theProjectDialogsOpenWhereTheProjectsAre() {
    const fs::path first = Folder() / "first";
    const fs::path second = Folder() / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    QVERIFY(!commands_->Open());
    QCOMPARE(LastDialogFolder(), fs::path());
    AddTwoSlides();
    dialogs_->savePaths.push_back(first / "album.lmf");
    QVERIFY(commands_->Save());
    dialogs_->savePaths.push_back(second / "copy.lmf");
    QVERIFY(commands_->SaveAs());
    QCOMPARE(LastDialogFolder(), first);
    QVERIFY(!commands_->SaveAs());
    QCOMPARE(LastDialogFolder(), second);
    QVERIFY(commands_->Open(first / "album.lmf"));
    QVERIFY(!commands_->Open());
    QCOMPARE(LastDialogFolder(), first);
    StartAgain();
    QVERIFY(!commands_->Save());
    QCOMPARE(LastDialogFolder(), first);
  }

  void yesAndThenNoPathCancelsTheCommand_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("New") << 0;
    QTest::newRow("Open") << 1;
    QTest::newRow("closing") << 2;
  }
  void yesAndThenNoPathCancelsTheCommand() {
    QFETCH(int, command);
    AddTwoSlides();
    dialogs_->saveAnswers.push_back(Answer::kYes);
    dialogs_->openPaths.push_back(Folder() / "other.lmf");
    const bool wentOn = command == 0   ? commands_->New()
                        : command == 1 ? commands_->Open()
                                       : commands_->AskToSave();
    QVERIFY(!wentOn);
    QCOMPARE(session_->Album().SlideCount(), 2);
    QCOMPARE(dialogs_->questionsAsked, 1);
  }

  // Yes and a save that fails: the user hears why, and the album is not thrown away.
  void aFailedSaveAfterYesStopsTheCommand() {
    AddTwoSlides();
    dialogs_->saveAnswers.push_back(Answer::kYes);
    const fs::path unwritable = Folder() / "no such folder" / "album.lmf";
    dialogs_->savePaths.push_back(unwritable);
    QVERIFY(!commands_->New());
    QCOMPARE(session_->Album().SlideCount(), 2);
    QVERIFY(session_->Album().Modified());
    QCOMPARE(dialogs_->errors.size(), std::size_t{1});
    QVERIFY(dialogs_->errors.front().find(unwritable.string()) != std::string::npos);
  }

  void noDiscardsTheChanges() {
    AddTwoSlides();
    dialogs_->saveAnswers.push_back(Answer::kNo);
    QVERIFY(commands_->New());
    QCOMPARE(session_->Album().SlideCount(), 0);
    QVERIFY(commands_->CurrentPath().empty());
  }

  void anInvalidFileKeepsTheAlbumAndItsPath() {
    const fs::path project = SavedProject("album.lmf");
    const fs::path notAProject = Folder() / "notes.lmf";
    std::ofstream(notAProject) << "<Movie AppName=\"Other\"/>";
    QVERIFY(!commands_->Open(notAProject));
    std::string message(doc::kInvalidProjectMessage);
    message += "\n\n" + notAProject.string() + ": not made by Lumiframe";
    QCOMPARE(dialogs_->errors, std::vector<std::string>{message});
    QCOMPARE(session_->Album().SlideCount(), 2);
    QCOMPARE(commands_->CurrentPath(), project);
  }

  // The message says why the file could not be read, in the system's words.
  void anUnreadableFileSaysWhy() {
    const fs::path absent = Folder() / "absent.lmf";
    QVERIFY(!commands_->Open(absent));
    QCOMPARE(dialogs_->errors,
             std::vector<std::string>{"Could not read the project file " + absent.string() +
                                      ": No such file or directory."});
    QVERIFY(commands_->CurrentPath().empty());
  }

  // The slide of a missing photo is kept, without a picture, so saving does not lose it.
  void aProjectWithAMissingPhotoOpensWithEverySlide() {
    const fs::path project = SavedProject("album.lmf");
    QVERIFY(commands_->New());
    fs::remove(Folder() / "a.jpg");
    QVERIFY(commands_->Open(project));
    const doc::Album& album = session_->Album();
    QCOMPARE(album.SlideCount(), 2);
    QCOMPARE(album.SlideAt(0).path.Str(), (Folder() / "a.jpg").string());
    QVERIFY(!album.SlideAt(0).picture);
    QVERIFY(album.SlideAt(1).picture);
    QVERIFY(album.SlideAt(0).selected);
    QVERIFY(!album.Modified());
  }
  // A project another running program has open is opened only when the user says so.
  void anotherProgramsProjectOpensOnlyWhenWanted_data() {
    QTest::addColumn<bool>("anyway");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void anotherProgramsProjectOpensOnlyWhenWanted() {
    QFETCH(bool, anyway);
    const fs::path project = SavedProject("album.lmf");
    // A second program, while the first still has the project open.
    const std::unique_ptr<AlbumSession> firstSession = std::move(session_);
    const std::unique_ptr<FileCommands> first = std::move(commands_);
    StartAgain();
    dialogs_->yesNoAnswers.push_back(anyway);
    QCOMPARE(commands_->Open(project), anyway);
    QCOMPARE(dialogs_->yesNoQuestions.size(), std::size_t{1});
    QVERIFY(
        dialogs_->yesNoQuestions[0].starts_with("album.lmf is open in another Lumiframe window"));
    QCOMPARE(session_->Album().SlideCount(), anyway ? 2 : 0);
  }

  // The lock follows the current project: taken by Open and Save As, let go by New, kept when the
  // same project opens again; one left by a program that is gone is taken over without a word.
  void theLockFollowsTheCurrentProject() {
    const fs::path project = SavedProject("album.lmf");
    const auto otherProgramCanTake = [](const fs::path& path) {
      return ProjectLock::Take(path).Held();
    };
    QVERIFY(!otherProgramCanTake(project));
    QVERIFY(commands_->Open(project));
    QVERIFY(dialogs_->yesNoQuestions.empty());
    QVERIFY(!otherProgramCanTake(project));
    dialogs_->savePaths.push_back(Folder() / "copy.lmf");
    QVERIFY(commands_->SaveAs());
    QVERIFY(otherProgramCanTake(project));
    QVERIFY(!otherProgramCanTake(Folder() / "copy.lmf"));
    QVERIFY(commands_->New());
    QVERIFY(otherProgramCanTake(Folder() / "copy.lmf"));

    // The lock of a program that died: this program's lock, with a finished process's number.
    QProcess finished;
    finished.start("true");
    QVERIFY(finished.waitForStarted());
    const qint64 gone = finished.processId();
    QVERIFY(finished.waitForFinished());
    std::string lockText;
    {
      const ProjectLock held = ProjectLock::Take(project);
      QVERIFY(held.Held());
      lockText = FileText(LockFileOf(project));
    }
    lockText = std::to_string(gone) + lockText.substr(lockText.find('\n'));
    std::ofstream(LockFileOf(project), std::ios::binary) << lockText;
    QVERIFY(commands_->Open(project));
    QVERIFY(dialogs_->yesNoQuestions.empty());
    QVERIFY(!otherProgramCanTake(project));
  }
};

}  // namespace lumiframe::app

QTEST_GUILESS_MAIN(lumiframe::app::FileCommandsTest)
#include "file_commands_test.moc"

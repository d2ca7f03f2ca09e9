// The program's start-up.
#include "app/shell/application.h"

#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "app/list/x_list_view_accessible.h"
#include "app/preview/player_check.h"
#include "app/preview/preview_swf_view.h"
#include "app/preview/ruffle_player.h"
#include "app/settings/player_settings.h"
#include "app/shell/icon_resources.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_files.h"
#include "video/codec_logs.h"

namespace lumiframe::app {
namespace {

// Without the player the preview cannot play; the user may fetch it or stop here.
bool CheckPlayer(const ProgramFiles& files, QSettings& settings) {
  // A whole player asks nothing of the user.
  if (PlayerIsWhole(files.PlayerFolder())) return true;
  const auto answer = QMessageBox::information(nullptr, "Lumiframe", kPlayerMissingMessage,
                                               QMessageBox::Ok | QMessageBox::Cancel);
  if (answer != QMessageBox::Ok) return false;
  // The download page is opened and start-up goes on at once, without waiting for the player to
  // arrive.
  QDesktopServices::openUrl(QUrl(LoadPlayerSettings(settings).downloadUrl));
  return true;
}

QString ProjectArgument(const QApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Turns photos into a self-running Flash slide show.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("project", "A Lumiframe project (.lmf) to open.", "[project]");
  // For --help, --version or an unknown option, process prints its text and ends the program here.
  parser.process(application);
  const QStringList positional = parser.positionalArguments();
  // Further positional arguments are ignored; an empty string means no project was named.
  return positional.isEmpty() ? QString() : positional.front();
}

}  // namespace

int RunApplication(int argc, char** argv) {
  // This and the codec logs are set up before the QApplication exists.
  PrepareWebEngine();
  video::QuietCodecLogs();
  QApplication application(argc, argv);
  QApplication::setOrganizationName("Quendrel");
  QApplication::setApplicationName("Lumiframe");
  QApplication::setApplicationVersion(LUMIFRAME_VERSION);
  // The window icon set below is read from these resources.
  LoadIconResources();
  QAccessible::installFactory(ListAccessibilityFactory);
  QApplication::setWindowIcon(QIcon(":/icons/lumiframe.svg"));
  QSettings settings("Quendrel", "Lumiframe");

  const ProgramFiles files = ProgramFiles::OfThisProgram();
  // Cancelling the player message ends the program with status 0, before a window is made.
  if (!CheckPlayer(files, settings)) return 0;
  const QString project = ProjectArgument(application);

  // Holding Shift at start-up starts with the default placement.
  const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  // queryKeyboardModifiers above asks for the keys held right now, as no key event has been
  // handled yet.
  CMainFrame frame(settings, files, nullptr, shiftHeld);
  if (!project.isEmpty())
    frame.SetPendingOpenPath(QFileInfo(project).absoluteFilePath().toStdString());
  // The project path and this request must be set before the window is shown, because its
  // showEvent looks at both.
  frame.OfferRecoveryWhenShown();
  frame.ShowAsStored();
  // The web engine takes seconds to start: it starts once the window is up, not at the first
  // click on Preview.
  QTimer::singleShot(0, &frame, [&frame] { frame.Preview().StartPlayer(); });
  // The zero timer above fires in this loop; with frame as its context, it is dropped if the frame
  // goes first.
  return QApplication::exec();
}

}  // namespace lumiframe::app

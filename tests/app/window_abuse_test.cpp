// The main window under a random user, for a fixed time from a fixed seed: clicks, drags, wheel
// turns, keys and typing anywhere, menus and modal windows answered, every question answered at
// random. The window never crashes, its event loop always answers within two seconds, and its
// memory stays within a bound of what it used at first.
//
// The environment sets a longer run (scripts/abuse_window.sh): LUMIFRAME_ABUSE_SECONDS,
// LUMIFRAME_ABUSE_SEED, LUMIFRAME_ABUSE_PRINT_EVERY (every N-th action printed),
// LUMIFRAME_ABUSE_ALBUM (a project to open instead of the album made here) and
// LUMIFRAME_ABUSE_LOG (a file for every action).
#include <QAccessible>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "abuse/action_log.h"
#include "abuse/event_loop_watchdog.h"
#include "abuse/fixture_album.h"
#include "abuse/random_dialogs.h"
#include "abuse/random_user.h"
#include "abuse/resident_memory.h"
#include "app/list/x_list_view_accessible.h"
#include "app/preview/preview_swf_view.h"
#include "app/preview/ruffle_player.h"
#include "app/shell/main_frame.h"
#include "video/codec_logs.h"

namespace lumiframe::app {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr seconds kBaselineWindow{10};
constexpr std::uint64_t kMiB = 1 << 20;
// Memory the window may take on after the first seconds, outside long operations: the prepared
// pictures it keeps (up to 512 MiB), thumbnails, undo steps, the web engine's caches. More than
// this is a leak.
constexpr std::uint64_t kGrowth = 768 * kMiB;
// How often the run tells the memory sampler whether a long operation (behind its progress
// window) runs.
constexpr milliseconds kBusyLook{50};
#if defined(__SANITIZE_ADDRESS__)
#define LUMIFRAME_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIFRAME_ADDRESS_SANITIZER
#endif
#endif
#ifdef LUMIFRAME_ADDRESS_SANITIZER
// AddressSanitizer holds freed blocks back, up to its quarantine's size, before reusing them, and
// its checks make the program a few times slower: the bounds are for the program as shipped.
constexpr std::uint64_t kHeldBack = 256 * kMiB;
constexpr int kSlowdown = 3;
#else
constexpr std::uint64_t kHeldBack = 0;
constexpr int kSlowdown = 1;
#endif
constexpr milliseconds kLongestSilence = milliseconds(2000) * kSlowdown;

long long Setting(const char* name, long long otherwise) {
  bool ok = false;
  const long long value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : otherwise;
}

fs::path PathSetting(const char* name) { return qEnvironmentVariable(name).toStdString(); }

struct RunOptions {
  seconds duration{Setting("LUMIFRAME_ABUSE_SECONDS", 30)};
  unsigned seed = static_cast<unsigned>(Setting("LUMIFRAME_ABUSE_SEED", 20261218));
  int printEvery = static_cast<int>(Setting("LUMIFRAME_ABUSE_PRINT_EVERY", 250));
  fs::path album = PathSetting("LUMIFRAME_ABUSE_ALBUM");
  fs::path log = PathSetting("LUMIFRAME_ABUSE_LOG");
};

double MiB(std::uint64_t bytes) { return static_cast<double>(bytes) / kMiB; }

void PrintFigures(unsigned seed, long long actions, double seconds,
                  const abuse::EventLoopWatchdog& watchdog,
                  const abuse::ResidentMemory::Figures& rss, const abuse::RandomUser& user,
                  const abuse::RandomDialogs& dialogs) {
  std::printf("window abuse figures, seed %u:\n", seed);
  std::printf("  %lld actions in %.1f s, %.1f a second\n", actions, seconds,
              static_cast<double>(actions) / seconds);
  std::printf("  longest event-loop gap %lld ms, at action %lld\n",
              static_cast<long long>(watchdog.LongestGap().count()),
              watchdog.ActionsBeforeLongestGap());
  std::printf(
      "  resident memory: start %.0f MiB, peak %.0f MiB, end %.0f MiB (bound outside long "
      "operations %.0f MiB)\n",
      MiB(rss.start), MiB(rss.peak), MiB(rss.end), MiB(rss.baseline + kGrowth + kHeldBack));
  std::printf("  %d menus and modal windows closed, the window closed %d times\n", user.Dismissed(),
              user.Reopened());
  std::printf("  %d questions answered, %d messages shown\n", dialogs.Questions(),
              dialogs.Messages());
  std::fflush(stdout);
}

QtMessageHandler testHandler = nullptr;

// The offscreen platform says so each time a menu or dialog opens; thousands of times a run.
void DropPlatformWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  testHandler(type, context, message);
}

}  // namespace

class WindowAbuseTest : public QObject {
  Q_OBJECT

 private slots:
  void aRandomUserNeitherCrashesNorStallsNorFillsMemory() {
    const RunOptions options;
    testHandler = qInstallMessageHandler(DropPlatformWarnings);
    std::printf("window abuse: seed %u for %lld s on %s\n", options.seed,
                static_cast<long long>(options.duration.count()),
                options.album.empty() ? "the test album" : options.album.c_str());
    QTemporaryDir scratch;
    abuse::AnswerFiles files = abuse::MakeFixtureFiles(scratch.path().toStdString());
    QVERIFY(!files.projects.empty());
    const fs::path album = options.album.empty() ? files.projects.front() : options.album;
    files.projects.push_back(album);
    std::vector<fs::path> dropped = files.photos;
    dropped.insert(dropped.end(), files.projects.begin(), files.projects.end());

    abuse::ActionLog log(options.printEvery, options.log);
    abuse::Random random(options.seed);
    abuse::RandomDialogs dialogs(random, files, log);
    QSettings settings(scratch.filePath("settings.ini"), QSettings::IniFormat);
    // The window closes now and then (Exit, Ctrl+Q); the user shows it again.
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program starts it: the project opens once the window is up, then the player starts.
    auto frame = std::make_unique<CMainFrame>(
        settings,
        ProgramFiles{fs::path(QCoreApplication::applicationDirPath().toStdString()) / "lumiframe"},
        &dialogs);
    frame->SetPendingOpenPath(album);
    frame->ShowAsStored();
    QTimer::singleShot(0, frame.get(), [&frame] { frame->Preview().StartPlayer(); });
    QTRY_VERIFY_WITH_TIMEOUT(frame->Album().SlideCount() > 0, 60000);
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));

    const milliseconds baselineWindow =
        std::min<milliseconds>(kBaselineWindow, options.duration / 3);
    abuse::ResidentMemory memory(baselineWindow, kGrowth + kHeldBack);
    QTimer busyLook;
    busyLook.callOnTimeout(
        [&memory] { memory.SetBusy(QApplication::activeModalWidget() != nullptr); });
    busyLook.start(kBusyLook);
    abuse::EventLoopWatchdog watchdog(kLongestSilence, log, [&memory] { memory.Sample(); });
    abuse::RandomUser user(*frame, random, log, dropped);
    const auto begun = std::chrono::steady_clock::now();
    watchdog.Start();
    user.Run(options.duration);
    QTRY_VERIFY_WITH_TIMEOUT(user.Done(),
                             static_cast<int>(milliseconds(options.duration).count()) + 120000);
    watchdog.Stop();
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    const abuse::ResidentMemory::Figures rss = memory.Read();
    PrintFigures(options.seed, log.Count(), spent, watchdog, rss, user, dialogs);
    frame.reset();
    qInstallMessageHandler(testHandler);
    QVERIFY2(rss.exceeded.empty(), ("resident memory grew to " + rss.exceeded).c_str());
  }
};

}  // namespace lumiframe::app

int main(int argc, char** argv) {
  lumiframe::app::PrepareWebEngine();
  lumiframe::video::QuietCodecLogs();
  QApplication application(argc, argv);
  QAccessible::installFactory(lumiframe::app::ListAccessibilityFactory);
  lumiframe::app::WindowAbuseTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_abuse_test.moc"

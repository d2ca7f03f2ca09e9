// The embedded player: a private web profile whose only origin is the player's own scheme.
#include "app/preview/ruffle_player.h"

#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

// Q_INIT_RESOURCE declares the resource's initialiser in the namespace it is used in, which must
// be the global one.
static void RegisterPlayerPage() { Q_INIT_RESOURCE(player); }

namespace lumiframe::app {
namespace {

constexpr char kScheme[] = "lumiframe-player";
constexpr char kPageAddress[] = "lumiframe-player://player/";
constexpr char kPageResources[] = ":/player/";
constexpr QLatin1String kPlayerFilesPath("/ruffle/");
constexpr char kMoviesPath[] = "/movie/";
constexpr char kLoadedTitle[] = "loaded ";

// A file name without folders, "." or "..": letters, digits, '_' and '-', with an extension.
bool IsPlainFileName(const QString& name) {
  static const QRegularExpression kPlainName(QStringLiteral("^[\\w-]+(\\.[\\w-]+)+$"));
  return kPlainName.match(name).hasMatch();
}

QByteArray ContentType(const QString& fileName) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript"},
      {".wasm", "application/wasm"},
      {".swf", "application/x-shockwave-flash"},
  };
  for (const auto& [extension, type] : kTypes) {
    if (fileName.endsWith(QLatin1String(extension))) return type;
  }
  return "application/octet-stream";
}

// The player's page, which stays on its own scheme: a movie's link that would take the page
// elsewhere (getURL in the same window) is refused, so the movie keeps playing.
class PlayerPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return url.scheme() == QLatin1String(kScheme);
  }
};

}  // namespace

// Serves the player's page: its own files, Ruffle's files and the current movie from memory.
class PlayerSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  PlayerSchemeHandler(std::filesystem::path playerFolder, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), playerFolder_(std::move(playerFolder)) {}

  // Holds the bytes as the current movie, under an address of its own, so the page never gets
  // an earlier movie's bytes from its cache.
  QUrl SetMovie(QByteArray movie) {
    movie_ = std::move(movie);
    moviePath_ = QStringLiteral("%1%2.swf").arg(kMoviesPath).arg(++movieCount_);
    QUrl address(kPageAddress);
    address.setPath(moviePath_);
    return address;
  }

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString path = job->requestUrl().path(QUrl::FullyDecoded);
    if (!moviePath_.isEmpty() && path == moviePath_) {
      auto* bytes = new QBuffer(job);
      bytes->setData(movie_);
      job->reply(ContentType(path), bytes);
      return;
    }
    const QString file = PlayerPageFile(playerFolder_, path);
    auto* device = new QFile(file, job);
    if (file.isEmpty() || !device->open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    job->reply(ContentType(file), device);
  }

 private:
  std::filesystem::path playerFolder_;
  QByteArray movie_;
  QString moviePath_;
  int movieCount_ = 0;
};

void PrepareWebEngine() {
  RegisterPlayerPage();
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // A secure local origin of its own, like a page on disk: scripts and wasm run, nothing remote
  // may load it.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's sandbox refuses to start as root.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QString PlayerPageFile(const std::filesystem::path& playerFolder, const QString& path) {
  if (path == QLatin1String("/")) return QStringLiteral("%1player.html").arg(kPageResources);
  const auto existing = [](const QString& file) {
    return QFileInfo(file).isFile() ? file : QString();
  };
  if (path.startsWith(kPlayerFilesPath)) {
    const QString name = path.mid(kPlayerFilesPath.size());
    if (!IsPlainFileName(name)) return {};
    return existing(QString::fromStdString((playerFolder / name.toStdString()).string()));
  }
  const QString name = path.mid(1);
  return IsPlainFileName(name) ? existing(kPageResources + name) : QString();
}

RufflePlayer::RufflePlayer(std::filesystem::path playerFolder, QWidget* parent) : QWidget(parent) {
  // Off the record: the player keeps nothing on disk between runs.
  auto* profile = new QWebEngineProfile(this);
  handler_ = new PlayerSchemeHandler(std::move(playerFolder), profile);
  profile->installUrlSchemeHandler(kScheme, handler_);

  view_ = new QWebEngineView(this);
  auto* page = new PlayerPage(profile, view_);
  page->setBackgroundColor(Qt::black);
  // The preview plays the show's music as soon as it starts, with no click on the page.
  page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  connect(page, &QWebEnginePage::loadFinished, this, &RufflePlayer::OnPageLoaded);
  connect(page, &QWebEnginePage::titleChanged, this, &RufflePlayer::OnTitleChanged);

  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  page->load(QUrl(kPageAddress));
}

// The page goes before its profile, which the engine requires.
RufflePlayer::~RufflePlayer() { delete view_; }

void RufflePlayer::Play(QByteArray movie) {
  movie_ = handler_->SetMovie(std::move(movie));
  if (pageReady_) StartMovie();
}

void RufflePlayer::OnPageLoaded(bool ok) {
  // Later loads are only links the page refused.
  if (pageReady_) return;
  if (!ok) {
    qWarning("The player page did not load from %s", qPrintable(QString(kPageAddress)));
    return;
  }
  pageReady_ = true;
  if (!movie_.isEmpty()) StartMovie();
}

void RufflePlayer::OnTitleChanged(const QString& title) {
  if (!movie_.isEmpty() && title == kLoadedTitle + movie_.toString()) emit MovieLoaded();
}

void RufflePlayer::StartMovie() {
  // The address is our own (a number under /movie/), so it needs no escaping.
  view_->page()->runJavaScript(QStringLiteral("lumiframe.play('%1');").arg(movie_.toString()));
}

}  // namespace lumiframe::app

// The preview pane.
#include "app/preview/preview_swf_view.h"

#include <QFile>
#include <QVBoxLayout>
#include <optional>

#include "app/commands/run_with_progress.h"
#include "app/preview/ruffle_player.h"
#include "base/temporary_directory.h"
#include "publish/preview_movie.h"

namespace lumiframe::app {
namespace {

// Builds a preview movie from the album on request and plays it in an embedded player beside a
// column of controls. OnPreview turns the check boxes into options, runs makeMovie_ under a
// progress window and hands the finished bytes to Play; OnStop sends the blank movie down the same
// path. Play creates the player the first time it is needed. Child widgets have no overall layout:
// LayOut places them by hand on each resize.
constexpr int kMargin = 5;
constexpr int kColumnWidth = 160;  // the controls' column, right of the player
constexpr int kColumnInset = 145;  // where the controls start, from the right edge
// Also from the right edge. Preview spans 145 to 80 pixels from that edge and Stop 75 to 10, which
// leaves 5 between them.
constexpr int kStopInset = 75;
constexpr int kButtonWidth = 65;

}  // namespace

QString MovieSizeText(std::size_t bytes) {
  // Whole-number division: 1023 bytes show as 0 KB and 1536 as 1 KB.
  return QString("Movie Size: %1 KB").arg(static_cast<qulonglong>(bytes / 1024));
}

// The editor, settings and picture cache are kept by reference and must outlive the view.
CPreviewSWFView::CPreviewSWFView(const editing::Editor& editor, QSettings& settings,
                                 ProgramFiles files, publish::PreparedPictureCache& pictures,
                                 QWidget* parent, PreviewMaker makeMovie)
    : QWidget(parent),
      editor_(editor),
      settings_(settings),
      files_(std::move(files)),
      pictures_(pictures),
      makeMovie_(std::move(makeMovie)),
      playerArea_(new QWidget(this)),
      sizeText_(new QLabel(MovieSizeText(0), this)),
      includeSounds_(new QCheckBox("Include sounds", this)),
      includeTransitions_(new QCheckBox("Include transitions", this)),
      currentSlideOnly_(new QCheckBox("Current slide only", this)),
      preview_(new QPushButton("&Preview", this)),
      stop_(new QPushButton("&Stop", this)) {
  setObjectName("CPreviewSWFView");
  playerArea_->setObjectName("playerArea");
  // A plain child widget does not paint its palette's background unless this is set.
  playerArea_->setAutoFillBackground(true);
  QPalette black = playerArea_->palette();
  black.setColor(QPalette::Window, Qt::black);
  playerArea_->setPalette(black);
  auto* playerLayout = new QVBoxLayout(playerArea_);
  playerLayout->setContentsMargins(0, 0, 0, 0);
  sizeText_->setObjectName("movieSize");
  includeSounds_->setObjectName("includeSounds");
  includeTransitions_->setObjectName("includeTransitions");
  currentSlideOnly_->setObjectName("currentSlideOnly");
  preview_->setObjectName("preview");
  stop_->setObjectName("stop");
  includeSounds_->setChecked(true);
  includeTransitions_->setChecked(true);
  for (QPushButton* button : {preview_, stop_}) button->setFixedWidth(kButtonWidth);
  connect(preview_, &QPushButton::clicked, this, &CPreviewSWFView::OnPreview);
  connect(stop_, &QPushButton::clicked, this, &CPreviewSWFView::OnStop);
}

void CPreviewSWFView::OnPreview() {
  const doc::Album& album = editor_.GetAlbum();
  publish::PreviewOptions options;
  options.includeSounds = includeSounds_->isChecked();
  options.includeTransitions = includeTransitions_->isChecked();
  options.wholeMovie = !currentSlideOnly_->isChecked();
  options.pictureCache = &pictures_;
  // Asked before the folder and the progress window are made, so a preview that cannot be built
  // ends here with nothing shown.
  if (!publish::CanPreview(album, options)) return;
  base::Result<base::TemporaryDirectory> folder = base::TemporaryDirectory::Create();
  if (!folder) return;
  // Filled from inside the callback and empty until makeMovie_ returns. The callback captures
  // locals by reference, so it must have finished when RunWithProgress returns.
  std::optional<base::Report<std::vector<std::uint8_t>>> movie;
  const bool cancelled = RunWithProgress(this, settings_, QString(), [&](base::Progress& progress) {
    movie = makeMovie_(album, options, progress, folder.Value());
  });
  // A build the user stopped still hands back the slides made so far; they are not played.
  if (cancelled || !movie) return;
  if (!movie->result) {
    emit PreviewReported({movie->result.GetError(), std::move(movie->warnings)});
    return;
  }
  const std::vector<std::uint8_t>& bytes = movie->result.Value();
  sizeText_->setText(MovieSizeText(bytes.size()));
  // This QByteArray constructor copies the bytes, so the player does not depend on the vector,
  // which ends with this call.
  Play(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
  if (!movie->warnings.empty()) emit PreviewReported({base::Done{}, std::move(movie->warnings)});
}

void CPreviewSWFView::OnStop() {
  QFile blank(QString::fromStdString(files_.BlankMovie().string()));
  // Without a readable blank movie the player is left as it is, and StartPlayer creates none.
  if (!blank.open(QIODevice::ReadOnly)) return;
  Play(blank.readAll());
}

void CPreviewSWFView::StartPlayer() {
  if (!player_) OnStop();
}

void CPreviewSWFView::Play(QByteArray movie) {
  // A movie may be handed over right after construction: RufflePlayer holds it until its page is
  // ready.
  if (!player_) {
    player_ = new RufflePlayer(files_.PlayerFolder(), playerArea_);
    playerArea_->layout()->addWidget(player_);
  }
  player_->Play(std::move(movie));
}

void CPreviewSWFView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The player fills the pane but for a column of controls on the right; the options and buttons
// sit at the column's foot.
void CPreviewSWFView::LayOut() {
  const int cx = width();
  const int cy = height();
  // In a pane of 800 by 600 the player gets 640 by 590 at (5, 5), the column starts at x 655 and
  // is 140 wide, the boxes lie at y 500, 520 and 540, and the buttons at 570. The lower bound of 0
  // keeps a pane narrower than the column from giving a negative size.
  playerArea_->setGeometry(kMargin, kMargin, std::max(0, cx - kColumnWidth),
                           std::max(0, cy - 2 * kMargin));
  const int column = cx - kColumnInset;
  const int columnWidth = kColumnInset - kMargin;
  sizeText_->setGeometry(column, 10, columnWidth, sizeText_->sizeHint().height());
  const std::pair<QWidget*, int> options[] = {
      {includeSounds_, 100}, {includeTransitions_, 80}, {currentSlideOnly_, 60}};
  for (const auto& [box, fromBottom] : options) {
    box->setGeometry(column, cy - fromBottom, columnWidth, box->sizeHint().height());
  }
  preview_->move(column, cy - 30);
  stop_->move(cx - kStopInset, cy - 30);
}

}  // namespace lumiframe::app

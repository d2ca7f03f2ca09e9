// The pan-zoom page.
#include "app/pages/panzoom_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/pages/page_fields.h"

namespace lumiframe::app {

// Edits the picture's position and zoom at the start or the end point of a slide, one key at a
// time in the same three fields. LoadSlide and KeyChosen show the chosen key; StoreTyped sends
// back only what was typed, while the apply buttons send all three numbers to their target.
// shownRow_ records which key the fields belong to, as the combo box has already moved on when
// KeyChosen runs.
CPanzoomPage::CPanzoomPage(PageContext context, QWidget* parent)
    : SlidePage(parent),
      context_(std::move(context)),
      keyPoint_(new QComboBox(this)),
      top_(MakeNumberField(this, "top", xml::kPositionRange)),
      left_(MakeNumberField(this, "left", xml::kPositionRange)),
      zoom_(MakeNumberField(this, "zoom", xml::kZoomRange)) {
  keyPoint_->setObjectName("keyPoint");
  keyPoint_->addItems({"start", "end"});

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("At", this), 0, 0);
  grid->addWidget(keyPoint_, 0, 1);
  grid->addWidget(new QLabel("point, the picture is placed at", this), 0, 2, 1, 2);
  grid->addWidget(top_, 1, 1);
  grid->addWidget(new QLabel("pixels from the top", this), 1, 2);
  grid->addWidget(left_, 2, 1);
  grid->addWidget(new QLabel("pixels from the left", this), 2, 2);
  grid->addWidget(new QLabel("Zoom at", this), 3, 0);
  grid->addWidget(zoom_, 3, 1);
  grid->addWidget(new QLabel("%", this), 3, 2);
  grid->setColumnStretch(3, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(MakeApplyButtons(this, [this](editing::SlideTarget target) {
    context_.Apply(editing::SetPanZoomKey{target, ChosenPoint(), ReadKey()});
  }));
  layout->addStretch(1);

  for (QLineEdit* field : {top_, left_, zoom_}) {
    connect(field, &QLineEdit::editingFinished, this, &CPanzoomPage::StoreShownSlide);
  }
  // Connected after the items were added, since adding the first one changes the current index and
  // would call KeyChosen during construction.
  connect(keyPoint_, &QComboBox::currentIndexChanged, this, &CPanzoomPage::KeyChosen);
}

editing::KeyPoint CPanzoomPage::ChosenPoint() const {
  return keyPoint_->currentIndex() == 0 ? editing::KeyPoint::kStart : editing::KeyPoint::kEnd;
}

const doc::PanZoomKey& CPanzoomPage::KeyOf(const doc::Slide& slide, editing::KeyPoint point) const {
  return point == editing::KeyPoint::kStart ? slide.start : slide.end;
}

void CPanzoomPage::LoadSlide(const doc::Slide* slide) {
  Remember(slide);
  // Keeps the record in step with the combo box, whose row a load does not change.
  shownRow_ = keyPoint_->currentIndex();
  if (!slide) {
    top_->clear();
    left_->clear();
    zoom_->clear();
    return;
  }
  ShowKey(KeyOf(*slide, ChosenPoint()));
}

void CPanzoomPage::ShowKey(const doc::PanZoomKey& key) {
  // Each setText clears the field's modified flag, so the numbers shown count as untyped.
  top_->setText(QString::number(key.yPos));
  left_->setText(QString::number(key.xPos));
  zoom_->setText(QString::number(key.xScale));
}

doc::PanZoomKey CPanzoomPage::ReadKey() const {
  doc::PanZoomKey key;
  key.yPos = ReadNumber(top_->text());
  key.xPos = ReadNumber(left_->text());
  key.xScale = key.yScale = ReadNumber(zoom_->text());
  return key;
}

void CPanzoomPage::StoreTyped(const doc::Slide& slide, editing::KeyPoint point) {
  // Starts from the stored key, so parts not typed stay as they are: with top 10, left 20 and zoom
  // 100, typing 35 for left applies 10, 35 and 100.
  doc::PanZoomKey key = KeyOf(slide, point);
  bool typed = false;
  if (std::optional<int> top = TakeTyped(*top_, xml::kPositionRange)) {
    key.yPos = *top;
    typed = true;
  }
  if (std::optional<int> left = TakeTyped(*left_, xml::kPositionRange)) {
    key.xPos = *left;
    typed = true;
  }
  // One zoom field sets both scales.
  if (std::optional<int> zoom = TakeTyped(*zoom_, xml::kZoomRange)) {
    key.xScale = key.yScale = *zoom;
    typed = true;
  }
  // Without this, leaving an untouched field would apply an edit that changes nothing.
  if (!typed) return;
  context_.Apply(editing::SetPanZoomKey{editing::SlideTarget::One(slide), point, key});
}

void CPanzoomPage::StoreShownSlide() {
  if (const doc::Slide* slide = LoadedSlide()) StoreTyped(*slide, ChosenPoint());
}

// What was typed belongs to the key chosen before, and is kept there before the other is shown.
void CPanzoomPage::KeyChosen(int row) {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) {
    shownRow_ = row;
    return;
  }
  // Uses the old row: if the user typed at start and then picked end, shownRow_ is still 0 here,
  // while ChosenPoint() already gives the end key.
  const editing::KeyPoint before =
      shownRow_ == 0 ? editing::KeyPoint::kStart : editing::KeyPoint::kEnd;
  shownRow_ = row;
  StoreTyped(*slide, before);
  // Runs after StoreTyped, because it overwrites the fields.
  ShowKey(KeyOf(*slide, ChosenPoint()));
}

}  // namespace lumiframe::app

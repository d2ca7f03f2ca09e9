// The pan-zoom page.
#include "app/panzoom_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/page_fields.h"

namespace lumiframe::app {
namespace {

// Edits the start and end pan-zoom keys of the loaded slide through one shared set of three number
// fields; the combo box picks the key they show. LoadSlide fills the fields, and changes travel
// back as SetPanZoomKey commands through context_.apply, so the page itself never writes to the
// slide. A finished field stores its one value, while SaveSlide and a change of key store all the
// fields. shownRow_ tracks the key on display, which KeyChosen needs when the combo box has
// already moved on.
constexpr int kKeyAlpha = 100;  // a key set on this page is always opaque

}  // namespace

CPanzoomPage::CPanzoomPage(PageContext context, QWidget* parent)
    : SlidePage(parent),
      context_(std::move(context)),
      keyPoint_(new QComboBox(this)),
      top_(MakeNumberField(this, "top")),
      left_(MakeNumberField(this, "left")),
      zoom_(MakeNumberField(this, "zoom")) {
  keyPoint_->setObjectName("keyPoint");
  // The order counts: row 0 must stay the start key, because ChosenPoint and KeyChosen tell the
  // keys apart by row number.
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
    // Built on a default key, not the loaded slide's, so whatever ReadKey does not write goes to
    // the target with PanZoomKey's defaults.
    context_.apply(editing::SetPanZoomKey{target, ChosenPoint(), ReadKey(doc::PanZoomKey{})});
  }));
  layout->addStretch(1);

  // editingFinished comes from the user's Enter or from leaving the field, not from setText, so
  // ShowKey can fill the fields without storing anything.
  connect(top_, &QLineEdit::editingFinished, this,
          [this] { StoreField([](doc::PanZoomKey& key, int value) { key.yPos = value; }, *top_); });
  connect(left_, &QLineEdit::editingFinished, this, [this] {
    StoreField([](doc::PanZoomKey& key, int value) { key.xPos = value; }, *left_);
  });
  connect(zoom_, &QLineEdit::editingFinished, this, [this] {
    StoreField([](doc::PanZoomKey& key, int value) { key.xScale = key.yScale = value; }, *zoom_);
  });
  // Connected after addItems, whose first item moves the current index from -1 to 0 and would
  // otherwise call KeyChosen during construction.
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
  // Recorded even without a slide, so that the next KeyChosen starts from the right row.
  shownRow_ = keyPoint_->currentIndex();
  if (!slide) {
    top_->clear();
    left_->clear();
    zoom_->clear();
    return;
  }
  ShowKey(KeyOf(*slide, ChosenPoint()));
}

void CPanzoomPage::SaveSlide(const doc::Slide* slide) {
  if (!slide) return;
  StoreKey(*slide, ChosenPoint(), ReadKey(KeyOf(*slide, ChosenPoint())));
}

void CPanzoomPage::ShowKey(const doc::PanZoomKey& key) {
  top_->setText(QString::number(key.yPos));
  left_->setText(QString::number(key.xPos));
  zoom_->setText(QString::number(key.xScale));
}

doc::PanZoomKey CPanzoomPage::ReadKey(doc::PanZoomKey key) const {
  key.yPos = ReadNumber(top_->text());
  key.xPos = ReadNumber(left_->text());
  key.xScale = key.yScale = ReadNumber(zoom_->text());
  key.alpha = kKeyAlpha;
  return key;
}

void CPanzoomPage::StoreKey(const doc::Slide& slide, editing::KeyPoint point,
                            const doc::PanZoomKey& key) {
  context_.apply(editing::SetPanZoomKey{editing::SlideTarget::One(slide), point, key});
}

// Starts from the slide's own key and lets write change one part of it, so text still unfinished
// in the other fields is not stored along with it.
void CPanzoomPage::StoreField(void (*write)(doc::PanZoomKey&, int), const QLineEdit& field) {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) return;
  doc::PanZoomKey key = KeyOf(*slide, ChosenPoint());
  write(key, ReadNumber(field.text()));
  StoreKey(*slide, ChosenPoint(), key);
}

// The values shown belong to the key chosen before, and are kept there before the other is shown.
void CPanzoomPage::KeyChosen(int row) {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) {
    shownRow_ = row;
    return;
  }
  // The combo box already reports the new row here, so the old key comes from shownRow_. Going
  // from start to end, shownRow_ is 0 and row is 1: the fields are stored in the start key, then
  // the end key is shown.
  const editing::KeyPoint before =
      shownRow_ == 0 ? editing::KeyPoint::kStart : editing::KeyPoint::kEnd;
  shownRow_ = row;
  StoreKey(*slide, before, ReadKey(KeyOf(*slide, before)));
  ShowKey(KeyOf(*slide, ChosenPoint()));
}

}  // namespace lumiframe::app

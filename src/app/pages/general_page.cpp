// The slide page.
#include "app/pages/general_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/pages/choose_sound.h"
#include "app/pages/page_fields.h"

namespace lumiframe::app {

// Edits the duration and narration of one slide at a time. LoadSlide fills the controls from the
// slide; user actions then go back as edits through context_.Apply, never by writing to the slide.
// The signals used, editingFinished and clicked, are not emitted by setText or setChecked, so
// filling the page stores nothing. The store and narration handlers act on LoadedSlide() and do
// nothing without one, while the apply buttons work on the target they are given.
CGeneralPage::CGeneralPage(PageContext context, QWidget* parent)
    : SlidePage(parent),
      context_(std::move(context)),
      duration_(MakeNumberField(this, "duration", xml::kSecondsRange)),
      narration_(new QCheckBox("Narration", this)),
      narrationPath_(new QLineEdit(this)),
      chooseNarration_(new QPushButton("...", this)) {
  narration_->setObjectName("narration");
  narrationPath_->setObjectName("narrationPath");
  narrationPath_->setReadOnly(true);
  chooseNarration_->setObjectName("chooseNarration");
  chooseNarration_->setMaximumWidth(32);
  // Matches the unchecked box until a slide is loaded.
  EnableNarrationPath(false);

  auto* durationBox = new QGroupBox("Duration", this);
  auto* durationRow = new QHBoxLayout;
  durationRow->addWidget(new QLabel("This slide plays for ", durationBox));
  durationRow->addWidget(duration_);
  durationRow->addWidget(new QLabel("seconds.", durationBox));
  durationRow->addStretch(1);
  auto* durationLayout = new QVBoxLayout(durationBox);
  durationLayout->addLayout(durationRow);
  durationLayout->addLayout(
      MakeApplyButtons(this, [this](editing::SlideTarget target) { ApplyDuration(target); }));

  auto* narrationRow = new QHBoxLayout;
  narrationRow->addWidget(narration_);
  narrationRow->addWidget(narrationPath_, 1);
  narrationRow->addWidget(chooseNarration_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(durationBox);
  layout->addLayout(narrationRow);
  layout->addStretch(1);

  connect(duration_, &QLineEdit::editingFinished, this, &CGeneralPage::StoreDuration);
  connect(narration_, &QCheckBox::clicked, this, &CGeneralPage::NarrationClicked);
  connect(chooseNarration_, &QPushButton::clicked, this, &CGeneralPage::ChooseNarration);
}

void CGeneralPage::LoadSlide(const doc::Slide* slide) {
  Remember(slide);
  if (!slide) {
    duration_->clear();
    narrationPath_->clear();
    narration_->setChecked(false);
    EnableNarrationPath(false);
    return;
  }
  // setText also clears the field's modified flag, so TakeTyped finds nothing to store until the
  // user types.
  duration_->setText(QString::number(slide->duration));
  narration_->setChecked(slide->narrationEnabled);
  EnableNarrationPath(slide->narrationEnabled);
  narrationPath_->setText(slide->narrationPath ? QString::fromStdString(slide->narrationPath->Str())
                                               : QString());
}

void CGeneralPage::StoreDuration() {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) return;
  // Leaving the field unedited yields nothing here, so no edit is made.
  if (std::optional<int> seconds = TakeTyped(*duration_, xml::kSecondsRange)) {
    context_.Apply(editing::SetDuration{editing::SlideTarget::One(*slide), *seconds});
  }
}

// Reads the field whether or not it was edited, so a duration that is merely shown can be copied
// to other slides.
void CGeneralPage::ApplyDuration(editing::SlideTarget target) {
  context_.Apply(editing::SetDuration{target, ClampTyped(*duration_, xml::kSecondsRange)});
}

void CGeneralPage::NarrationClicked(bool checked) {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) return;
  EnableNarrationPath(checked);
  // Passes the stored path along, so switching narration off and on again keeps the chosen sound.
  context_.Apply(editing::SetNarration{slide, checked, slide->narrationPath});
}

void CGeneralPage::ChooseNarration() {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) return;
  // Without a narration path the dialog gets an empty one and starts where a sound was last
  // chosen.
  const std::optional<std::filesystem::path> chosen =
      ChooseSound(context_.dialogs, context_.settings,
                  slide->narrationPath ? slide->narrationPath->Str() : std::string());
  if (!chosen) return;
  narrationPath_->setText(QString::fromStdString(chosen->string()));
  // Only the path changes; the enabled state is taken over from the slide.
  context_.Apply(
      editing::SetNarration{slide, slide->narrationEnabled, doc::PathText(chosen->string())});
}

void CGeneralPage::EnableNarrationPath(bool enabled) {
  narrationPath_->setEnabled(enabled);
  chooseNarration_->setEnabled(enabled);
}

}  // namespace lumiframe::app

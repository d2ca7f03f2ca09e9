// The transition page.
#include "app/pages/transition_page.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/pages/page_fields.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::app {
// Offers a list of transitions and a duration field, and sends what is chosen as edits through
// context_.Apply. Picking a row or finishing the duration field changes the loaded slide alone;
// the apply buttons send the same kinds of edit for the target they are handed, and Randomize
// sends one of its own. Each row carries its transition's id under Qt::UserRole, and that id, not
// the row number or the name on screen, passes between list and slide. LoadSlide works the other
// way, filling the controls without storing anything back.
CTransitionPage::CTransitionPage(PageContext context, QWidget* parent)
    : SlidePage(parent),
      context_(std::move(context)),
      transitions_(new QListWidget(this)),
      duration_(MakeNumberField(this, "transitionDuration", xml::kSecondsRange)) {
  transitions_->setObjectName("transitions");
  transitions_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Screens name each transition in English; files keep the stored names.
  for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows()) {
    auto* item =
        new QListWidgetItem(QString::fromStdString(vocabulary::TransitionDisplayName(row)));
    item->setData(Qt::UserRole, row.id);
    transitions_->addItem(item);
  }

  auto* randomize = new QPushButton("Randomize", this);
  randomize->setObjectName("randomize");
  auto* transitionBox = new QGroupBox("Transitions", this);
  auto* transitionLayout = new QHBoxLayout(transitionBox);
  transitionLayout->addWidget(transitions_, 1);
  QBoxLayout* transitionButtons = MakeApplyButtons(
      transitionBox,
      [this](editing::SlideTarget target) {
        // With no row selected there is no id to give, and the button does nothing.
        if (std::optional<int> id = ChosenTransition()) {
          context_.Apply(editing::SetTransition{target, *id});
        }
      },
      Qt::Vertical);
  transitionButtons->insertWidget(2, randomize, 0, Qt::AlignLeft);
  transitionLayout->addLayout(transitionButtons);

  auto* durationBox = new QGroupBox("Duration", this);
  auto* durationRow = new QHBoxLayout;
  durationRow->addWidget(duration_);
  durationRow->addWidget(new QLabel("seconds.", durationBox));
  durationRow->addStretch(1);
  auto* durationLayout = new QVBoxLayout(durationBox);
  durationLayout->addWidget(new QLabel("This transition plays for", durationBox));
  durationLayout->addLayout(durationRow);
  // Out-of-range numbers are ignored here; only leaving the field clamps them.
  durationLayout->addLayout(MakeApplyButtons(
      durationBox,
      [this](editing::SlideTarget target) {
        // Takes the text as it stands, whether or not it was typed just now, so the duration on
        // show can be applied without entering it again.
        context_.Apply(editing::SetTransitionDuration{target, ReadNumber(duration_->text())});
      },
      Qt::Vertical));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(transitionBox, 1);
  layout->addWidget(durationBox);

  connect(transitions_, &QListWidget::itemSelectionChanged, this,
          &CTransitionPage::TransitionChosen);
  connect(randomize, &QPushButton::clicked, this,
          [this] { context_.Apply(editing::RandomizeTransitions{}); });
  connect(duration_, &QLineEdit::editingFinished, this, &CTransitionPage::StoreDuration);
}

void CTransitionPage::LoadSlide(const doc::Slide* slide) {
  Remember(slide);
  if (!slide) {
    duration_->clear();
    return;
  }
  // Needs no blocker: setText does not send editingFinished, the one signal of this field that the
  // page listens to.
  duration_->setText(QString::number(slide->transitionDuration));
  SelectTransition(slide->transitionId);
}

// SingleSelection allows one selected row at most, so the first item is the whole choice.
std::optional<int> CTransitionPage::ChosenTransition() const {
  const QList<QListWidgetItem*> chosen = transitions_->selectedItems();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front()->data(Qt::UserRole).toInt();
}

// An identifier no row has leaves the selection as it was.
void CTransitionPage::SelectTransition(int transitionId) {
  for (int row = 0; row < transitions_->count(); ++row) {
    if (transitions_->item(row)->data(Qt::UserRole).toInt() != transitionId) continue;
    // Without the blocker, setCurrentRow would lead to TransitionChosen, which would apply an edit
    // to the slide that is only being shown.
    const QSignalBlocker quiet(transitions_);
    transitions_->setCurrentRow(row);
    transitions_->scrollToItem(transitions_->item(row));
    return;
  }
}

void CTransitionPage::TransitionChosen() {
  const doc::Slide* slide = LoadedSlide();
  const std::optional<int> id = ChosenTransition();
  // Needs both a slide and a row. Without a slide the pick just stays in the list, where the apply
  // buttons read it.
  if (slide && id) context_.Apply(editing::SetTransition{editing::SlideTarget::One(*slide), *id});
}

void CTransitionPage::StoreDuration() {
  const doc::Slide* slide = LoadedSlide();
  if (!slide) return;
  // An empty result means there is no value to store, so no edit is made.
  if (std::optional<int> seconds = TakeTyped(*duration_, xml::kSecondsRange)) {
    context_.Apply(editing::SetTransitionDuration{editing::SlideTarget::One(*slide), *seconds});
  }
}

// Enter commits the duration by moving on, as leaving the field does.
void CTransitionPage::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the keypad. Moving the focus makes the
  // field send editingFinished, which runs StoreDuration. The early return keeps the key from the
  // base class, which would let it travel on to the parent widget.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  SlidePage::keyPressEvent(event);
}

}  // namespace lumiframe::app

// The movie page.
#include "app/pages/global_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/pages/choose_sound.h"
#include "app/pages/flow_layout.h"
#include "app/pages/page_fields.h"

namespace lumiframe::app {
namespace {

// Shows the movie's settings and turns the user's changes into edits. Refresh fills the controls
// from the album; a change goes through ChangeSettings, which copies the settings, alters one part
// and applies the whole, except for the frame sides, which have an edit of their own. The text
// fields are stored when editing finishes and only if modified. showing_ is set while Refresh
// runs, so signals raised by filling the controls do not come back as edits. Controls that depend
// on a check box follow the album's value, not the box.
QCheckBox* MakeCheckBox(QWidget* parent, const char* text, const char* name) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

// A typed panel height that is not a positive number means the standard height.
std::optional<int> TakePanelHeight(QLineEdit& field) {
  if (!field.isModified()) return std::nullopt;
  field.setModified(false);
  // Done before clamping, which would bring 0 only as far as the range asks and not to the
  // standard height. Empty text reads as 0 and goes the same way.
  if (ReadNumber(field.text()) < 1) field.setText(QString::number(doc::kDefaultNavPanelHeight));
  return ClampTyped(field, xml::kNavPanelHeightRange);
}

// A typed frame side that is not positive is refused: the field shows the side the movie has.
std::optional<int> TakeFrameSide(QLineEdit& field, int current) {
  // With a movie 640 wide, typing 0 or clearing the field puts 640 back and returns nothing.
  // setText also clears the modified flag, so leaving the field again stores nothing.
  if (field.isModified() && ReadNumber(field.text()) < 1) {
    field.setText(QString::number(current));
    return std::nullopt;
  }
  return TakeTyped(field, xml::kFrameSideRange);
}

}  // namespace

// The controls start as children of the page; adding them to a group's layout in the Build methods
// makes that group their parent. So they must exist before the groups are built.
CGlobalPage::CGlobalPage(PageContext context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      frameRate_(MakeNumberField(this, "frameRate", xml::kFrameRateRange)),
      background_(MakeColourButton(this, "backgroundColour")),
      frameWidth_(MakeNumberField(this, "frameWidth", xml::kFrameSideRange)),
      frameHeight_(MakeNumberField(this, "frameHeight", xml::kFrameSideRange)),
      link_(MakeCheckBox(this, "URL Link", "link")),
      url_(new QLineEdit(this)),
      target_(new QComboBox(this)),
      music_(MakeCheckBox(this, "Background Music", "music")),
      musicPath_(new QLineEdit(this)),
      chooseMusic_(new QPushButton("...", this)),
      preloader_(MakeCheckBox(this, "Preloader", "preloader")),
      preloaderColour_(MakeColourButton(this, "preloaderColour")),
      navPanel_(MakeCheckBox(this, "Navigation Panel", "navPanel")),
      navPanelColour_(MakeColourButton(this, "navPanelColour")),
      navPanelHeight_(MakeNumberField(this, "navPanelHeight", xml::kNavPanelHeightRange)),
      loop_(MakeCheckBox(this, "Loop", "loop")),
      disableContextMenu_(MakeCheckBox(this, "Disable Context Menu", "disableContextMenu")) {
  url_->setObjectName("url");
  target_->setObjectName("target");
  target_->setEditable(true);
  // A typed target is kept in the settings, not added to the list of choices.
  target_->setInsertPolicy(QComboBox::NoInsert);
  target_->addItems({"_Parent", "_self", "_blank", "_top"});
  musicPath_->setObjectName("musicPath");
  musicPath_->setReadOnly(true);
  chooseMusic_->setObjectName("chooseMusic");
  chooseMusic_->setMaximumWidth(32);

  // The groups stand side by side where the pane is wide enough, else they wrap; the link and
  // music group takes the width to spare.
  auto* layout = new FlowLayout(this);
  layout->addWidget(BuildFrameGroup());
  QWidget* linkGroup = BuildLinkGroup();
  // FlowLayout gives spare width only to widgets whose own policy expands; without this the group
  // would stop at its preferred width.
  linkGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(linkGroup);
  layout->addWidget(BuildPlayerGroup());

  // editingFinished comes on Enter or when the field loses focus, and can come with nothing typed,
  // so the handlers check for a real change.
  connect(frameRate_, &QLineEdit::editingFinished, this, &CGlobalPage::StoreFrameRate);
  connect(frameWidth_, &QLineEdit::editingFinished, this, &CGlobalPage::StoreFrameWidth);
  connect(frameHeight_, &QLineEdit::editingFinished, this, &CGlobalPage::StoreFrameHeight);
  connect(background_, &CColorPickerButton::ColourSet, this, [this](vocabulary::Colour colour) {
    ChangeSettings([&](doc::MovieSettings& s) { s.backgroundColour = colour; });
  });
  // clicked, unlike toggled, is not emitted by setChecked, so only the user's own clicks reach the
  // settings.
  connect(link_, &QCheckBox::clicked, this,
          [this](bool on) { ChangeSettings([&](doc::MovieSettings& s) { s.link.enabled = on; }); });
  connect(url_, &QLineEdit::editingFinished, this, &CGlobalPage::StoreUrl);
  // The target has two ways in: text typed into the box, and an entry picked from its list, which
  // activated reports for user choices only.
  connect(target_->lineEdit(), &QLineEdit::editingFinished, this, &CGlobalPage::StoreTarget);
  connect(target_, &QComboBox::activated, this, &CGlobalPage::StoreChosenTarget);
  connect(music_, &QCheckBox::clicked, this, [this](bool on) {
    ChangeSettings([&](doc::MovieSettings& s) { s.music.enabled = on; });
  });
  connect(chooseMusic_, &QPushButton::clicked, this, &CGlobalPage::ChooseMusic);
  connect(preloader_, &QCheckBox::clicked, this, [this](bool on) {
    ChangeSettings([&](doc::MovieSettings& s) { s.preloader.enabled = on; });
  });
  connect(preloaderColour_, &CColorPickerButton::ColourSet, this,
          [this](vocabulary::Colour colour) {
            ChangeSettings([&](doc::MovieSettings& s) { s.preloader.colour = colour; });
          });
  connect(navPanel_, &QCheckBox::clicked, this, [this](bool on) {
    ChangeSettings([&](doc::MovieSettings& s) { s.navPanel.enabled = on; });
  });
  connect(navPanelColour_, &CColorPickerButton::ColourSet, this, [this](vocabulary::Colour colour) {
    ChangeSettings([&](doc::MovieSettings& s) { s.navPanel.colour = colour; });
  });
  connect(navPanelHeight_, &QLineEdit::editingFinished, this, &CGlobalPage::StorePanelHeight);
  connect(loop_, &QCheckBox::clicked, this,
          [this](bool on) { ChangeSettings([&](doc::MovieSettings& s) { s.loop = on; }); });
  connect(disableContextMenu_, &QCheckBox::clicked, this, [this](bool on) {
    ChangeSettings([&](doc::MovieSettings& s) { s.disableContextMenu = on; });
  });
  Refresh();
}

QWidget* CGlobalPage::BuildFrameGroup() {
  auto* group = new QGroupBox(this);
  auto* form = new QFormLayout(group);
  form->addRow("Frame Rate", frameRate_);
  form->addRow("Background Color", background_);
  form->addRow("Frame Width", frameWidth_);
  form->addRow("Frame Height", frameHeight_);
  return group;
}

QWidget* CGlobalPage::BuildLinkGroup() {
  auto* group = new QGroupBox(this);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(link_);
  layout->addWidget(url_);
  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(new QLabel("Target", group));
  targetRow->addWidget(target_, 1);
  layout->addLayout(targetRow);
  layout->addWidget(music_);
  auto* musicRow = new QHBoxLayout;
  musicRow->addWidget(musicPath_, 1);
  musicRow->addWidget(chooseMusic_);
  layout->addLayout(musicRow);
  // FlowLayout makes the groups of a row equally tall; the stretch takes the extra height and
  // keeps the controls together at the top.
  layout->addStretch(1);
  return group;
}

QWidget* CGlobalPage::BuildPlayerGroup() {
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(preloader_, 0, 0, 1, 2);
  grid->addWidget(new QLabel("Bar Color", group), 1, 0);
  grid->addWidget(preloaderColour_, 1, 1);
  grid->addWidget(navPanel_, 2, 0, 1, 2);
  grid->addWidget(new QLabel("Background Color", group), 3, 0);
  grid->addWidget(navPanelColour_, 3, 1);
  grid->addWidget(new QLabel("Height", group), 4, 0);
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(navPanelHeight_);
  heightRow->addWidget(new QLabel("pixels", group));
  grid->addLayout(heightRow, 4, 1);
  grid->addWidget(loop_, 5, 0, 1, 2);
  grid->addWidget(disableContextMenu_, 6, 0, 1, 2);
  // Row 7 is empty and takes the extra height.
  grid->setRowStretch(7, 1);
  return group;
}

void CGlobalPage::Refresh() {
  const doc::MovieSettings& settings = context_.Album().Settings();
  // From here until it is cleared, ChangeSettings returns at once; without it, a control that
  // signals while being filled would apply an edit made of the values being shown.
  showing_ = true;
  frameRate_->setText(QString::number(settings.frameRate));
  background_->SetColor(settings.backgroundColour);
  frameWidth_->setText(QString::number(settings.frameWidth));
  frameHeight_->setText(QString::number(settings.frameHeight));
  link_->setChecked(settings.link.enabled);
  // setText and setEditText clear the modified flags, so text typed but not yet stored is replaced
  // and will not be stored later.
  url_->setText(QString::fromStdString(settings.link.url));
  target_->setEditText(QString::fromStdString(settings.link.target));
  music_->setChecked(settings.music.enabled);
  musicPath_->setText(QString::fromStdString(settings.music.path));
  preloader_->setChecked(settings.preloader.enabled);
  preloaderColour_->SetColor(settings.preloader.colour);
  navPanel_->setChecked(settings.navPanel.enabled);
  navPanelColour_->SetColor(settings.navPanel.colour);
  navPanelHeight_->setText(QString::number(settings.navPanel.height));
  loop_->setChecked(settings.loop);
  disableContextMenu_->setChecked(settings.disableContextMenu);
  EnableDependants();
  showing_ = false;
}

void CGlobalPage::StoreFrameRate() {
  if (std::optional<int> rate = TakeTyped(*frameRate_, xml::kFrameRateRange)) {
    ChangeSettings([&](doc::MovieSettings& s) { s.frameRate = *rate; });
  }
}

void CGlobalPage::StoreUrl() {
  if (!url_->isModified()) return;
  url_->setModified(false);
  ChangeSettings([&](doc::MovieSettings& s) { s.link.url = url_->text().toStdString(); });
}

void CGlobalPage::StoreTarget() {
  if (!target_->lineEdit()->isModified()) return;
  StoreChosenTarget();
}

void CGlobalPage::StoreChosenTarget() {
  // Clears the flag for both ways in, so a later editingFinished does not store the same target
  // again.
  target_->lineEdit()->setModified(false);
  ChangeSettings(
      [&](doc::MovieSettings& s) { s.link.target = target_->currentText().toStdString(); });
}

void CGlobalPage::StorePanelHeight() {
  if (std::optional<int> height = TakePanelHeight(*navPanelHeight_)) {
    ChangeSettings([&](doc::MovieSettings& s) { s.navPanel.height = *height; });
  }
}

// Calls change at once and does not keep it, so the callers' lambdas may capture locals by
// reference.
void CGlobalPage::ChangeSettings(const std::function<void(doc::MovieSettings&)>& change) {
  if (showing_) return;
  // A copy, because the album is read-only here: the edit carries a complete set of settings, with
  // the parts that change did not touch as they stand now.
  doc::MovieSettings settings = context_.Album().Settings();
  change(settings);
  context_.Apply(editing::SetMovieSettings{std::move(settings)});
}

// The edit sets both sides, so the one not typed comes from the album: with a 640 by 480 movie,
// typing 800 here applies 800 by 480.
void CGlobalPage::StoreFrameWidth() {
  const doc::MovieSettings& settings = context_.Album().Settings();
  if (std::optional<int> width = TakeFrameSide(*frameWidth_, settings.frameWidth)) {
    context_.Apply(editing::SetFrameSize{*width, settings.frameHeight});
  }
}

void CGlobalPage::StoreFrameHeight() {
  const doc::MovieSettings& settings = context_.Album().Settings();
  if (std::optional<int> height = TakeFrameSide(*frameHeight_, settings.frameHeight)) {
    context_.Apply(editing::SetFrameSize{settings.frameWidth, *height});
  }
}

void CGlobalPage::ChooseMusic() {
  const std::optional<std::filesystem::path> chosen =
      ChooseSound(context_.dialogs, context_.settings, context_.Album().Settings().music.path);
  if (!chosen) return;
  // The path field is not set here; it gets the new path when Refresh next reads the album.
  ChangeSettings([&](doc::MovieSettings& s) { s.music.path = chosen->string(); });
}

// Reads the album rather than the check boxes, so it needs the stored settings to be current;
// Refresh calls it after each fill.
void CGlobalPage::EnableDependants() {
  const doc::MovieSettings& settings = context_.Album().Settings();
  url_->setEnabled(settings.link.enabled);
  target_->setEnabled(settings.link.enabled);
  musicPath_->setEnabled(settings.music.enabled);
  chooseMusic_->setEnabled(settings.music.enabled);
  preloaderColour_->setEnabled(settings.preloader.enabled);
  navPanelColour_->setEnabled(settings.navPanel.enabled);
  navPanelHeight_->setEnabled(settings.navPanel.enabled);
}

}  // namespace lumiframe::app

// The caption page.
#include "app/pages/text_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>

#include "app/colour_picker/color_picker_button.h"
#include "app/list/list_box_ex.h"
#include "app/pages/page_fields.h"
#include "app/settings/caption_settings.h"
#include "editing/edits.h"

namespace lumiframe::app {
namespace {

// Edits the captions of one slide through a list of rows and a set of style, colour and position
// controls. Rows run opposite to the stored captions, and CaptionIndex turns a row into a caption
// index. An edit goes from a control's signal through ChangeSelected to ChangeCaption, which
// alters a copy and hands it to context_.Apply; the page does not write to the slide itself.
// Values come back through ShowRows, SelectRow and ShowCaption, which block signals so that
// showing a value is not taken for an edit. LoadSlide starts at the top row, while Refresh keeps
// the selected one.
constexpr int kNewCaptionPosition = 5;

constexpr int kNarrowFieldWidth = 44;
constexpr int kStyleButtonSize = 28;

QString TextOf(const base::BoundedText<doc::kMaxCaptionTextBytes>& text) {
  return QString::fromStdString(text.Str());
}

QPushButton* MakeButton(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// A push button that stays down while its style is on, showing its letter in the style's font.
QPushButton* MakeStyleButton(const char* letter, const char* name, const QFont& font,
                             QWidget* parent) {
  QPushButton* button = MakeButton(letter, name, parent);
  button->setCheckable(true);
  button->setFont(font);
  button->setFixedSize(kStyleButtonSize, kStyleButtonSize);
  return button;
}

QFont PixelFont(const char* family, int pixels, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

CTextPage::CTextPage(PageContext context, std::vector<std::string> faces, QWidget* parent)
    : SlidePage(parent), context_(std::move(context)), faces_(std::move(faces)) {
  SaveFirstRunCaptionStyle(context_.settings);
  // Has to come first: the calls after it use the widgets it makes.
  BuildControls();
  ConnectControls();
  ShowNoCaption();
  UpdateButtons();
}

// The controls' signals must not reach a page whose members are already gone: a field or the row
// editor that has the focus reports its text while the widgets are torn down.
CTextPage::~CTextPage() {
  // findChildren goes down through all levels, so the controls inside the font group are covered
  // too. Only connections that end at this page are cut, the lambdas included, because they were
  // connected with the page as their context.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void CTextPage::BuildControls() {
  list_ = new CListBoxEx(doc::kMaxCaptionTextBytes, this);
  list_->setObjectName("captionList");
  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0);
  layout->addLayout(BuildListButtons(), 0, 1);
  layout->addWidget(BuildFontGroup(), 0, 2);
  layout->addLayout(BuildPlacement(), 1, 0, 1, 3);
  layout->setColumnStretch(0, 1);
}

QLayout* CTextPage::BuildListButtons() {
  fillFileName_ = MakeButton("Fill File Name", "fillFileName", this);
  add_ = MakeButton("Add", "addCaption", this);
  remove_ = MakeButton("Remove", "removeCaption", this);
  up_ = MakeButton("Up", "moveUp", this);
  down_ = MakeButton("Down", "moveDown", this);
  auto* column = new QVBoxLayout;
  for (QPushButton* button : {fillFileName_, add_, remove_, up_, down_}) column->addWidget(button);
  column->addStretch();
  return column;
}

QLayout* CTextPage::BuildPlacement() {
  yPos_ = MakeNumberField(this, "yPos", xml::kCaptionPositionRange, kNarrowFieldWidth);
  xPos_ = MakeNumberField(this, "xPos", xml::kCaptionPositionRange, kNarrowFieldWidth);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("The selected item is placed at", this));
  row->addWidget(yPos_);
  row->addWidget(new QLabel("pixels from the top and", this));
  row->addWidget(xPos_);
  row->addWidget(new QLabel("pixels from the left.", this));
  row->addStretch();
  return row;
}

QGroupBox* CTextPage::BuildFontGroup() {
  auto* group = new QGroupBox("Font", this);
  face_ = new QComboBox(group);
  face_->setObjectName("faceName");
  // Sorted before the combo box is filled, so its rows come out in this order. Ignoring case keeps
  // "arial" beside "Arial"; a plain comparison would put it after every name that starts with a
  // capital.
  std::ranges::sort(faces_, [](const std::string& a, const std::string& b) {
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                            Qt::CaseInsensitive) < 0;
  });
  for (const std::string& face : faces_) face_->addItem(QString::fromStdString(face));
  size_ = MakeNumberField(group, "fontSize", xml::kCaptionSizeRange, kNarrowFieldWidth);
  bold_ = MakeStyleButton("B", "bold", PixelFont("Arial Black", 18, false, false), group);
  italic_ = MakeStyleButton("I", "italic", PixelFont("Verdana", 16, true, true), group);
  colour_ = MakeColourButton(group, "captionColour");
  shadow_ = new QCheckBox("Shadow Color", group);
  shadow_->setObjectName("shadow");
  shadowColour_ = MakeColourButton(group, "shadowColour");
  setDefault_ = MakeButton("Set Default", "setDefault", group);

  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel("Name", group), 0, 0);
  grid->addWidget(face_, 0, 1, 1, 5);
  grid->addWidget(new QLabel("Size", group), 1, 0);
  grid->addWidget(size_, 1, 1);
  grid->addWidget(bold_, 1, 2);
  grid->addWidget(italic_, 1, 3);
  grid->addWidget(new QLabel("Color", group), 1, 4, Qt::AlignRight);
  grid->addWidget(colour_, 1, 5);
  grid->addWidget(shadow_, 2, 0, 1, 4);
  grid->addWidget(shadowColour_, 2, 5);
  grid->addWidget(setDefault_, 3, 0, 1, 6, Qt::AlignRight);
  grid->setRowStretch(4, 1);
  return group;
}

// The signals differ in when they fire. The number fields report on Enter or on losing the focus,
// and the face list's activated comes only from a choice by the user, but toggled also fires when
// code changes the state, which is why ShowCaption has to quiet the controls first.
void CTextPage::ConnectControls() {
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
  connect(list_, &CListBoxEx::RowEdited, this, &CTextPage::TakeRowText);
  connect(fillFileName_, &QPushButton::clicked, this, &CTextPage::FillFileName);
  connect(add_, &QPushButton::clicked, this, &CTextPage::AddCaption);
  connect(remove_, &QPushButton::clicked, this, &CTextPage::RemoveCaption);
  connect(up_, &QPushButton::clicked, this, [this] { MoveCaption(true); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveCaption(false); });
  connect(yPos_, &QLineEdit::editingFinished, this,
          [this] { TakePosition(yPos_, &doc::Caption::yPos); });
  connect(xPos_, &QLineEdit::editingFinished, this,
          [this] { TakePosition(xPos_, &doc::Caption::xPos); });
  connect(size_, &QLineEdit::editingFinished, this, &CTextPage::TakeSize);
  connect(face_, &QComboBox::activated, this, [this](int row) {
    ChangeSelected([&](doc::Caption& c) { c.fontName = face_->itemText(row).toStdString(); });
  });
  connect(bold_, &QPushButton::toggled, this,
          [this](bool on) { ChangeSelected([on](doc::Caption& c) { c.bold = on; }); });
  connect(italic_, &QPushButton::toggled, this,
          [this](bool on) { ChangeSelected([on](doc::Caption& c) { c.italic = on; }); });
  connect(colour_, &CColorPickerButton::ColourSet, this, [this](vocabulary::Colour colour) {
    ChangeSelected([colour](doc::Caption& c) { c.colour = colour; });
  });
  connect(shadowColour_, &CColorPickerButton::ColourSet, this, [this](vocabulary::Colour colour) {
    ChangeSelected([colour](doc::Caption& c) { c.shadowColour = colour; });
  });
  connect(shadow_, &QCheckBox::toggled, this, &CTextPage::TakeShadow);
  connect(setDefault_, &QPushButton::clicked, this, &CTextPage::SetDefault);
}

void CTextPage::LoadSlide(const doc::Slide* slide) {
  Remember(slide);
  {
    // Throwing the rows away makes ShowRows build new ones, so no row or open row editor of the
    // previous slide is carried over. The blocker holds back currentRowChanged until the new rows
    // are in place.
    const QSignalBlocker blocker(list_);
    list_->clear();
  }
  ShowRows();
  SelectRow(0);
}

void CTextPage::Refresh() {
  // Read before ShowRows, which may delete the current row. An empty list has row -1, raised to 0
  // so that a caption brought back by undo is selected. With row 3 selected and two captions left,
  // SelectRow settles on row 1.
  const int row = std::max(CurrentRow(), 0);
  ShowRows();
  SelectRow(row);
}

// Brings the rows in line with the captions, reusing the rows there are, so a row being edited in
// place stays open while its own edit is shown.
void CTextPage::ShowRows() {
  // Deleting the current row moves the selection, and ShowSelected must not run while the rows and
  // the captions are still out of step.
  const QSignalBlocker blocker(list_);
  const auto* captions = LoadedSlide() ? &LoadedSlide()->captions : nullptr;
  const int count = captions ? static_cast<int>(captions->size()) : 0;
  while (list_->count() > count) delete list_->takeItem(list_->count() - 1);
  while (list_->count() < count) list_->addItem(QString());
  for (int row = 0; row < count; ++row) {
    // CaptionIndex cannot answer -1 here: the row is below the caption count, and without a slide
    // the count is 0 and the loop does not run.
    list_->item(row)->setText(
        TextOf((*captions)[static_cast<std::size_t>(CaptionIndex(row))].text));
  }
}

// Selects the row, or the last one when there are fewer, and shows its caption.
void CTextPage::SelectRow(int row) {
  {
    const QSignalBlocker blocker(list_);
    // An empty list gives min(0, -1) = -1, which selects no row.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
  }
  // Called directly, because the signal is blocked above and would not come anyway when the row
  // stays the same while its caption has changed.
  ShowSelected();
}

void CTextPage::ShowSelected() {
  ShowCaption(SelectedCaption());
  UpdateButtons();
}

void CTextPage::ShowCaption(const doc::Caption* caption) {
  if (!caption) {
    ShowNoCaption();
    return;
  }
  const std::vector<QSignalBlocker> quiet = QuietCaptionControls();
  // setText also resets the field's isModified mark, on which TakeSize and TakePosition rely to
  // tell typed text from shown text.
  size_->setText(QString::number(caption->size));
  xPos_->setText(QString::number(caption->xPos));
  yPos_->setText(QString::number(caption->yPos));
  bold_->setChecked(caption->bold);
  italic_->setChecked(caption->italic);
  shadow_->setChecked(caption->shadow);
  colour_->SetColor(caption->colour);
  shadowColour_->SetColor(caption->shadowColour);
  // A face that is not installed shows the first one; the caption keeps its own name.
  const int face =
      face_->findText(QString::fromStdString(caption->fontName.Str()), Qt::MatchFixedString);
  // MatchFixedString ignores case, so "ARIAL" finds "Arial". A miss is -1, which max raises to 0.
  face_->setCurrentIndex(std::max(face, 0));
  EnableCaptionControls(true);
  // Must follow the call above, which leaves this button out; it can be used only while the
  // caption has a shadow.
  shadowColour_->setEnabled(caption->shadow);
}

void CTextPage::ShowNoCaption() {
  const std::vector<QSignalBlocker> quiet = QuietCaptionControls();
  size_->clear();
  xPos_->clear();
  yPos_->clear();
  bold_->setChecked(false);
  italic_->setChecked(false);
  colour_->SetColor(vocabulary::kButtonFace);
  // Row -1 shows no face at all, and SetDefault refuses to save a style in that state.
  face_->setCurrentIndex(-1);
  EnableCaptionControls(false);
  shadowColour_->setEnabled(false);
}

// While the page fills the controls, their change signals would store into the selected caption.
std::vector<QSignalBlocker> CTextPage::QuietCaptionControls() const {
  // The signals stay blocked for as long as the returned vector lives, so a caller has to keep it
  // in a local variable until the controls are filled; a dropped result would unblock them at
  // once. Blockers can be moved but not copied, and they go on blocking when the vector grows and
  // moves them.
  std::vector<QSignalBlocker> blockers;
  for (QObject* control : std::initializer_list<QObject*>{size_, xPos_, yPos_, bold_, italic_,
                                                          shadow_, colour_, shadowColour_, face_}) {
    blockers.emplace_back(control);
  }
  return blockers;
}

// shadowColour_ is not in this list because it also depends on the shadow box: ShowCaption,
// ShowNoCaption and TakeShadow set it themselves.
void CTextPage::EnableCaptionControls(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{setDefault_, size_, xPos_, yPos_, bold_,
                                                          italic_, colour_, face_, shadow_}) {
    control->setEnabled(enabled);
  }
}

// Depends on both the row count and the selection, so it has to run after either changes;
// ShowSelected sees to that. With three rows, row 0 turns Up off and row 2 turns Down off; a
// single row turns both off, and an empty list turns off Remove as well.
void CTextPage::UpdateButtons() {
  const int rows = list_->count();
  const int row = CurrentRow();
  remove_->setEnabled(rows > 0);
  up_->setEnabled(rows > 0 && row != 0);
  down_->setEnabled(rows > 0 && row != rows - 1);
}

int CTextPage::CurrentRow() const { return list_->currentRow(); }

// Row and caption index add up to the count less one. With three captions, row 0 gives 3 - 1 - 0 =
// 2 and row 2 gives 0, while row 3 and row -1 give -1.
int CTextPage::CaptionIndex(int row) const {
  if (!LoadedSlide() || row < 0) return -1;
  const int count = static_cast<int>(LoadedSlide()->captions.size());
  return row < count ? count - 1 - row : -1;
}

// The pointer leads into the slide's own caption list, so read it at once and do not keep it
// across an edit.
const doc::Caption* CTextPage::SelectedCaption() const {
  const int index = SelectedIndex();
  return index < 0 ? nullptr : &LoadedSlide()->captions[static_cast<std::size_t>(index)];
}

// The index has to come from CaptionIndex. That answers -1 without a slide, so an index that
// passes the check also means a slide is loaded. The change works on a copy because the slide is
// const here, and the whole caption travels in the command.
void CTextPage::ChangeCaption(int index, const std::function<void(doc::Caption&)>& change) {
  if (index < 0) return;
  doc::Caption caption = LoadedSlide()->captions[static_cast<std::size_t>(index)];
  change(caption);
  context_.Apply(editing::SetCaption{LoadedSlide(), index, std::move(caption)});
}

// Captions every slide, loaded or not, and shows the new caption of the loaded one on top.
void CTextPage::FillFileName() {
  context_.Apply(editing::FillFileName{LoadCaptionStyle(context_.settings)});
  // LoadSlide rather than Refresh, since Refresh would keep the old row selected. Without a loaded
  // slide it just leaves the list empty.
  LoadSlide(LoadedSlide());
}

void CTextPage::AddCaption() {
  if (!LoadedSlide()) return;
  doc::Caption caption = LoadCaptionStyle(context_.settings);
  // The saved style supplies the look only; the text and both positions are set here, whatever the
  // style holds.
  caption.text = editing::kCaptionPrompt;
  caption.xPos = kNewCaptionPosition;
  caption.yPos = kNewCaptionPosition;
  if (!context_.Apply(editing::AddCaption{LoadedSlide(), std::move(caption)})) return;
  // SelectRow does not rebuild the rows, so they must already match the captions at this point.
  // When Apply fails, the return above keeps the selection where it was.
  SelectRow(0);
}

void CTextPage::RemoveCaption() {
  const int index = SelectedIndex();
  if (index < 0) return;
  if (!context_.Apply(editing::RemoveCaption{LoadedSlide(), index})) return;
  SelectRow(0);
}

void CTextPage::MoveCaption(bool up) {
  const int row = CurrentRow();
  if (SelectedIndex() < 0) return;
  using Direction = editing::MoveCaption::Direction;
  const Direction direction = up ? Direction::kUp : Direction::kDown;
  if (!context_.Apply(editing::MoveCaption{LoadedSlide(), row, direction})) return;
  // The selection moves along with the step: from row 2, Up selects row 1 and Down row 3. max
  // stops it at row 0, and SelectRow stops it at the last row.
  SelectRow(up ? std::max(row - 1, 0) : row + 1);
}

void CTextPage::TakeRowText(int row) {
  if (CaptionIndex(row) < 0) return;
  QListWidgetItem* item = list_->item(row);
  // An emptied row gets the prompt back before its text is read, so an empty caption is not stored
  // from here.
  if (item->text().isEmpty()) item->setText(editing::kCaptionPrompt);
  const std::string text = item->text().toStdString();
  // Goes by the row that was edited, not the selected one, since the selection may have moved on
  // by the time the row editor reports.
  ChangeCaption(CaptionIndex(row), [&](doc::Caption& c) { c.text = text; });
}

void CTextPage::TakeShadow(bool on) {
  if (SelectedIndex() < 0) return;
  shadowColour_->setEnabled(on);
  // Read before the edit is applied, as showing the slide again can set the button anew. The flag
  // and the colour go into one edit, so the caption gets the colour that is on the button when its
  // shadow is switched on.
  const vocabulary::Colour colour = shadowColour_->GetColor();
  ChangeSelected([&](doc::Caption& c) {
    c.shadow = on;
    c.shadowColour = colour;
  });
}

// Only what the user typed is stored: leaving a field as it was shown changes nothing.
void CTextPage::TakeSize() {
  if (!size_->isModified() || size_->text().isEmpty()) return;
  // Cleared before the value is used, so a second editingFinished for the same text, as when Enter
  // is followed by a loss of focus, stores nothing more.
  size_->setModified(false);
  const int size = ReadNumber(size_->text());
  if (!xml::kCaptionSizeRange.Holds(size)) return;
  ChangeSelected([size](doc::Caption& c) { c.size = size; });
}

// The member pointer says which coordinate to write, so one method serves both fields: yPos_ comes
// with &doc::Caption::yPos and xPos_ with &doc::Caption::xPos.
void CTextPage::TakePosition(QLineEdit* field, int doc::Caption::*position) {
  if (!field->isModified() || field->text().isEmpty()) return;
  field->setModified(false);
  const int value = ReadNumber(field->text());
  if (!xml::kCaptionPositionRange.Holds(value)) return;
  ChangeSelected([&](doc::Caption& c) { c.*position = value; });
}

// Keeps the style on screen for new captions, when it names a face and a usable size.
void CTextPage::SetDefault() {
  const int size = ReadNumber(size_->text());
  if (!xml::kCaptionSizeRange.Holds(size) || face_->currentIndex() < 0) return;
  // Built from the controls, not from the selected caption, so a face that is not installed is
  // saved as the one shown in its place. Text and position are left alone, as AddCaption sets its
  // own.
  doc::Caption style;
  style.fontName = face_->currentText().toStdString();
  style.size = size;
  style.colour = colour_->GetColor();
  style.bold = bold_->isChecked();
  style.italic = italic_->isChecked();
  style.shadow = shadow_->isChecked();
  style.shadowColour = shadowColour_->GetColor();
  SaveCaptionStyle(context_.settings, style);
}

}  // namespace lumiframe::app

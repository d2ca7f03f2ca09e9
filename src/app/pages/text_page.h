// CTextPage: the caption page (Text tab): the current slide's captions, their order and style.
#pragma once

#include <QSignalBlocker>
#include <functional>
#include <string>
#include <vector>

#include "app/pages/page_context.h"
#include "app/pages/slide_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace lumiframe::app {

class CColorPickerButton;
class CListBoxEx;

// The rows list the slide's captions the other way round: row 0 is the last caption, drawn on
// top. Every value the page changes goes through the context's edits at once, so undo restores
// it; the DefaultFont settings give new captions their style.
class CTextPage : public SlidePage {
  Q_OBJECT

 public:
  // faces: the font families a caption can use, as the face list offers them.
  CTextPage(PageContext context, std::vector<std::string> faces, QWidget* parent = nullptr);
  ~CTextPage() override;

  void LoadSlide(const doc::Slide* slide) override;
  // Every change is written at once, so there is nothing left to save.
  // Shows the slide's captions again, keeping the selected row while it exists.
  void Refresh() override;

 private:
  void BuildControls();
  QLayout* BuildListButtons();
  QLayout* BuildPlacement();
  QGroupBox* BuildFontGroup();
  void ConnectControls();

  void ShowRows();
  void SelectRow(int row);
  void ShowSelected();
  void ShowCaption(const doc::Caption* caption);
  void ShowNoCaption();
  std::vector<QSignalBlocker> QuietCaptionControls() const;
  // Set Default, the fields, the styles, the colour, the face and Shadow Color.
  void EnableCaptionControls(bool enabled);
  void UpdateButtons();

  // The caption index in the slide of a row, or of the selected row; -1 when there is none.
  int CaptionIndex(int row) const;
  int SelectedIndex() const { return CaptionIndex(CurrentRow()); }
  int CurrentRow() const;
  const doc::Caption* SelectedCaption() const;
  // Stores the caption at `index` as `change` leaves a copy of it; nothing without one.
  void ChangeCaption(int index, const std::function<void(doc::Caption&)>& change);
  void ChangeSelected(const std::function<void(doc::Caption&)>& change) {
    ChangeCaption(SelectedIndex(), change);
  }

  void FillFileName();
  void AddCaption();
  void RemoveCaption();
  void MoveCaption(bool up);
  void TakeRowText(int row);
  void TakeShadow(bool on);
  void TakeSize();
  void TakePosition(QLineEdit* field, int doc::Caption::*position);
  void SetDefault();

  PageContext context_;
  std::vector<std::string> faces_;

  CListBoxEx* list_ = nullptr;
  QPushButton* fillFileName_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QLineEdit* yPos_ = nullptr;
  QLineEdit* xPos_ = nullptr;
  QComboBox* face_ = nullptr;
  QLineEdit* size_ = nullptr;
  QPushButton* bold_ = nullptr;
  QPushButton* italic_ = nullptr;
  CColorPickerButton* colour_ = nullptr;
  QCheckBox* shadow_ = nullptr;
  CColorPickerButton* shadowColour_ = nullptr;
  QPushButton* setDefault_ = nullptr;
};

}  // namespace lumiframe::app

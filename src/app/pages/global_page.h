// CGlobalPage: the movie page (Global tab): the settings of the movie as a whole.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/colour_picker/color_picker_button.h"
#include "app/pages/page_context.h"

namespace lumiframe::app {

class CGlobalPage : public QWidget {
  Q_OBJECT

 public:
  explicit CGlobalPage(PageContext context, QWidget* parent = nullptr);

  // Shows the album's settings (after New, Open, undo, redo or its own edits).
  void Refresh();

 private:
  QWidget* BuildFrameGroup();
  QWidget* BuildLinkGroup();
  QWidget* BuildPlayerGroup();
  void ChangeSettings(const std::function<void(doc::MovieSettings&)>& change);
  void StoreFrameRate();
  void StoreFrameWidth();
  void StoreFrameHeight();
  void StoreUrl();
  void StoreTarget();
  void StoreChosenTarget();
  void StorePanelHeight();
  void ChooseMusic();
  void EnableDependants();

  PageContext context_;
  QLineEdit* frameRate_;
  CColorPickerButton* background_;
  QLineEdit* frameWidth_;
  QLineEdit* frameHeight_;
  QCheckBox* link_;
  QLineEdit* url_;
  QComboBox* target_;
  QCheckBox* music_;
  QLineEdit* musicPath_;
  QPushButton* chooseMusic_;
  QCheckBox* preloader_;
  CColorPickerButton* preloaderColour_;
  QCheckBox* navPanel_;
  CColorPickerButton* navPanelColour_;
  QLineEdit* navPanelHeight_;
  QCheckBox* loop_;
  QCheckBox* disableContextMenu_;
  bool showing_ = false;  // the controls are being filled from the album
};

}  // namespace lumiframe::app

// The list with in-place row editing.
#include "app/list/list_box_ex.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QValidator>
#include <functional>

namespace lumiframe::app {
namespace {

// Accepts a text while its UTF-8 form fits the limit; a keystroke or paste beyond it is refused.
class Utf8LimitValidator final : public QValidator {
 public:
  Utf8LimitValidator(std::size_t maxBytes, QObject* parent)
      : QValidator(parent), maxBytes_(maxBytes) {}

  State validate(QString& input, int&) const override {
    return static_cast<std::size_t>(input.toUtf8().size()) <= maxBytes_ ? Acceptable : Invalid;
  }

 private:
  std::size_t maxBytes_;
};

// Opens the bounded line editor and reports each row whose text it wrote back.
class RowTextDelegate final : public QStyledItemDelegate {
 public:
  RowTextDelegate(std::size_t maxBytes, std::function<void(int)> edited, QObject* parent)
      : QStyledItemDelegate(parent), maxBytes_(maxBytes), edited_(std::move(edited)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("rowEditor");
    editor->setValidator(new Utf8LimitValidator(maxBytes_, editor));
    return editor;
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    QStyledItemDelegate::setModelData(editor, model, index);
    edited_(index.row());
  }

 private:
  std::size_t maxBytes_;
  std::function<void(int)> edited_;
};

}  // namespace

CListBoxEx::CListBoxEx(std::size_t maxTextBytes, QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  setItemDelegate(new RowTextDelegate(
      maxTextBytes, [this](int row) { emit RowEdited(row); }, this));
  // Rows come from addItem and insertItem, which make them read-only; each becomes editable.
  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
              item(row)->setFlags(item(row)->flags() | Qt::ItemIsEditable);
          });
}

}  // namespace lumiframe::app

// The About box.
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace lumiframe::app {
namespace {

constexpr int kVersionParts = 4;
constexpr int kIconSize = 64;

QLabel* LinkLabel(const QString& href, const QString& text) {
  // Both values go in with one arg call, so a %1 or %2 inside an address is not replaced again;
  // escaping keeps quotes and ampersands from breaking the markup.
  auto* label = new QLabel(QString("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                               .arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
  // Without this a click only emits linkActivated, which nothing here handles.
  label->setOpenExternalLinks(true);
  return label;
}

}  // namespace

QString AboutVersionText(const QString& title, const QString& version) {
  // Empty parts are kept, so an empty version or "1..2" fails the number check below.
  QStringList parts = version.split('.');
  if (parts.size() > kVersionParts) return "<failed to retrieve version info>";
  QStringList numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const uint number = part.toUInt(&ok);
    if (!ok) return "<failed to retrieve version info>";
    numbers << QString::number(number);
  }
  while (numbers.size() < kVersionParts) numbers << "0";
  return title + " v" + numbers.join('.');
}

AboutDialog::AboutDialog(QWidget* parent, const QString& website, const QString& support)
    : QDialog(parent) {
  setWindowTitle("About");
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(":/icons/lumiframe.svg").pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignTop);

  auto* text = new QVBoxLayout;
  text->addWidget(new QLabel(AboutVersionText("Lumiframe", LUMIFRAME_VERSION)));
  text->addWidget(new QLabel("Photos into self-running Flash slide shows."));
  auto* links = new QFormLayout;
  if (!website.isEmpty()) links->addRow("Website:", LinkLabel(website, website));
  if (!support.isEmpty()) links->addRow("Support:", LinkLabel("mailto:" + support, support));
  text->addLayout(links);

  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  body->addLayout(text, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Installing the layout on the dialog makes it the parent of the labels and buttons created
  // without one, so they are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
}

}  // namespace lumiframe::app

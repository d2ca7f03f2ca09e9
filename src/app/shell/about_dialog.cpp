// The About box.
#include "app/shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <QtGlobal>

#include "imaging/vips_version.h"
#include "video/ffmpeg_version.h"

namespace lumiframe::app {
namespace {

// Builds the About box out of labels and layouts, and turns a dotted version into the text of its
// title line. The constructor does all the work: it fills a column of text and a form of rows,
// with helpers making the labels and adding the library rows, then puts the icon beside them and
// the Ok button below. Widgets are made without a parent and come to belong to the dialog through
// its layouts.
constexpr int kVersionParts = 4;
constexpr int kIconSize = 64;

QLabel* LinkLabel(const QString& href, const QString& text, const QString& name) {
  // Both parts are escaped, so a quote or an ampersand in an address cannot break the markup. They
  // go in through one arg call, so a "%2" inside the address stays as it is.
  auto* label = new QLabel(QString("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                               .arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setObjectName(name);
  label->setOpenExternalLinks(true);
  return label;
}

// Text a user can select and copy into a fault report.
QLabel* CopyableLabel(const QString& text, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void AddLibraryVersions(QFormLayout& rows) {
  // qVersion gives the Qt running now, not the one compiled against.
  rows.addRow("Qt:", CopyableLabel(qVersion(), "qtVersion"));
  rows.addRow("libvips:",
              CopyableLabel(QString::fromStdString(imaging::VipsVersion()), "vipsVersion"));
  rows.addRow("FFmpeg:",
              CopyableLabel(QString::fromStdString(video::FfmpegVersion()), "ffmpegVersion"));
  rows.addRow("Ruffle player:", CopyableLabel(LUMIFRAME_RUFFLE_VERSION, "ruffleVersion"));
}

}  // namespace

QString AboutVersionText(const QString& title, const QString& version) {
  // An empty version splits into one empty part, which toUInt then refuses.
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

AboutDialog::AboutDialog(QWidget* parent, const AboutSettings& links) : QDialog(parent) {
  setWindowTitle("About");
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(":/icons/lumiframe.svg").pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignTop);

  auto* text = new QVBoxLayout;
  text->addWidget(new QLabel(AboutVersionText("Lumiframe", LUMIFRAME_VERSION)));
  text->addWidget(new QLabel("Photos into self-running Flash slide shows."));
  text->addWidget(CopyableLabel(kCopyright, "copyright"));
  text->addWidget(CopyableLabel(kLicence, "licence"));
  auto* rows = new QFormLayout;
  const QString site = links.website.isEmpty() ? QString(LUMIFRAME_HOMEPAGE) : links.website;
  rows->addRow("Website:", LinkLabel(site, site, "website"));
  if (!links.support.isEmpty())
    rows->addRow("Support:", LinkLabel("mailto:" + links.support, links.support, "support"));
  AddLibraryVersions(*rows);
  text->addLayout(rows);

  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  // The text takes the spare width.
  body->addLayout(text, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
}

}  // namespace lumiframe::app

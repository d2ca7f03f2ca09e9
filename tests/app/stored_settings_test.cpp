// The settings groups as values: what a first start reads, that a saved value reads back, and that
// every value keeps the group and name earlier versions stored it under.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/settings/about_settings.h"
#include "app/settings/caption_settings.h"
#include "app/settings/dialog_folders.h"
#include "app/settings/player_settings.h"
#include "app/settings/progress_window_settings.h"
#include "app/settings/recent_projects.h"

namespace lumiframe::app {

// Runs the settings groups' load and save functions against a real INI file that init empties
// before each case. Values are saved and loaded through one QSettings and compared whole, while
// the stored-name cases go past those functions to the raw keys, in both directions. The
// recent-list case needs no settings at all and works on the value alone.
class StoredSettingsTest : public QObject {
  Q_OBJECT

 private:
  // Declared before settings_ so that it is destroyed after it: QSettings writes pending changes
  // in its destructor, and the folder must still be there then.
  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;

 private slots:
  void init() {
    settings_.reset();  // its last sync must not land in the next case's file
    // In the first case there is no file yet; remove then returns false, which does no harm.
    QFile::remove(folder_.filePath("settings.ini"));
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
  }

  void aFirstStartReadsTheDefaults() {
    const doc::Caption style = LoadCaptionStyle(*settings_);
    QCOMPARE(style, DefaultCaptionStyle());
    // Comparing with DefaultCaptionStyle alone would still pass if that function changed, so the
    // face and the size are also pinned to literal values.
    QCOMPARE(QString::fromStdString(style.fontName.Str()), "Verdana");
    QCOMPARE(style.size, 20);
    QCOMPARE(LoadProgressWindowSettings(*settings_), ProgressWindowSettings{});
    QVERIFY(LoadRecentProjects(*settings_).paths.isEmpty());
    QCOMPARE(LoadDialogFolders(*settings_), DialogFolderSettings{});
    QCOMPARE(LoadAboutSettings(*settings_), AboutSettings{});
    QCOMPARE(LoadPlayerSettings(*settings_).downloadUrl, QString(kDefaultPlayerDownloadUrl));
  }

  void savedValuesReadBack() {
    doc::Caption style;
    style.fontName = "DejaVu Sans";
    // 33 and the face above differ from the defaults 20 and Verdana, so a load that fell back to
    // the defaults would fail the comparison.
    style.size = 33;
    style.colour = vocabulary::Colour::FromRgb(1, 2, 3);
    style.bold = true;
    style.shadow = true;
    style.shadowColour = vocabulary::Colour::FromRgb(200, 100, 0);
    SaveCaptionStyle(*settings_, style);
    QCOMPARE(LoadCaptionStyle(*settings_), style);

    // A negative coordinate must survive the round trip as well.
    const ProgressWindowSettings progress{QPoint(-40, 300)};
    SaveProgressWindowSettings(*settings_, progress);
    QCOMPARE(LoadProgressWindowSettings(*settings_), progress);

    const RecentProjectList recent{{"/a/one.lmf", "/b/two.lmf"}};
    SaveRecentProjects(*settings_, recent);
    QCOMPARE(LoadRecentProjects(*settings_).paths, recent.paths);

    DialogFolderSettings folders;
    // Of gives access to the entry of one kind. The kinds left unset are part of the comparison
    // too, so saving must not disturb them.
    folders.Of(FolderKind::kPhotos) = "/home/me/Pictures";
    folders.Of(FolderKind::kSounds) = "/home/me/Music";
    SaveDialogFolders(*settings_, folders);
    QCOMPARE(LoadDialogFolders(*settings_), folders);
  }

  // Settings written by earlier versions must still read: each value under its old name.
  void valuesKeepTheirStoredNames() {
    doc::Caption style = DefaultCaptionStyle();
    style.colour = vocabulary::Colour{0x123456};
    style.italic = true;
    style.shadowColour = vocabulary::Colour{0x654321};
    SaveCaptionStyle(*settings_, style);
    SaveProgressWindowSettings(*settings_, {QPoint(7, 9)});
    SaveRecentProjects(*settings_, {{"/p.lmf"}});
    DialogFolderSettings folders;
    folders.Of(FolderKind::kProjects) = "/projects";
    SaveDialogFolders(*settings_, folders);
    // QSettings holds changes back in memory; this puts them into the file before the keys are
    // looked up by name.
    settings_->sync();
    const QSettings stored(folder_.filePath("settings.ini"), QSettings::IniFormat);
    // Everything is compared as text, which fixes the stored form as well as the name: flags are 0
    // or 1, not true or false, and colours are decimal, so 0x123456 is stored as 1193046.
    const struct {
      const char* key;
      QString value;
    } kStored[] = {
        {"DefaultFont/Name", "Verdana"},
        {"DefaultFont/Size", "20"},
        {"DefaultFont/Color", QString::number(0x123456)},
        {"DefaultFont/Bold", "0"},
        {"DefaultFont/Italic", "1"},
        {"DefaultFont/Shadow", "0"},
        {"DefaultFont/ShadowColor", QString::number(0x654321)},
        {"ProgressWndSettings/X", "7"},
        {"ProgressWndSettings/Y", "9"},
        {"DialogFolders/Projects", "/projects"},
    };
    // The key is the failure message, so a failing run names the entry. A missing key reads as
    // empty text, which no row expects.
    for (const auto& [key, value] : kStored) QVERIFY2(stored.value(key).toString() == value, key);
    QCOMPARE(stored.value("RecentProjects/Files").toStringList(), QStringList{"/p.lmf"});

    // These keys are written by hand, so here it is the loaders that must know the names.
    // PlayerDownloadUrl sits outside any group.
    settings_->setValue("About/Website", "https://example.org/");
    settings_->setValue("About/Support", "help@example.org");
    settings_->setValue("PlayerDownloadUrl", "https://example.org/player");
    QCOMPARE(LoadAboutSettings(*settings_),
             (AboutSettings{"https://example.org/", "help@example.org"}));
    QCOMPARE(LoadPlayerSettings(*settings_).downloadUrl, "https://example.org/player");
  }

  // Values a person may have typed into the settings file: half a position, a size that is no
  // number, repeated and empty recent paths.
  void unusableStoredValuesKeepTheDefaults() {
    // Y is absent, and a position counts only when both halves are there: the result is the
    // default, not 7 with a default Y.
    settings_->setValue("ProgressWndSettings/X", 7);
    settings_->setValue("DefaultFont/Size", "large");
    // QVariant::toBool would read "yes" as true, yet the caption must stay at the default, which
    // is not bold.
    settings_->setValue("DefaultFont/Bold", "yes");
    // The empty entry is dropped and the second "/a" too; the first occurrence keeps its place.
    settings_->setValue("RecentProjects/Files", QStringList{"/a", "", "/a", "/b"});
    QCOMPARE(LoadProgressWindowSettings(*settings_), ProgressWindowSettings{});
    QCOMPARE(LoadCaptionStyle(*settings_), DefaultCaptionStyle());
    QCOMPARE(LoadRecentProjects(*settings_).paths, (QStringList{"/a", "/b"}));
  }

  void theFirstRunStyleIsStoredOnce() {
    SaveFirstRunCaptionStyle(*settings_);
    QCOMPARE(settings_->value("DefaultFont/Name").toString(), "Verdana");
    QCOMPARE(settings_->value("DefaultFont/Size").toInt(), 20);
    // Only part of the style is written on a first run; SaveCaptionStyle would have stored this
    // key as well.
    QVERIFY(!settings_->contains("DefaultFont/Bold"));
    settings_->setValue("DefaultFont/Name", "Liberation Serif");
    settings_->setValue("DefaultFont/Size", 12);
    // With a face and a size already stored, the call must leave them alone, or each start would
    // undo the person's choice.
    SaveFirstRunCaptionStyle(*settings_);
    QCOMPARE(QString::fromStdString(LoadCaptionStyle(*settings_).fontName.Str()),
             "Liberation Serif");
    QCOMPARE(LoadCaptionStyle(*settings_).size, 12);
  }

  void theRecentListPutsTheNewestFirstAndKeepsEight() {
    RecentProjectList recent;
    // Adds /0 to /9, two more than fit, so /0 and /1 fall off the end and the list runs from /9
    // down to /2.
    for (int i = 0; i < kMaxRecentProjects + 2; ++i) recent.Add(QString("/%1.lmf").arg(i));
    // A path already listed moves to the front and pushes nothing out: the list becomes 5, 9, 8,
    // 7, 6, 4, 3, 2, with /2 still last.
    recent.Add("/5.lmf");
    QCOMPARE(recent.paths.size(), kMaxRecentProjects);
    QCOMPARE(recent.paths.front(), "/5.lmf");
    QCOMPARE(recent.paths.count("/5.lmf"), 1);
    QCOMPARE(recent.paths.back(), "/2.lmf");
    recent.Remove("/5.lmf");
    QCOMPARE(recent.paths.front(), "/9.lmf");
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::StoredSettingsTest)
#include "stored_settings_test.moc"

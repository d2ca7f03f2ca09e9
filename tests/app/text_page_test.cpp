// The caption page on a real album: rows newest first, order, fields, the in-place editor, the
// default style, undo, and the face list.
#include "app/pages/text_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/colour_picker/color_picker_button.h"
#include "app/list/list_box_ex.h"
#include "editing/edits.h"
#include "scripted_dialogs.h"

namespace lumiframe::app {
namespace {

// Drives the caption page through its own widgets, found by object name, and checks both what it
// shows and what the album holds. Each case calls Open, which builds a session and a page on its
// first slide; a change to the session raises Changed, Show passes it on, and the page refreshes
// from the album. The slide keeps captions oldest first while the list shows them newest first,
// and CaptionOfRow converts between the two. Settings can be seeded between init and Open, and
// cleanup takes the page down before the session.
const QString kPrompt = editing::kCaptionPrompt;
// Given to the page in place of the machine's fonts, so results do not depend on what is
// installed. The order is deliberately not the one shown: the page's first row is DejaVu Sans.
const std::vector<std::string> kFaces = {"Verdana", "DejaVu Sans", "Liberation Serif"};

// Slides keep the order of the paths. Each gets a 40 by 30 image made in memory, so the paths need
// not exist on disk.
doc::Album AlbumOf(std::initializer_list<const char*> paths) {
  doc::Album album;
  for (const char* path : paths) {
    auto slide = std::make_unique<doc::Slide>();
    slide->path = path;
    slide->picture = std::make_unique<base::Image>(40, 30);
    album.AppendSlide(std::move(slide));
  }
  return album;
}

// Types the keys: "\n" is Return, "\b" Backspace, "\x1b" Escape, anything else its character.
void Keys(QWidget* widget, const QString& keys) {
  for (const QChar c : keys) {
    if (c == '\n') {
      QTest::keyClick(widget, Qt::Key_Return);
    } else if (c == '\b') {
      QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (c == '\x1b') {
      QTest::keyClick(widget, Qt::Key_Escape);
    } else {
      // The character travels as the event's text, which is what a line edit inserts, so it needs
      // no key code of its own; that lets the é row work.
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Lets a table row name the number it checks: the result is a pointer to member, applied to a
// caption with .*. Any name other than the two tested here gives yPos.
int doc::Caption::*NumberOf(const QString& field) {
  if (field == "fontSize") return &doc::Caption::size;
  if (field == "xPos") return &doc::Caption::xPos;
  return &doc::Caption::yPos;
}

}  // namespace

class TextPageTest : public QObject {
  Q_OBJECT

 private:
  // A two-slide album, the page showing the first slide, applying edits as the hosting pane does.
  void Open() {
    session_ = std::make_unique<AlbumSession>(AlbumOf({"/photos/beach.jpg", "/photos/hill.png"}));
    // Show uses page_, which is not built yet, so the session must not change until the page
    // exists.
    connect(session_.get(), &AlbumSession::Changed, this, &TextPageTest::Show);
    PageContext context{*session_, dialogs_, *settings_};
    page_ = std::make_unique<CTextPage>(context, kFaces);
    page_->resize(600, 250);
    page_->show();
    // Cases that move the focus rely on an active window; without one, setFocus would not deliver
    // the focus events that end an editing.
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    page_->LoadSlide(&Slide());
  }
  // Refreshes only if the change touches the slide on show. A change to other slides alone leaves
  // the page as it is.
  void Show(const editing::Change& change) {
    if (std::ranges::count(change.slides, page_->LoadedSlide()) > 0) page_->Refresh();
  }
  void Undo() { session_->Undo(); }

  const doc::Slide& Slide(int index = 0) const { return session_->Album().SlideAt(index); }
  // With three captions, row 0 is index 2 and row 2 is index 0. The row must be below the number
  // of captions, because the subtraction is unsigned and would wrap.
  const doc::Caption& CaptionOfRow(int row) const {
    return Slide().captions[Slide().captions.size() - 1 - static_cast<std::size_t>(row)];
  }
  // Joins the texts in the slide's own order, so with one-letter captions a whole order compares
  // as one word such as "ACB".
  std::string SlideOrder() const {
    std::string order;
    for (const doc::Caption& caption : Slide().captions) order += caption.text.Str();
    return order;
  }

  // A missing widget ends the whole run through qFatal, so callers can use the result without a
  // null check. The type defaults to a push button, the kind looked up most simply by Click.
  template <typename T = QPushButton>
  T* Find(const char* name) const {
    T* widget = page_->findChild<T*>(name);
    if (!widget) qFatal("the page has no %s", name);
    return widget;
  }
  CListBoxEx* List() const { return Find<CListBoxEx>("captionList"); }
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < List()->count(); ++row) rows << List()->item(row)->text();
    return rows;
  }
  void Click(const char* name) { Find(name)->click(); }
  // Types into a field, then Return ends the editing as leaving it would.
  void Type(const char* field, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(field);
    edit->clear();
    Keys(edit, text + "\n");
  }
  // F2 on the row opens its editor; the keys go to it. Enter commits once the event loop runs.
  QLineEdit* EditRow(int row, const QString& keys) {
    // The row must be current before F2 is sent, since the key opens the editor of the current
    // item.
    List()->setCurrentRow(row);
    QTest::keyClick(List(), Qt::Key_F2);
    // Null if F2 opened no editor. Callers should use the returned pointer only to tell whether
    // one opened, because committing or cancelling closes it.
    auto* editor = qobject_cast<QLineEdit*>(List()->indexWidget(List()->currentIndex()));
    if (editor) Keys(editor, keys);
    QCoreApplication::processEvents();
    return editor;
  }
  // Each new caption appears in row 0, so that is the row to edit. A, B, C leaves rows C, B, A
  // over a slide that holds A, B, C.
  void AddCaptions(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      Click("addCaption");
      EditRow(0, QString(text) + "\n");
    }
  }
  void ChooseFace(const QString& face) {
    auto* list = Find<QComboBox>("faceName");
    list->setCurrentText(face);
    // Setting the text from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit list->activated(list->currentIndex());
  }
  // Reads the raw key, not the loaded style. A key that is absent gives an invalid value, and its
  // toInt is 0.
  QVariant Stored(const char* key) const { return settings_->value(QString("DefaultFont/") + key); }

  QTemporaryDir folder_;
  std::unique_ptr<QSettings> settings_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<AlbumSession> session_;
  std::unique_ptr<CTextPage> page_;

 private slots:
  void init() {
    settings_ = std::make_unique<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat);
    // All cases share one file, so the keys of the case before must go. The assignment above has
    // already destroyed the old object, so its last write comes before this.
    settings_->clear();
  }
  void cleanup() {
    // The page goes first because the slide it has loaded belongs to the session's album.
    page_.reset();
    session_.reset();
  }

  void aFirstRunStoresTheDefaultsAndAddShowsAPlainCaption() {
    Open();
    // Opening the page is enough to store the first-run style; no caption has been added yet.
    QCOMPARE(Stored("Name").toString(), "Verdana");
    QCOMPARE(Stored("Size").toInt(), 20);
    QCOMPARE(Stored("Color").toInt(), 0);
    // With no caption selected there is nothing for the field to edit.
    QVERIFY(!Find<QLineEdit>("fontSize")->isEnabled());
    Click("addCaption");
    QCOMPARE(Rows(), QStringList{kPrompt});
    const doc::Caption& added = CaptionOfRow(0);
    QCOMPARE(added.fontName.Str(), "Verdana");
    QCOMPARE(added.size, 20);
    QCOMPARE(added.xPos, 5);
    QCOMPARE(added.yPos, 5);
    QVERIFY(!added.bold && !added.italic && !added.shadow);
    QCOMPARE(List()->currentRow(), 0);
    QCOMPARE(Find<QLineEdit>("fontSize")->text(), "20");
    QVERIFY(Find<QComboBox>("faceName")->isEnabled());
    // The shadow colour can be chosen only while the shadow is on, and a new caption has none.
    QVERIFY(!Find<CColorPickerButton>("shadowColour")->isEnabled());
  }

  void addedCaptionsAreListedNewestFirst() {
    Open();
    AddCaptions({"A", "B", "C"});
    QCOMPARE(Rows(), (QStringList{"C", "B", "A"}));
    QCOMPARE(SlideOrder(), "ABC");
  }

  // From rows C, B, A with B selected.
  void upAndDownExchangeRowsAndTheSelectionFollows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");
    // Up in the list is later in the slide: B changes places with C, so ABC becomes ACB. B is now
    // in the top row, and Up has nowhere left to go.
    QTest::newRow("Up") << "moveUp" << QStringList{"B", "C", "A"} << "ACB" << 0 << false << true;
    // B changes places with A, so ABC becomes BAC and the selection follows B to row 2, the
    // bottom, where Down is disabled.
    QTest::newRow("Down") << "moveDown" << QStringList{"C", "A", "B"} << "BAC" << 2 << true
                          << false;
  }
  void upAndDownExchangeRowsAndTheSelectionFollows() {
    QFETCH(QString, button);
    QFETCH(QStringList, rows);
    QFETCH(QString, order);
    QFETCH(int, selected);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);
    Open();
    AddCaptions({"A", "B", "C"});
    List()->setCurrentRow(1);
    // The temporary from toUtf8 lives until the end of the full expression, so the name stays
    // valid for the whole lookup.
    Find(button.toUtf8().constData())->click();
    QCOMPARE(Rows(), rows);
    QCOMPARE(SlideOrder(), order.toStdString());
    QCOMPARE(List()->currentRow(), selected);
    QCOMPARE(Find("moveUp")->isEnabled(), upEnabled);
    QCOMPARE(Find("moveDown")->isEnabled(), downEnabled);
  }

  void removeSelectsTheTopRowAndTheLastLeavesNothingShown() {
    Open();
    AddCaptions({"A", "B", "C"});
    List()->setCurrentRow(1);
    Click("removeCaption");
    QCOMPARE(Rows(), (QStringList{"C", "A"}));
    // The selection goes to the top row, not to the neighbour of the removed one, so the next two
    // clicks remove C and then A.
    QCOMPARE(List()->currentRow(), 0);
    Click("removeCaption");
    Click("removeCaption");
    QVERIFY(Rows().isEmpty());
    QVERIFY(!Find("removeCaption")->isEnabled());
    QVERIFY(Find<QLineEdit>("fontSize")->text().isEmpty());
    QVERIFY(!Find<QLineEdit>("fontSize")->isEnabled());
    QCOMPARE(Find<QComboBox>("faceName")->currentIndex(), -1);
  }

  // A new caption has size 20 at (5, 5).
  void fieldsStoreOnlyUsableNumbers_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // 99 is the largest size taken and 0 is too small; a refused number leaves the caption's value
    // from before.
    QTest::newRow("size 99") << "fontSize"
                             << "99" << 99;
    QTest::newRow("size 100 refused") << "fontSize"
                                      << "100" << 20;
    QTest::newRow("size 0 refused") << "fontSize"
                                    << "0" << 20;
    QTest::newRow("top 240") << "yPos"
                             << "240" << 240;
    QTest::newRow("top 0 refused") << "yPos"
                                   << "0" << 5;
    QTest::newRow("left 12") << "xPos"
                             << "12" << 12;
    QTest::newRow("left 0 refused") << "xPos"
                                    << "0" << 5;
  }
  void fieldsStoreOnlyUsableNumbers() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open();
    Click("addCaption");
    Type(field.toUtf8().constData(), typed);
    QCOMPARE(CaptionOfRow(0).*NumberOf(field), stored);
    // Refusing a number does not correct the field: after "100" it still reads 100 while the
    // caption keeps 20.
    QCOMPARE(Find<QLineEdit>(field.toUtf8().constData())->text(), typed);
  }

  void fillFileNameCaptionsEverySlide() {
    Open();
    Click("fillFileName");
    // The text is the file name without folder or extension: /photos/beach.jpg gives beach.
    QCOMPARE(Rows(), QStringList{"beach"});
    QCOMPARE(CaptionOfRow(0).xPos, 5);
    QCOMPARE(CaptionOfRow(0).yPos, 5);
    QCOMPARE(Find<QLineEdit>("xPos")->text(), "5");
    // This slide is not the one on show, so it proves that the fill reaches beyond the page. at()
    // throws if the slide got no caption.
    QCOMPARE(Slide(1).captions.at(0).text.Str(), "hill");
  }

  // The row holds the prompt when the editor opens, all of it selected.
  void theRowEditorWritesTheCaptionText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << "Sunset\n" << false << "Sunset";
    QTest::newRow("focus loss") << "Sunset" << true << "Sunset";
    // Backspace deletes the selected prompt, and committing empty text puts the prompt back
    // instead of storing an empty caption.
    QTest::newRow("cleared") << "\b\n" << false << kPrompt;
    QTest::newRow("Escape") << "Sunset\x1b" << false << kPrompt;
    // 128 two-byte characters typed; the 128th would pass 255 bytes.
    QTest::newRow("255 bytes") << QString(128, u'é') + "\n" << false << QString(127, u'é');
  }
  void theRowEditorWritesTheCaptionText() {
    QFETCH(QString, keys);
    QFETCH(bool, leave);
    QFETCH(QString, text);
    Open();
    Click("addCaption");
    QVERIFY(EditRow(0, keys));
    // Moving the focus away commits the text just as Enter does.
    if (leave) Find<QLineEdit>("fontSize")->setFocus();
    QCOMPARE(Rows(), QStringList{text});
    QCOMPARE(QString::fromStdString(CaptionOfRow(0).text.Str()), text);
    QCOMPARE(List()->currentRow(), 0);
  }

  void setDefaultStoresTheStyleShownAndRefusesSizeZero() {
    Open();
    Click("addCaption");
    ChooseFace("DejaVu Sans");
    Type("fontSize", "30");
    Click("bold");
    Find<CColorPickerButton>("captionColour")->SetColor(vocabulary::Colour::FromRgb(255, 0, 0));
    Click("setDefault");
    QCOMPARE(Stored("Name").toString(), "DejaVu Sans");
    QCOMPARE(Stored("Size").toInt(), 30);
    // Red is the lowest byte of the stored number, so (255, 0, 0) is 0xFF.
    QCOMPARE(Stored("Color").toInt(), 0xFF);
    QCOMPARE(Stored("Bold").toInt(), 1);
    QCOMPARE(Stored("Italic").toInt(), 0);
    QCOMPARE(Stored("Shadow").toInt(), 0);
    ChooseFace("Verdana");
    Type("fontSize", "0");
    // The refusal covers the whole style: Verdana is not stored either, and the defaults remain
    // DejaVu Sans at 30.
    Click("setDefault");
    QCOMPARE(Stored("Name").toString(), "DejaVu Sans");
    QCOMPARE(Stored("Size").toInt(), 30);
  }

  void shadowOnTakesTheShadowColour() {
    Open();
    Click("addCaption");
    Find<QCheckBox>("shadow")->click();
    QVERIFY(CaptionOfRow(0).shadow);
    QVERIFY(Find<CColorPickerButton>("shadowColour")->isEnabled());
    Find<CColorPickerButton>("shadowColour")->SetColor(vocabulary::kWhite);
    QCOMPARE(CaptionOfRow(0).shadowColour, vocabulary::kWhite);
  }

  void oneUndoRestoresTheCaptionOnThePage() {
    Open();
    Click("addCaption");
    Type("fontSize", "40");
    QCOMPARE(CaptionOfRow(0).size, 40);
    // One step takes back the whole typed number, not one digit, and the caption added before it
    // stays.
    Undo();
    QCOMPARE(CaptionOfRow(0).size, 20);
    QCOMPARE(Find<QLineEdit>("fontSize")->text(), "20");
    QCOMPARE(List()->currentRow(), 0);
  }

  void theFaceListShowsTheCaptionsFace_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another case") << "dejavu sans"
                                  << "DejaVu Sans";
    QTest::newRow("not installed: the first row") << "No Such Face"
                                                  << "DejaVu Sans";
  }
  void theFaceListShowsTheCaptionsFace() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Must come before Open, so that the page finds this face already stored and new captions take
    // it.
    settings_->setValue("DefaultFont/Name", stored);
    Open();
    Click("addCaption");
    QCOMPARE(Find<QComboBox>("faceName")->currentText(), shown);
    // Showing a face is not choosing it: the caption keeps the name as stored, even when the list
    // displays a different one.
    QCOMPARE(QString::fromStdString(CaptionOfRow(0).fontName.Str()), stored);
  }

  // A field or a row editor that has the focus reports its text while the page is torn down.
  void closingThePageWhileTypingStoresNothing_data() {
    QTest::addColumn<bool>("inRow");
    QTest::newRow("size field") << false;
    QTest::newRow("row editor") << true;
  }
  void closingThePageWhileTypingStoresNothing() {
    QFETCH(bool, inRow);
    Open();
    Click("addCaption");
    if (inRow) {
      // No Return is sent, so the editor is still open with uncommitted text when the page goes.
      QVERIFY(EditRow(0, "Sunset"));
    } else {
      Find<QLineEdit>("fontSize")->setFocus();
      Keys(Find<QLineEdit>("fontSize"), "33");
    }
    // A copy, not a reference, so that a change made during the teardown would show in the
    // comparison.
    const doc::Caption before = CaptionOfRow(0);
    // reset clears page_ before it runs the destructor, so an edit made during the teardown would
    // reach Show with no page. The session outlives the page, and its caption can still be read.
    page_.reset();
    QVERIFY(CaptionOfRow(0) == before);
  }

  void forgetLetsGoWithoutEditing() {
    Open();
    AddCaptions({"A"});
    // Empties the page but not the album: the caption stays on the slide, and with no slide loaded
    // the click on Add changes nothing.
    page_->Forget();
    QVERIFY(!page_->LoadedSlide());
    QVERIFY(Rows().isEmpty());
    Click("addCaption");
    QCOMPARE(SlideOrder(), "A");
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::TextPageTest)
#include "text_page_test.moc"

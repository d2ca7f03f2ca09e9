// The colour button and its palette: which colour each cell holds, where the palette opens, and
// how presses, moves and releases pick a colour. With LUMIFRAME_SCREENSHOT_DIR set, also saves
// the open palette under its button as color_palette.png there.
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/colour_picker/color_palette.h"
#include "app/colour_picker/color_picker_button.h"
#include "app/colour_picker/palette_layout.h"

namespace lumiframe::app {
namespace {

constexpr vocabulary::Colour kCyan = vocabulary::Colour::FromRgb(0, 255, 255);
constexpr int kCyanCell = 6 + 19 * 5;
const QRect kButtonInHost(10, 10, 60, 22);

int Cell(int column, int row) { return column + kPaletteColumns * row; }

// The middle of a cell's swatch, in palette window coordinates (inside the border).
QPoint PaletteWindowPoint(QPoint client) { return client + QPoint(kPaletteBorder, kPaletteBorder); }
QPoint CellMiddle(int cell) { return PaletteWindowPoint(CellSwatch(cell).center()); }

}  // namespace

class ColorPickerTest : public QObject {
  Q_OBJECT

 private:
  // A window at this place on the screen with the colour button near its top-left corner.
  void Open(QPoint hostAt = {100, 100}) {
    host_ = std::make_unique<QWidget>();
    button_ = new CColorPickerButton(host_.get());
    button_->setGeometry(kButtonInHost);
    host_->setGeometry(QRect(hostAt, QSize(kButtonInHost.right() + 10, 40)));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  }
  ColorPalette& Palette() const { return button_->ColourPalette(); }
  QWindow* PaletteWindow() const { return Palette().windowHandle(); }
  QWindow* HostWindow() const { return host_->windowHandle(); }
  // Presses on the button and, unless the palette did not open, waits for it to show.
  void PressButton() {
    QTest::mousePress(HostWindow(), Qt::LeftButton, {}, kButtonInHost.center());
    QVERIFY(Palette().IsOpen());
    QVERIFY(QTest::qWaitForWindowExposed(&Palette()));
  }
  void ClickButton() {
    PressButton();
    QTest::mouseRelease(HostWindow(), Qt::LeftButton, {}, kButtonInHost.center());
  }
  void ClickPalette(QPoint at) {
    QTest::mouseMove(PaletteWindow(), at);
    QTest::mouseClick(PaletteWindow(), Qt::LeftButton, {}, at);
  }

  std::unique_ptr<QWidget> host_;
  CColorPickerButton* button_ = nullptr;

 private slots:
  void cleanup() { host_.reset(); }

  void cellColours_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white at the top of the greys") << 0 << QColor(255, 255, 255);
    QTest::newRow("a grey halfway down") << Cell(0, 5) << QColor(140, 140, 140);
    QTest::newRow("black at the bottom of the greys") << Cell(0, 11) << QColor(0, 0, 0);
    QTest::newRow("black starts the cube") << Cell(1, 0) << QColor(0, 0, 0);
    QTest::newRow("cyan ends the first block") << kCyanCell << QColor(0, 255, 255);
    QTest::newRow("red rises in the lower half") << Cell(1, 6) << QColor(153, 0, 0);
    QTest::newRow("white ends the cube") << Cell(18, 11) << QColor(255, 255, 255);
  }
  void cellColours() {
    QFETCH(int, cell);
    QFETCH(QColor, colour);
    QCOMPARE(ToQColor(CellColour(cell)), colour);
  }

  void cellAtPoint_data() {
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<int>("cell");
    QTest::newRow("first pixel") << QPoint(0, 0) << 0;
    QTest::newRow("last pixel of the first swatch") << QPoint(8, 8) << 0;
    QTest::newRow("vertical grid line") << QPoint(9, 4) << kNoCell;
    QTest::newRow("horizontal grid line") << QPoint(4, 9) << kNoCell;
    QTest::newRow("second row, second column") << QPoint(10, 10) << Cell(1, 1);
    QTest::newRow("last swatch") << QPoint(188, 118) << Cell(18, 11);
    QTest::newRow("grid line above the strip") << QPoint(50, 119) << kNoCell;
    QTest::newRow("strip") << QPoint(50, 130) << kNoCell;
    QTest::newRow("left of the palette") << QPoint(-1, 4) << kNoCell;
  }
  void cellAtPoint() {
    QFETCH(QPoint, client);
    QFETCH(int, cell);
    QCOMPARE(CellAt(client), cell);
  }

  void arrowSteps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("to");
    QTest::newRow("any arrow starts at the first cell") << kNoCell << QPoint(0, 1) << 0;
    QTest::newRow("right") << Cell(3, 4) << QPoint(1, 0) << Cell(4, 4);
    QTest::newRow("up") << Cell(3, 4) << QPoint(0, -1) << Cell(3, 3);
    QTest::newRow("the right edge stops") << Cell(18, 4) << QPoint(1, 0) << Cell(18, 4);
    QTest::newRow("the bottom edge stops") << Cell(3, 11) << QPoint(0, 1) << Cell(3, 11);
    QTest::newRow("the left edge does not wrap") << Cell(0, 4) << QPoint(-1, 0) << Cell(0, 4);
  }
  void arrowSteps() {
    QFETCH(int, from);
    QFETCH(QPoint, step);
    QFETCH(int, to);
    QCOMPARE(StepCell(from, step.x(), step.y()), to);
  }

  void placement_data() {
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("under the button") << QRect(100, 100, 60, 22) << screen << QPoint(100, 121);
    QTest::newRow("ends at the right edge")
        << QRect(700, 100, 60, 22) << screen << QPoint(609, 121);
    QTest::newRow("not left of the screen")
        << QRect(10, 100, 60, 22) << QRect(0, 0, 150, 600) << QPoint(0, 121);
    QTest::newRow("above the bottom edge") << QRect(100, 500, 60, 22) << screen << QPoint(100, 371);
  }
  void placement() {
    QFETCH(QRect, button);
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(PlacePalette(button, screen), topLeft);
  }

  // A click on the button leaves the palette open; a click on a swatch picks it. The highlight
  // is still there the next time the palette opens.
  void clickOpensAndASecondClickPicks() {
    Open();
    QSignalSpy set(button_, &CColorPickerButton::ColourSet);
    ClickButton();
    QVERIFY(Palette().isVisible());
    QCOMPARE(Palette().HighlightedCell(), kNoCell);

    ClickPalette(CellMiddle(kCyanCell));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(), kCyan);
    QCOMPARE(set.count(), 1);

    ClickButton();
    QCOMPARE(Palette().HighlightedCell(), kCyanCell);
  }

  // Over the strip the palette shows the colour it opened with; a release after a drag picks.
  void pressDragReleasePicks() {
    Open();
    PressButton();
    const QPoint swatch = CellMiddle(Cell(1, 6));
    QTest::mouseMove(PaletteWindow(), swatch);
    QCOMPARE(Palette().CurrentColour(), CellColour(Cell(1, 6)));
    QTest::mouseMove(PaletteWindow(), PaletteWindowPoint(QPoint(20, 130)));
    QCOMPARE(Palette().CurrentColour(), vocabulary::kButtonFace);
    QTest::mouseMove(PaletteWindow(), swatch - QPoint(1, 1));
    QTest::mouseRelease(PaletteWindow(), Qt::LeftButton, {}, swatch - QPoint(1, 1));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(), CellColour(Cell(1, 6)));
  }

  // A pixel's slip onto the black grid between swatches keeps the colour of the swatch left.
  void aGridLineKeepsTheColourShown_data() {
    QTest::addColumn<QPoint>("client");
    const QRect cyan = CellSwatch(kCyanCell);
    QTest::newRow("the line to the right") << QPoint(cyan.right() + 1, cyan.center().y());
    QTest::newRow("the line below") << QPoint(cyan.center().x(), cyan.bottom() + 1);
    QTest::newRow("where the lines cross") << cyan.bottomRight() + QPoint(1, 1);
  }
  void aGridLineKeepsTheColourShown() {
    QFETCH(QPoint, client);
    Open();
    PressButton();
    QTest::mouseMove(PaletteWindow(), CellMiddle(kCyanCell));
    QTest::mouseMove(PaletteWindow(), PaletteWindowPoint(client));
    QCOMPARE(Palette().HighlightedCell(), kNoCell);
    QTest::mouseRelease(PaletteWindow(), Qt::LeftButton, {}, PaletteWindowPoint(client));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(), kCyan);
  }

  // Space or Enter on the button opens the palette, the arrows move over the cells (stopping at
  // the edges), Enter or Space picks and Escape cancels; either way the focus is back on the
  // button.
  void theKeyboardOpensMovesAndPicks_data() {
    QTest::addColumn<QList<int>>("keys");  // the first on the button, the rest on the palette
    QTest::addColumn<int>("pickedCell");   // kNoCell: nothing picked
    QTest::newRow("Space, arrows, Enter")
        << QList<int>{Qt::Key_Space, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}
        << Cell(1, 1);
    QTest::newRow("Enter, arrows against the edge, Space")
        << QList<int>{Qt::Key_Return, Qt::Key_Left, Qt::Key_Up,
                      Qt::Key_Right,  Qt::Key_Left, Qt::Key_Space}
        << Cell(0, 0);
    QTest::newRow("Escape cancels")
        << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Escape} << kNoCell;
  }
  void theKeyboardOpensMovesAndPicks() {
    QFETCH(QList<int>, keys);
    QFETCH(int, pickedCell);
    Open();
    QSignalSpy set(button_, &CColorPickerButton::ColourSet);
    QTest::keyClick(button_, Qt::Key(keys.front()));
    QVERIFY(Palette().IsOpen());
    QVERIFY(QTest::qWaitForWindowExposed(&Palette()));
    for (int key : keys.mid(1)) QTest::keyClick(&Palette(), Qt::Key(key));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(),
             pickedCell == kNoCell ? vocabulary::kButtonFace : CellColour(pickedCell));
    QCOMPARE(set.count(), pickedCell == kNoCell ? 0 : 1);
    QTRY_COMPARE(QApplication::focusWidget(), button_);
  }

  // Setting a colour always tells the page; picking the colour the button has tells nobody.
  void onlyAChangedPickIsReported() {
    Open();
    QSignalSpy set(button_, &CColorPickerButton::ColourSet);
    button_->SetColor(kCyan);
    button_->SetColor(kCyan);
    QCOMPARE(set.count(), 2);
    ClickButton();
    ClickPalette(CellMiddle(kCyanCell));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(set.count(), 2);
  }

  // The pipette: a click outside the palette picks the pixel under it.
  void aClickOutsidePicksThePixel() {
    Open();
    const QColor orange(230, 120, 20);
    QWidget elsewhere;
    elsewhere.setAutoFillBackground(true);
    elsewhere.setPalette(QPalette(orange));
    elsewhere.setGeometry(500, 400, 50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    ClickButton();
    // The grab brings events over the other window to the palette.
    QTest::mouseMove(elsewhere.windowHandle(), QPoint(25, 25));
    QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, {}, QPoint(25, 25));
    QVERIFY(!Palette().isVisible());
    QCOMPARE(ToQColor(button_->GetColor()), orange);
  }

  // Another window taking the activation ends a drag as a release would.
  void losingTheActivationPicksAfterADrag() {
    Open();
    QWidget other;
    other.setGeometry(500, 400, 50, 50);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    PressButton();
    QTRY_VERIFY(Palette().isActiveWindow());
    QTest::mouseMove(PaletteWindow(), CellMiddle(kCyanCell));
    other.activateWindow();
    QTRY_VERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(), kCyan);
  }

  void colourDialog_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cancel changes nothing") << false;
    QTest::newRow("OK sets the chosen colour") << true;
  }
  void colourDialog() {
    QFETCH(bool, accepted);
    Open();
    const vocabulary::Colour chosen = vocabulary::Colour::FromRgb(10, 20, 30);
    int asked = 0;
    button_->SetColourDialog([&](QWidget*) -> std::optional<vocabulary::Colour> {
      ++asked;
      if (!accepted) return std::nullopt;
      return chosen;
    });
    QSignalSpy set(button_, &CColorPickerButton::ColourSet);
    ClickButton();
    ClickPalette(PaletteWindowPoint(kDialogButton.center()));
    QCOMPARE(asked, 1);
    QVERIFY(!Palette().isVisible());
    QCOMPARE(button_->GetColor(), accepted ? chosen : vocabulary::kButtonFace);
    QCOMPARE(set.count(), accepted ? 1 : 0);
  }

  void nearTheRightEdgeThePaletteEndsThere() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Open({screen.right() - kButtonInHost.right() - 10, 100});
    ClickButton();
    QCOMPARE(Palette().frameGeometry().right(), screen.right());
    QCOMPARE(Palette().geometry().top(), button_->mapToGlobal(QPoint(0, 0)).y() + 21);
  }

  // The open palette under a button whose colour came from it, a cell highlighted.
  void screenshot() {
    const QString folder = qEnvironmentVariable("LUMIFRAME_SCREENSHOT_DIR");
    if (folder.isEmpty()) QSKIP("LUMIFRAME_SCREENSHOT_DIR is not set");
    Open();
    button_->SetColor(CellColour(Cell(14, 3)));
    PressButton();
    QTest::mouseMove(PaletteWindow(), CellMiddle(Cell(14, 3)));
    const QRect hostArea = host_->geometry(), paletteArea = Palette().geometry();
    const QRect area = hostArea.united(paletteArea).adjusted(-8, -8, 8, 8);
    QPixmap shot(area.size());
    shot.fill(ToQColor(vocabulary::kButtonFace));
    QPainter painter(&shot);
    painter.drawPixmap(hostArea.topLeft() - area.topLeft(), host_->grab());
    painter.drawPixmap(paletteArea.topLeft() - area.topLeft(), Palette().grab());
    painter.end();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(shot.save(folder + "/color_palette.png"));
  }
};

}  // namespace lumiframe::app

QTEST_MAIN(lumiframe::app::ColorPickerTest)
#include "color_picker_test.moc"

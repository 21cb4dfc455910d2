/*
 * Drives the main window between its two displays, the full palette and the small desktop printer.
 * It does so by clicking the printer icon, raising the windowshade arrows and triggering View menu
 * items. It then checks size, title, icon placement, help tags and the session's display record.
 * The fixture's two expect helpers assert the whole shape of each display, so a test only has to
 * reach a state and call one of them.
 */
#include "VelloraTest.h"

#include "app/AppMenus.h"
#include "core/HelpTags.h"
#include "display/FullDisplay.h"
#include "menus/Menu.h"
#include "platform/Clipboard.h"
#include "platform/StyledTextField.h"

#include <QAction>
#include <QEnterEvent>
#include <QTest>
#include <QToolButton>

namespace {

class FullDisplayTest : public VelloraTest {
protected:
    int sw() { return sim().screenSize().width(); }
    // Lists the nine controls that only the full display shows. The two expect helpers require
    // each of them to be visible or hidden, and name the widget on failure.
    QList<QWidget*> nine() {
        return {main().QuitButton,
                main().VLHelp,
                main().DateStampPageSetupButton,
                main().DateNotePageSetupButton,
                main().DateStampButton,
                main().DateNoteButton,
                main().HelpTagsCheckbox,
                main().LittleArrows1,
                main().PreferencesPushButton};
    }
    // Full display: a 176 by 374 window titled Vellora, with the 36-wide printer icon at x 137, so
    // the icon ends at 173, 3 pixels short of the window's right edge.
    void expectFullDisplay() {
        EXPECT_EQ(main().size(), QSize(176, 374));
        EXPECT_EQ(main().windowTitle(), QStringLiteral("Vellora"));
        EXPECT_EQ(main().PrinterIconButton->geometry(), QRect(137, 7, 36, 38));
        for (QWidget* w : nine())
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    // Desktop printer: the window shrinks to the icon's own 36 by 38 size and the icon moves to
    // its corner. The help tag must equal tag, because the tests pass kTagDesktopPrinter or
    // kTagDesktopPrinterFromView depending on how the printer was reached.
    void expectDesktopPrinter(const QString& tag) {
        EXPECT_EQ(main().size(), QSize(36, 38));
        EXPECT_EQ(main().windowTitle(), QStringLiteral("VL"));
        EXPECT_EQ(main().PrinterIconButton->geometry(), QRect(0, 1, 36, 38));
        EXPECT_TRUE(main().PrinterIconButton->isVisible());
        EXPECT_EQ(HelpTags::of(main().PrinterIconButton), tag);
        for (QWidget* w : nine())
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }
    // Triggers the menu item with this name directly, without opening the menu.
    void view(const char* item) {
        AppMenus::instance().menu().item(QString::fromLatin1(item))->trigger();
    }
    void enterPrinterButton() {
        // Local, scene and global positions are all (2, 2), inside the 36 by 38 icon, so the
        // button receives the pointer entering it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(main().PrinterIconButton, &enter);
    }
};

TEST_F(FullDisplayTest, ThePrinterButtonSwitchesBothWaysWithItsFlagsTitlesAndTags) {
    EXPECT_EQ(HelpTags::of(main().PrinterIconButton), FullDisplay::kTagAsCreated);
    main().PrinterIconButton->click();
    expectDesktopPrinter(FullDisplay::kTagDesktopPrinter);
    EXPECT_TRUE(session().display.paletteChosen());
    EXPECT_TRUE(session().display.paletteShown());
    EXPECT_FALSE(session().display.drawerChosen());

    // Recording the palette as not shown first proves that switching back to the full display sets
    // it shown again, rather than leaving it as it was.
    session().display.setPaletteShown(false);
    main().PrinterIconButton->click();
    expectFullDisplay();
    EXPECT_EQ(HelpTags::of(main().PrinterIconButton), FullDisplay::kTagFullDisplay);
    EXPECT_TRUE(session().display.paletteShown());
}

TEST_F(FullDisplayTest, KeepsTheWindowOnTheScreenHorizontallyInBothDirections) {
    struct Row {
        int left;
        int asPrinter;
        int backToFull;
    };
    // Each row gives a left edge and the left edges expected after switching to the printer and
    // back. Together the rows keep the left edge at 2 or more, the 36-wide printer's right edge at
    // the screen width w or less, and the 176-wide display's right edge at w - 4 or less. For
    // example, from w - 179 the display would end at w - 3, so it moves to w - 180, while w - 181
    // ends at w - 5 and stays.
    const int w = sw();
    const Row rows[] = {
        {0, 2, 2},
        {1, 2, 2},
        {2, 2, 2},
        {w - 30, w - 36, w - 180},
        {w - 36, w - 36, w - 180},
        {w + 50, w - 36, w - 180},
        {w - 181, w - 181, w - 181},
        {w - 179, w - 179, w - 180},
    };
    // Each row clicks twice, so the next row starts again from the full display.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.left);
        main().setLeft(r.left);
        main().PrinterIconButton->click();
        EXPECT_EQ(main().Left(), r.asPrinter);
        main().PrinterIconButton->click();
        EXPECT_EQ(main().Left(), r.backToFull);
    }
    main().setTop(-500); // the top edge is never corrected
    main().PrinterIconButton->click();
    EXPECT_EQ(main().Top(), -500);
}

TEST_F(FullDisplayTest, WindowshadeArrowsMoveThroughTheFourStagesOnly) {
    struct Row {
        int height;
        int afterUp;
        int afterDown;
    };
    // The stages are heights 374, 301, 182 and 135. Up steps to the next lower height and down to
    // the next higher one, the two ends stay put, and 250, which lies between stages, is left
    // unchanged by both.
    const Row rows[] = {
        {374, 301, 374}, {301, 182, 374}, {182, 135, 301}, {135, 135, 182}, {250, 250, 250}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.height);
        main().setSize(176, r.height);
        // Up is raised by emitting the signal directly, while down clicks the real button.
        Q_EMIT main().LittleArrows1->Up();
        EXPECT_EQ(main().height(), r.afterUp);
        // The height is reset before the down step, so down starts from the row's height and not
        // from the up step's result.
        main().setSize(176, r.height);
        main().LittleArrows1->downButton()->click();
        EXPECT_EQ(main().height(), r.afterDown);
    }
}

TEST_F(FullDisplayTest, ThePrinterButtonRestoresAWindowshadedDisplayAtFullHeight) {
    // 135 is the smallest windowshade stage, and the round trip through the printer comes back at
    // the full 374 rather than at 135.
    main().setSize(176, 135);
    main().PrinterIconButton->click();
    main().PrinterIconButton->click();
    EXPECT_EQ(main().height(), 374);
}

TEST_F(FullDisplayTest, ViewFullDisplayKeepsAWindowshadeAndRestoresADesktopPrinter) {
    // The first View Full Display arrives while the full display is already up at 182 and leaves
    // that windowshade alone. The second arrives after the switch to the printer and the hide, and
    // it both shows the window and restores the full layout.
    main().setSize(176, 182);
    view("ViewFullDisplay");
    EXPECT_EQ(main().height(), 182);
    main().PrinterIconButton->click();
    main().hide();
    view("ViewFullDisplay");
    EXPECT_TRUE(main().isVisible());
    expectFullDisplay();
    EXPECT_EQ(session().display.lastShown(), DisplayState::Display::Palette);
}

TEST_F(FullDisplayTest, ViewDesktopPrinterShowsAHiddenMainWindow) {
    main().hide();
    view("ViewDesktopPrinter");
    EXPECT_TRUE(main().isVisible());
    expectDesktopPrinter(FullDisplay::kTagDesktopPrinterFromView);
    EXPECT_EQ(session().display.lastShown(), DisplayState::Display::Palette);
    EXPECT_TRUE(session().display.paletteShown());
}

TEST_F(FullDisplayTest, ViewDrawerRecordsTheDrawerAndHidesTheMainWindow) {
    view("ViewDrawer");
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(session().display.drawerChosen());
    EXPECT_FALSE(session().display.paletteChosen());
    EXPECT_TRUE(session().display.drawerShown());
    EXPECT_EQ(session().display.lastShown(), DisplayState::Display::Drawer);
}

TEST_F(FullDisplayTest, CtrlClickPrintsTheClipboardInBothModesWithoutSwitching) {
    // State carries over between passes. The second pass switches to the printer with a plain
    // click after the record is cleared, so the check for exactly one print also proves that the
    // switching click printed nothing.
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        sim().clearRecord();
        if (printer)
            main().PrinterIconButton->click();
        Clipboard::setText(QStringLiteral("on the Clipboard"));
        // With the command key held, the click prints the Clipboard's text instead of switching.
        // The display kind and the Clipboard text are then checked as unchanged.
        sim().setCommandKey(true);
        main().PrinterIconButton->click();
        sim().setCommandKey(false);
        ASSERT_EQ(sim().prints().size(), 1u);
        EXPECT_EQ(sim().prints()[0].text, QStringLiteral("on the Clipboard"));
        EXPECT_EQ(FullDisplay::isDesktopPrinter(main()), printer);
        EXPECT_EQ(Clipboard::text(), QStringLiteral("on the Clipboard"));
    }
}

// Passing over the icon asks nothing of the program that holds the Clipboard.
TEST_F(FullDisplayTest, ThePointerOverThePrinterIconLeavesTheClipboardAlone) {
    auto* users = new QMimeData;
    users->setText(QStringLiteral("held by a frozen program"));
    // The simulated Clipboard owner is made to hang while holding this data, and the test then
    // checks that entering the icon made no read that would wait on it without limit.
    sim().clipboardOwnerHangsWith(users);
    enterPrinterButton();
    EXPECT_EQ(sim().unboundedReadsOfHungClipboard(), 0);
    EXPECT_TRUE(sim().messages().isEmpty());
}

TEST_F(FullDisplayTest, ABackgroundClickBringsVelloraForwardAndAButtonClickDoesNot) {
    // A click on a button leaves the previous front application, mousepad here, in front; a click
    // on the bare window background at (100, 50) brings Vellora forward.
    QTest::mouseClick(main().NoStampButton, Qt::LeftButton);
    EXPECT_EQ(sim().frontCreator(), QStringLiteral("mousepad"));
    QTest::mouseClick(&main(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(sim().frontCreator(), kVelloraCreator);
}

TEST_F(FullDisplayTest, LaysOutEveryControlAtItsPlace) {
    struct Row {
        const char* name;
        QRect geometry;
        const char* caption;
    } rows[] = {
        {"QuitButton", {3, 7, 34, 37}, "Quit"},
        {"NoStampButton", {3, 81, 69, 20}, "No Stamp"},
        {"DateStampButton", {79, 81, 94, 20}, "W/Date Stamp"},
        {"DateNoteButton", {45, 109, 88, 20}, "W/Date+Note"},
        {"PageSetUpPushButton", {45, 157, 88, 20}, "Page Setup"},
        {"ClipboardToPrintBoardPushButton", {30, 212, 116, 20}, "Save to PrintBoard"},
        {"PrintClipboardPushButton", {14, 240, 69, 20}, "Print"},
        {"ClearClipboardPushButton", {93, 240, 69, 20}, "Clear"},
        {"OpenPrintBoardButton", {33, 277, 110, 20}, "Open PrintBoard"},
        {"PreferencesPushButton", {45, 314, 88, 20}, "Preferences"},
        {"VLHelp", {3, 344, 69, 20}, "Help"},
        {"DateStampPageSetupButton", {211, 157, 94, 20}, "W/Date Stamp"},
        {"DateNotePageSetupButton", {221, 185, 88, 20}, "W/Date+Note"},
        {"NoStampPageSetupButton", {211, 205, 69, 20}, "No Stamp"},
    };
    // Each listed push button is looked up by object name, and a missing one ends the test. Its
    // geometry, caption and no-focus policy are then compared.
    for (const Row& r : rows) {
        auto* b = main().findChild<QPushButton*>(QString::fromLatin1(r.name));
        ASSERT_TRUE(b) << r.name;
        EXPECT_EQ(b->geometry(), r.geometry) << r.name;
        EXPECT_EQ(b->text(), QString::fromLatin1(r.caption));
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << r.name << " would take the activation";
    }
    EXPECT_EQ(main().HelpTagsCheckbox->text(), QStringLiteral("   Show Help Tags"));
    // The window itself refuses focus and stays above other windows, in line with the no-focus
    // buttons.
    EXPECT_TRUE(main().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(main().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

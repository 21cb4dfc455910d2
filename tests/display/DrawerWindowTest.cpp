/*
 * Tests the Drawer window through the DrawerTest fixture, which shows it as View > Drawer does and
 * drives it with sent events and the manual clock. The tests cover its layout and tabs, where it
 * opens and what it saves on close, hiding and showing, its buttons and the commands or desktop
 * events they cause, drags on its background, and its window type. DrawerDrops combines the drop
 * fixture with the shown Drawer. Rows that reopen the Drawer first close it and run
 * closedWindowsGo, so that the next instance() builds a fresh window rather than reusing the
 * closed one.
 */
#include "DrawerSupport.h"
#include "DropSupport.h"

#include "core/HelpTags.h"
#include "display/DrawerPlacement.h"
#include "preferences/PreferencesWindow.h"
#include "settings/Settings.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

// Every row's button is checked on each of the three tabs. A button's geometry stays the same
// across tabs, but it is hidden exactly when its tab is not the current one; for example,
// PageSetupDrawerButton on tab 0 is hidden while tab 1 or 2 is current.
TEST_F(DrawerTest, LaysOutEveryControlOnItsTabAndShowsOneTabAtATime) {
    struct Row {
        const char* name;
        int tab;
        QRect geometry;
        const char* caption;
        // Font pixel size: 10 for the captioned buttons, and 11 for the printer icon and Full
        // Display.
        int pixels;
    } rows[] = {
        {"DWPrintOneNoStampPushButton", 0, {22, 43, 90, 20}, "No Stamp", 10},
        {"DwPrintOneWStampPushButton", 0, {127, 43, 90, 20}, "W/Date Stamp", 10},
        {"QWPrintOneWDateNotePushButton", 0, {22, 73, 90, 20}, "W/Date+Note", 10},
        {"PageSetupDrawerButton", 0, {127, 73, 90, 20}, "Page Setup", 10},
        {"ClipboardToPrintBoardDrawerWindowPushButton",
         1,
         {57, 30, 116, 20},
         "Save to PrintBoard",
         10},
        {"PrintClipboardDrawerWindowPushButton", 1, {73, 57, 90, 18}, "Print", 10},
        {"ClearClipboardDrawerButton", 1, {73, 84, 90, 18}, "Clear", 10},
        {"DWOpenPrintBoardPushbutton", 2, {23, 30, 98, 18}, "Open PrintBoard", 10},
        {"DWPreferencesPushbutton", 2, {23, 57, 98, 18}, "Preferences", 10},
        {"DWHelpPushbutton", 2, {37, 84, 70, 18}, "Help", 10},
        {"PrinterIconButton", 2, {166, 44, 36, 38}, "", 11},
        {"BevelButton1", 2, {147, 87, 74, 18}, "Full Display", 11},
    };
    DrawerWindow& w = viewDrawer();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vellora"));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(w.acceptDrops());
    EXPECT_EQ(w.TabPanel1->geometry(), QRect(5, 2, 230, 108));
    EXPECT_EQ(w.Canvas1->geometry(), QRect(5, 7, 230, 102));
    EXPECT_EQ(w.StaticText1->geometry(), QRect(154, 25, 60, 18));
    EXPECT_EQ(w.StaticText1->text(), QStringLiteral("Switch to:"));
    const QStringList tabs = {QStringLiteral("Print"), QStringLiteral("Clipboard"),
                              QStringLiteral("Misc.")};
    ASSERT_EQ(w.TabPanel1->count(), 3);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_EQ(w.TabPanel1->tabText(tab), tabs[tab]);
        // The tab is switched before the rows are checked, so the visibility is checked after each
        // switch.
        w.TabPanel1->setCurrentIndex(tab);
        for (const Row& r : rows) {
            auto* b = w.findChild<QPushButton*>(QString::fromLatin1(r.name));
            ASSERT_TRUE(b) << r.name;
            EXPECT_EQ(b->geometry(), r.geometry) << r.name;
            EXPECT_EQ(b->text(), QString::fromLatin1(r.caption)) << r.name;
            EXPECT_EQ(b->font().pixelSize(), r.pixels) << r.name;
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << r.name;
            EXPECT_EQ(b->isHidden(), r.tab != tab) << r.name << " on tab " << tab;
        }
    }
    // The tag is compared by its ending, with the em dash U+2014 joining its two parts.
    EXPECT_TRUE(HelpTags::of(w.DWOpenPrintBoardPushbutton)
                    .endsWith(QStringLiteral("will add the material to the PrintBoard") +
                              QChar(0x2014) + QStringLiteral("even when it's closed.")));
    // The tag is compared whole, including the two carriage returns that separate its paragraphs.
    EXPECT_EQ(HelpTags::of(w.PrinterIconButton),
              QStringLiteral("Click once to create a Desktop Printer. Click again to switch to the "
                             "Full Display mode.\r\rUse the Title Bar to drag the Desktop "
                             "Printer."));
}

// On a 1024 by 768 screen: with no file, the left is 1024 - 300 = 724, whatever the width. A saved
// left of 0 opens at 2, and 5000 is pulled back to 1024 - 240 = 784, or to 1024 - 82 = 942 in the
// minimised row. A saved top never matters.
TEST_F(DrawerTest, OpensAtItsSavedLeftKeptOnTheScreenOrAtItsDefaultPlace) {
    struct Row {
        const char* name;
        std::optional<QPoint> saved;
        bool minimised;
        int left; // with the screen's width w as 0 for rules that count from the right
        bool fromRight;
        int width;
    } rows[] = {
        {"no file", std::nullopt, false, -300, true, 240},
        {"no file, minimised", std::nullopt, true, -300, true, 82},
        {"left 0", QPoint(0, 40), false, 2, false, 240},
        {"left 5000", QPoint(5000, 40), false, -240, true, 240},
        {"left 5000, minimised", QPoint(5000, 40), true, -82, true, 240},
        {"left 700, any top", QPoint(700, -3000), false, 700, false, 240},
    };
    sim().setScreenSize(QSize(1024, 768));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        session().preferences.drawerOpensNarrow = r.minimised;
        // The no-file rows remove the file the saved position would be read from, so that the
        // default place is used.
        if (r.saved)
            ASSERT_TRUE(Settings::writePosition(Settings::DrawerPosition, *r.saved));
        else
            QFile::remove(resources() + QStringLiteral("/Vellora PreferencesDW"));
        // Deleting the existing window makes drawer() build a new one, so each row measures the
        // placement a fresh window takes.
        if (DrawerWindow* old = DrawerWindow::existing())
            delete old;
        DrawerWindow& w = drawer();
        EXPECT_EQ(w.Left(), r.fromRight ? 1024 + r.left : r.left);
        // Whatever top was saved, the Drawer opens collapsed: 4 pixels high, with its top 2 above
        // the bottom edge.
        EXPECT_EQ(w.Top(), 768 - 2);
        EXPECT_EQ(w.height(), 4);
        EXPECT_EQ(w.width(), r.width);
    }
}

TEST_F(DrawerTest, ClosingWritesItsPositionAndClearsItsFlag) {
    DrawerWindow& w = viewDrawer();
    EXPECT_TRUE(session().display.drawerShown());
    EXPECT_FALSE(session().display.paletteShown());
    // The drag asks for top 0, but the saved top below is sh() - 2, so only the left of 321
    // carries over.
    dragTo(QPoint(321, 0));
    w.close();
    EXPECT_FALSE(session().display.drawerShown());
    EXPECT_EQ(Settings::readPosition(Settings::DrawerPosition), QPoint(321, sh() - 2));
    // Opening again after settle builds a new window, and its left comes from the position written
    // on close.
    settle();
    EXPECT_EQ(drawer().Left(), 321) << "and opening again reads it";
}

TEST_F(DrawerTest, HiddenAndShownAgainItKeepsItsPlaceWithoutOpeningAgain) {
    DrawerWindow& w = viewDrawer();
    dragTo(QPoint(444, 0));
    // Hiding the displays keeps the same window object, so show brings it back at the dragged
    // place without reading the saved position.
    displays().hide();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(session().display.drawerShown());
    displays().show();
    EXPECT_EQ(&drawer(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(444, sh() - 2, 240, 4));
    EXPECT_TRUE(session().display.drawerShown());
    EXPECT_FALSE(session().display.paletteShown());
}

TEST_F(DrawerTest, EachFunctionButtonTriggersItsCommand) {
    DrawerWindow& w = viewDrawer();
    const Commands& commands = session().commands;
    // PageSetup, the printer icon and Full Display have no entry here; they are tested separately
    // below.
    const std::pair<QPushButton*, QAction*> rows[] = {
        {w.DWPrintOneNoStampPushButton, commands.noStamp},
        {w.DwPrintOneWStampPushButton, commands.dateStamp},
        {w.QWPrintOneWDateNotePushButton, commands.dateNote},
        {w.ClipboardToPrintBoardDrawerWindowPushButton, commands.saveToPrintBoard},
        {w.PrintClipboardDrawerWindowPushButton, commands.printClipboard},
        {w.ClearClipboardDrawerButton, commands.clearClipboard},
        {w.DWOpenPrintBoardPushbutton, commands.openPrintBoard},
        {w.DWPreferencesPushbutton, commands.preferences},
        {w.DWHelpPushbutton, commands.help},
    };
    // Before each click, mousepad's window is remembered while featherpad is in front. A first
    // recorded Front event naming mousepad therefore shows that the activation went back to the
    // remembered application, and only No Stamp does this.
    sim().addApp(QStringLiteral("featherpad"));
    for (const auto& [ours, theirs] : rows) {
        SCOPED_TRACE(ours->objectName().toStdString());
        session().userWindow.remember(sim().windowOf(QStringLiteral("mousepad")));
        sim().setFront(QStringLiteral("featherpad"));
        sim().clearRecord();
        QSignalSpy triggered(theirs, &QAction::triggered);
        ours->click();
        EXPECT_EQ(triggered.count(), 1);
        // No Stamp first gives the activation back to the application the selection is in.
        const auto& events = sim().events();
        const bool userFirst = !events.empty() && events[0].kind == SimDesktop::EventKind::Front &&
                               events[0].text == QStringLiteral("mousepad");
        EXPECT_EQ(userFirst, ours == w.DWPrintOneNoStampPushButton);
        // Closing any Preferences window that was opened keeps the Preferences button's window
        // from carrying over into the next row.
        settle();
        if (QWidget* prefs = WindowRegistry::openWindow(QStringLiteral("PreferencesWindow")))
            prefs->close();
    }
}

TEST_F(DrawerTest, ClearEmptiesTheClipboardAndPageSetupAsksForTheSetup) {
    DrawerWindow& w = viewDrawer();
    Clipboard::setText(QStringLiteral("the user's"));
    w.ClearClipboardDrawerButton->click();
    EXPECT_EQ(Clipboard::text(), QString());

    sim().clearRecord();
    // Page Setup records exactly two events: first it brings Vellora's creator to the front, then
    // it asks for the setup.
    w.PageSetupDrawerButton->click();
    ASSERT_EQ(sim().events().size(), 2u);
    EXPECT_EQ(sim().events()[0].kind, SimDesktop::EventKind::Front);
    EXPECT_EQ(sim().events()[0].text, kVelloraCreator);
    EXPECT_EQ(sim().events()[1].kind, SimDesktop::EventKind::PageSetup);
}

TEST_F(DrawerTest, APrinterClickSwitchesToTheDesktopPrinterAndCtrlClickOnlyPrints) {
    DrawerWindow& w = viewDrawer();
    Clipboard::setText(QStringLiteral("on the Clipboard"));
    // A click with the command key held prints the Clipboard text once, keeps the Drawer open and
    // leaves the main window hidden.
    sim().setCommandKey(true);
    w.PrinterIconButton->click();
    sim().setCommandKey(false);
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, QStringLiteral("on the Clipboard"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(main().isVisible());

    // The main window is placed past the right edge, at sw() + 40. A plain click then closes the
    // Drawer and shows the 36 by 38 Desktop Printer pulled back to sw() - 36, with its right edge
    // on the screen's edge.
    main().setLeft(sw() + 40);
    w.PrinterIconButton->click();
    EXPECT_FALSE(DrawerWindow::existing());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().size(), QSize(36, 38));
    EXPECT_EQ(main().Left(), sw() - 36);
    EXPECT_EQ(HelpTags::of(main().PrinterIconButton), FullDisplay::kTagDesktopPrinterFromDrawer);
    EXPECT_TRUE(session().display.paletteShown());
    EXPECT_TRUE(session().display.paletteChosen());
    EXPECT_FALSE(session().display.drawerChosen());
    EXPECT_FALSE(session().display.drawerShown());
    EXPECT_EQ(session().display.lastShown(), DisplayState::Display::Palette);
}

TEST_F(DrawerTest, FullDisplayBringsBackTheMainWindowAsItWasOrWhole) {
    struct Row {
        const char* name;
        bool desktopPrinter;
        int height;
        QSize expected;
    } rows[] = {
        {"windowshaded Full Display", false, 182, QSize(176, 182)},
        {"Desktop Printer", true, 374, QSize(176, 374)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The Desktop Printer row first clicks the main window's own printer button. In both rows
        // Full Display brings the main window back 176 wide at the height it was given, 182 or
        // 374.
        main().setSize(176, r.height);
        if (r.desktopPrinter)
            main().PrinterIconButton->click();
        DrawerWindow& w = viewDrawer();
        ASSERT_FALSE(main().isVisible());
        w.BevelButton1->click();
        EXPECT_FALSE(DrawerWindow::existing());
        EXPECT_TRUE(main().isVisible());
        EXPECT_EQ(main().size(), r.expected);
        EXPECT_FALSE(session().display.drawerChosen());
        EXPECT_EQ(session().display.lastShown(), DisplayState::Display::Palette);
        settle();
    }
}

TEST_F(DrawerTest, AClickOnTheBackgroundBringsVelloraForward) {
    DrawerWindow& w = viewDrawer();
    // The point (2, 1) lies outside TabPanel1, which starts at (5, 2), so the click lands on the
    // background and not on a control.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, 1));
    EXPECT_EQ(sim().frontCreator(), kVelloraCreator);
}

TEST_F(DrawerTest, DraggedByItsBackgroundItMovesOnlySidewaysAndStaysOnTheScreen) {
    // A left of -1 marks the row whose expected left is sw() minus the Drawer's width, worked out
    // once the width is known.
    constexpr int kRightEdge = -1; // the screen's width less the Drawer's
    struct Row {
        const char* name;
        int by;
        int left;
    } rows[] = {
        {"a little to the left", -100, 500},
        {"past the left edge", -5000, 2},
        {"past the right edge", 5000, kRightEdge},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DrawerWindow& w = viewDrawer();
        // Starting at left 600 gives, for example, 600 - 100 = 500 for the first row. The far
        // drags show the clamps at 2 on the left and at sw() - width on the right.
        w.setGeometry(600, w.Top(), w.width(), w.height());
        const int top = w.Top();
        const QPoint from(w.Left() + 20, sh() - 1);
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            // The local position is taken against the current geometry on every send, because the
            // window moves between sends.
            QMouseEvent e(type, QPointF(global - w.geometry().topLeft()), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Up as well as sideways: the top is the slide's alone.
        send(QEvent::MouseMove, from + QPoint(r.by / 2, -40), Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(r.by, -80), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(r.by, -80), Qt::NoButton);
        const int expected = r.left == kRightEdge ? sw() - w.width() : r.left;
        EXPECT_EQ(w.Left(), expected);
        EXPECT_EQ(w.Top(), top);
        // Released, the pointer moves the Drawer no more.
        send(QEvent::MouseMove, from + QPoint(r.by + 30, -80), Qt::NoButton);
        EXPECT_EQ(w.Left(), expected);
        // The Drawer is closed and deleted so the next row's viewDrawer starts again from a new
        // window.
        w.close();
        closedWindowsGo();
    }
}

TEST_F(DrawerTest, WhereTheWindowManagerKeepsWindowsOnTheScreenTheDrawerIsADock) {
    // The window type is what such a manager reads to leave the Drawer below the edge.
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps);
        sim().setKeepsWindowsOnScreen(keeps);
        // Each row sets the window manager's behaviour before viewDrawer builds a new window, then
        // reads the type property from that window's handle.
        DrawerWindow& w = viewDrawer();
        ASSERT_TRUE(w.windowHandle());
        EXPECT_EQ(w.windowHandle()->property("_q_xcb_wm_window_type").toInt(), keeps ? 0x4 : 0x20);
        w.close();
        closedWindowsGo();
    }
}

// Windows closed during the drop fixture's setup are deleted before the Drawer is shown, so the
// Drawer the drops reach is the one shown here.
class DrawerDrops : public DropTest {
protected:
    void SetUp() override {
        DropTest::SetUp();
        closedWindowsGo();
        displays().viewDrawer();
    }
};

// Each row puts "earlier" on the PrintBoard, sets the drop action to No Stamp and opens the
// Preferences window. Either way the drop closes the Preferences window. Without Alt the dropped
// text is printed alone and the board is unchanged; with Alt nothing prints and "dropped" plus two
// carriage returns is appended to the board. The Clipboard formats match those recorded before.
TEST_F(DrawerDrops, ADropPrintsAndWithAltGoesToThePrintBoardClosingThePreferencesEitherWay) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt held" : "no key");
        closedWindowsGo();
        sim().clearRecord();
        saveBoard(QStringLiteral("earlier"));
        session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
        main().PreferencesPushButton->click();
        ASSERT_TRUE(windowShowing(PreferencesWindow::existing()));
        sim().setOptionKey(alt);
        std::unique_ptr<QMimeData> data(text(QStringLiteral("dropped")));
        drop(&DrawerWindow::instance(), *data);
        sim().setOptionKey(false);
        EXPECT_FALSE(PreferencesWindow::existing());
        EXPECT_FALSE(windowShowing(PreferencesWindow::existing()));
        if (alt) {
            EXPECT_TRUE(sim().prints().empty());
            EXPECT_EQ(boardText(), QStringLiteral("earlier") + QStringLiteral("dropped\r\r"));
        } else {
            expectPrintedAlone(QStringLiteral("dropped"));
            EXPECT_EQ(boardText(), QStringLiteral("earlier"));
        }
        EXPECT_EQ(clipboardFormats(), before);
    }
}

// A drag entering the collapsed strip is accepted and starts the slide. The 57 steps of 3 ms take
// 171 ms, so after 200 ms the Drawer stands fully open at sh() - 115.
TEST_F(DrawerDrops, ADragComingOntoTheStripOpensTheDrawer) {
    DrawerWindow& w = DrawerWindow::instance();
    std::unique_ptr<QMimeData> data(text(QStringLiteral("dragged")));
    QDragEnterEvent enter(QPoint(4, 1), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    clock.advance(200);
    EXPECT_EQ(w.Top(), sim().screenSize().height() - 115);
}

} // namespace

/*
 * Tests what happens at start and at quit. The display preference file picks the palette, the
 * iconified Desktop Printer or the drawer, along with its flags and Preferences boxes.
 * StartupDisplay::placement keeps a saved place on the screen. Other preference files are read at
 * start, and the first start writes two files a second later. Quitting writes the position but
 * waits while PrintBoard text is unsaved. restart destroys every registered window before starting
 * again, and the file helpers go through Files so paths resolve in the test's folder.
 */
#include "VelloraTest.h"

#include "app/Startup.h"
#include "app/StartupDisplay.h"
#include "core/SingletonWindow.h"
#include "display/DrawerWindow.h"
#include "platform/Files.h"
#include "preferences/PreferencesWindow.h"
#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardWindow.h"
#include "settings/Settings.h"

#include <QFile>
#include <QTest>

namespace {

// A second start of the application in the same folder, after the test has left its files.
class StartupDisplayTest : public VelloraTest {
protected:
    void restart() {
        // Windows are destroyed first, so the restart builds them from the files and not from what
        // the last round left.
        WindowRegistry::destroyAll();
        restartVellora();
    }
    void writeFile(const QString& file, const QByteArray& bytes) {
        ASSERT_TRUE(Files::writeAll(file, bytes));
    }
    QByteArray fileBytes(const QString& file) {
        QFile f(Files::resolve(file));
        // "<missing>" marks an absent or unreadable file, so a comparison with expected contents
        // fails plainly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Each value of the display preference, as the user's file may spell it, starts its display
// with its flags and its box checked in the hidden Preferences window.
TEST_F(StartupDisplayTest, EachDisplayPreferenceStartsItsDisplayWithItsFlags) {
    // None expects all three Preferences boxes unchecked; each other value expects only its own
    // box checked.
    enum Box { None, DesktopPrinterBox, DrawerBox, FullDisplayBox };
    struct Row {
        const char* file; // nullptr: no file
        bool mainVisible;
        QSize mainSize;
        const char* title;
        bool drawerVisible;
        bool velloraVisible, displayVellora, displayDrawer, drawerFlag;
        const char* lastVisible;
        Box checked;
    } rows[] = {
        {"IconifyTrue\n",
         true,
         {36, 38},
         "",
         false,
         true,
         true,
         false,
         false,
         "MainPalette",
         DesktopPrinterBox},
        {"iconifytrue\n",
         true,
         {36, 38},
         "",
         false,
         true,
         true,
         false,
         false,
         "MainPalette",
         DesktopPrinterBox},
        {"DrawerWindowTrue\n",
         false,
         {176, 374},
         "Vellora",
         true,
         false,
         false,
         true,
         true,
         "DrawerWindow",
         DrawerBox},
        {"MainDisplayTrue\n",
         true,
         {176, 374},
         "Vellora",
         false,
         true,
         true,
         false,
         false,
         "MainPalette",
         FullDisplayBox},
        // No value: the Full Display, no box checked; the palette shows, so the flags say so.
        {nullptr,
         true,
         {176, 374},
         "Vellora",
         false,
         true,
         true,
         false,
         false,
         "MainPalette",
         None},
        {"IconifyTrue \n",
         true,
         {176, 374},
         "Vellora",
         false,
         true,
         true,
         false,
         false,
         "MainPalette",
         None},
    };
    // "iconifytrue" matches like "IconifyTrue". A space before the line end makes the value
    // unknown, which falls back to the Full Display with no box checked.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file ? r.file : "no file");
        // The file is removed each round, so a row with no file never reads the previous row's
        // value.
        QFile::remove(Files::resolve(Settings::DisplayPreference));
        if (r.file)
            writeFile(Settings::DisplayPreference, r.file);
        restart();
        MainPalette& w = main();
        EXPECT_EQ(w.isVisible(), r.mainVisible);
        EXPECT_EQ(w.size(), r.mainSize);
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(r.title));
        DrawerWindow* drawer = DrawerWindow::existing();
        EXPECT_EQ(drawer && drawer->isVisible(), r.drawerVisible);
        if (r.drawerVisible) {
            EXPECT_EQ(drawer->height(), 4);
        }
        EXPECT_EQ(session().display.paletteShown(), r.velloraVisible);
        EXPECT_EQ(session().display.paletteChosen(), r.displayVellora);
        EXPECT_EQ(session().display.drawerChosen(), r.displayDrawer);
        EXPECT_EQ(session().display.drawerShown(), r.drawerFlag);
        // lastShown is Palette for rows whose last visible window is MainPalette, and Drawer
        // otherwise.
        EXPECT_EQ(session().display.lastShown(),
                  QLatin1String(r.lastVisible) == QLatin1String("MainPalette")
                      ? DisplayState::Display::Palette
                      : DisplayState::Display::Drawer);
        PreferencesWindow& prefs = PreferencesWindow::instance();
        // The Preferences window is made to hold the boxes, yet it stays hidden.
        EXPECT_FALSE(prefs.isVisible());
        EXPECT_EQ(prefs.DefaultViewPrefCheckbox->isChecked(), r.checked == DesktopPrinterBox);
        EXPECT_EQ(prefs.DrawerWindowDefaultViewCheckBox->isChecked(), r.checked == DrawerBox);
        EXPECT_EQ(prefs.MainWindowDefaultViewCheckBox->isChecked(), r.checked == FullDisplayBox);
    }
}

// Any four bytes are a saved place; the palette starts wholly on the screen, with room for its
// title bar above it.
TEST(StartupPlacement, TheWholePaletteIsKeptOnTheScreen) {
    // The rows keep x between 2 and sw - 180 (sw - 38 for the printer), and y between kTitleRoom
    // and height - 374 (height - 38). So y 427 on an 800-high screen becomes 426, and on a
    // 300-high screen the top limit wins.
    const int sw = 1280;
    const int top = StartupDisplay::kTitleRoom;
    struct Row {
        const char* name;
        std::optional<QPoint> saved;
        int screenHeight;
        bool desktopPrinter;
        QPoint expected;
    } rows[] = {
        {"left 1", QPoint(1, 100), 800, false, {2, 100}},
        {"left far off to the left", QPoint(-500, 100), 800, false, {2, 100}},
        {"width - 179", QPoint(sw - 179, 100), 800, false, {sw - 180, 100}},
        {"width - 180 stays", QPoint(sw - 180, 100), 800, false, {sw - 180, 100}},
        {"above the screen", QPoint(300, -900), 800, false, {300, top}},
        {"at the very top", QPoint(300, 0), 800, false, {300, top}},
        {"just below the title room stays", QPoint(300, top), 800, false, {300, top}},
        {"the bottom edge 1 below the screen", QPoint(300, 427), 800, false, {300, 426}},
        {"the bottom edge on the screen's stays", QPoint(300, 426), 800, false, {300, 426}},
        {"0x8000 0x8000", QPoint(-32768, -32768), 800, false, {2, top}},
        {"0x7fff 0x7fff", QPoint(32767, 32767), 800, false, {sw - 180, 426}},
        {"a screen lower than the palette", QPoint(300, 200), 300, false, {300, top}},
        {"printer, left 1", QPoint(1, 100), 800, true, {2, 100}},
        {"printer, width - 30", QPoint(sw - 30, 100), 800, true, {sw - 38, 100}},
        {"printer, width - 36 stays", QPoint(sw - 36, 100), 800, true, {sw - 36, 100}},
        {"printer, above the screen", QPoint(100, -38), 800, true, {100, top}},
        {"printer, below the screen", QPoint(100, 790), 800, true, {100, 762}},
        {"printer, 0x8000 0x8000", QPoint(-32768, -32768), 800, true, {2, top}},
        {"no file, 800 high", std::nullopt, 800, false, {sw - 300, 200}},
        {"no file, 801 high", std::nullopt, 801, false, {sw - 300, 200}},
        {"no file, printer", std::nullopt, 800, true, {sw - 300, 200}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A missing saved place always gives sw - 300, 200, whatever the height or display.
        EXPECT_EQ(StartupDisplay::placement(r.saved, QSize(sw, r.screenHeight), r.desktopPrinter),
                  r.expected);
    }
}

TEST_F(StartupDisplayTest, TheSavedPlaceIsReadAtStart) {
    sim().setScreenSize(QSize(1024, 768));
    // On a 1024-wide screen, x 1020 leaves no room for the 36-wide printer, so it is pulled back
    // to 1024 - 38 = 986. y 40 is kept.
    ASSERT_TRUE(Settings::writePosition(Settings::MainWindowPosition, QPoint(1020, 40)));
    writeFile(Settings::DisplayPreference, "IconifyTrue\n");
    restart();
    EXPECT_EQ(main().geometry(), QRect(1024 - 38, 40, 36, 38));

    QFile::remove(Files::resolve(Settings::MainWindowPosition));
    QFile::remove(Files::resolve(Settings::DisplayPreference));
    restart();
    // With neither file, the full palette starts 300 from the right edge.
    EXPECT_EQ(main().geometry(), QRect(1024 - 300, 184, 176, 374));
}

TEST_F(StartupDisplayTest, TheShortcutAndDrawerPreferencesAreRead) {
    writeFile(Settings::Shortcuts, "KsEnabledTrue\n");
    writeFile(Settings::MinimizedDrawer, "DWMinimizeTrue\n");
    // The hotkey file has no line end and is read as "P" as it stands.
    writeFile(Settings::PrintingHotkey, "P");
    writeFile(Settings::DisplayPreference, "DrawerWindowTrue\n");
    restart();
    EXPECT_TRUE(session().preferences.shortcutsEnabled);
    EXPECT_TRUE(session().preferences.drawerOpensNarrow);
    EXPECT_EQ(session().preferences.printShortcut, QStringLiteral("P"));
    PreferencesWindow& prefs = PreferencesWindow::instance();
    EXPECT_TRUE(prefs.KeyboardShortcutPrefCheckbox->isChecked());
    EXPECT_TRUE(prefs.MinDrawerWindowCheckBox->isChecked());
    // With drawerOpensNarrow set, the drawer opens 82 wide.
    EXPECT_EQ(DrawerWindow::instance().width(), 82);
}

// At the first start only the files of the two on/off preferences appear, a second later.
TEST_F(StartupDisplayTest, TheFirstStartWritesItsFilesOneSecondLater) {
    // At 999 ms nothing is written yet. One more millisecond writes both on/off files with False
    // values. The display preference file still stays absent, and no Preferences window is made.
    clock.advance(999);
    EXPECT_EQ(fileBytes(Settings::Shortcuts), "<missing>");
    EXPECT_EQ(fileBytes(Settings::MinimizedDrawer), "<missing>");
    clock.advance(1);
    EXPECT_EQ(fileBytes(Settings::Shortcuts), "KsEnabledFalse\n");
    EXPECT_EQ(fileBytes(Settings::MinimizedDrawer), "DWMinimizeFalse\n");
    EXPECT_EQ(fileBytes(Settings::DisplayPreference), "<missing>");
    EXPECT_FALSE(PreferencesWindow::existing());
}

// The window manager's close button ends Vellora the way Quit does.
TEST_F(StartupDisplayTest, ClosingThePaletteQuitsWithThePositionWritten) {
    main().setGeometry(321, 123, 176, 374);
    PrintBoardWindow::instance().show();
    // close returns true, so the close is accepted. The position is written and the other windows
    // close too.
    EXPECT_TRUE(main().close());
    EXPECT_EQ(Settings::readPosition(Settings::MainWindowPosition), QPoint(321, 123));
    EXPECT_FALSE(PrintBoardWindow::existing()) << "the other windows close too";
    EXPECT_FALSE(PreferencesWindow::existing());
    EXPECT_FALSE(session().display.paletteShown());
}

// Unsaved changes are judged by the content: an edit that is taken back is no change.
TEST_F(StartupDisplayTest, QuittingWaitsForUnsavedPrintBoardChangesOnly) {
    PrintBoardWindow& board = PrintBoardWindow::instance();
    board.show();
    BoardEditor& field = *board.BoardEditorField;
    // One inserted character makes the board differ from its saved content. The first quit
    // therefore shows kUnsavedAtQuit and leaves both windows open.
    field.insertPlainText(QStringLiteral("x"));
    MainPalette::quitApplication();
    EXPECT_EQ(sim().messages(), QStringList{PrintBoardWindow::kUnsavedAtQuit});
    EXPECT_TRUE(MainPalette::existing());
    EXPECT_TRUE(PrintBoardWindow::existing());

    // Deleting the character brings back the saved content. The second quit adds no message, ends
    // the application and writes the position.
    field.textCursor().deletePreviousChar();
    MainPalette::quitApplication();
    EXPECT_EQ(sim().messages().size(), 1);
    EXPECT_FALSE(MainPalette::existing());
    EXPECT_FALSE(PrintBoardWindow::existing());
    EXPECT_TRUE(Settings::readPosition(Settings::MainWindowPosition).has_value());
}

} // namespace

/*
 * Drives the three global shortcuts through a simulated desktop and checks what each press leaves
 * behind: prints, messages, beeps, window visibility, settings files and the Clipboard. Every
 * fixture run starts with p for print, h for display and s for save, with the shortcuts enabled.
 * It then clears the simulator's record, so only events the test causes are counted. A test
 * presses a shortcut, lets queued work run with settle(), and then reads the simulator's recorded
 * events, prints and messages. The display-toggle table test checks the pure decision function
 * alone, without a run.
 */
#include "ShortcutSupport.h"

#include "display/Displays.h"
#include "display/DrawerWindow.h"
#include "hotkeys/ShortcutReleases.h"
#include "platform/Clipboard.h"
#include "preferences/PreferencesWindow.h"
#include "printjob/AddNoteWindow.h"
#include "printjob/Messages.h"

#include <QTest>

namespace {

// Only a stamped print carries this line, so its presence in the printed text tells whether the
// stamp preference was followed.
const QString kStampLine = QStringLiteral("----Selection----");

class ShortcutReleasesTest : public ShortcutTest {
protected:
    void SetUp() override {
        ShortcutTest::SetUp();
        // startWith restarts the run, so the start-up step registers these three letters before
        // any test presses them.
        startWith("p", "h", "s", true);
        // Start-up records events of its own; clearing them here means each expectation covers
        // only the test's own presses.
        sim().clearRecord();
    }
};

TEST_F(ShortcutReleasesTest, WithTheShortcutsOffEachOneTellsHowToSwitchThemOnAndDoesNothingElse) {
    // The preference is switched off after start-up, so the combinations stay registered and the
    // press still reaches the handler, which must then refuse it.
    session().preferences.shortcutsEnabled = false;
    // A Clipboard and a selection are both ready, so a print or save would have something to use
    // if the handler went on.
    Clipboard::setText(QStringLiteral("on the Clipboard"));
    editorSelects(QStringLiteral("selected"));
    for (char letter : {'p', 'h', 's'}) {
        SCOPED_TRACE(letter);
        sim().clearRecord();
        pressShortcut(letter);
        settle();
        // The exact sequence expected: the application itself comes to the front, beeps, then
        // shows the shortcuts-off message in desktop wording. Only the message's text is compared;
        // the other events are compared by kind alone.
        const std::vector<SimDesktop::Event> expected = {
            {SimDesktop::EventKind::Front, QStringLiteral("VlRa")},
            {SimDesktop::EventKind::Beep, QString()},
            {SimDesktop::EventKind::Message, shown(ShortcutReleases::kShortcutsOff)}};
        ASSERT_EQ(sim().events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sim().events()[i].kind, expected[i].kind) << i;
            if (expected[i].kind == SimDesktop::EventKind::Message) {
                EXPECT_EQ(sim().events()[i].text, expected[i].text);
            }
        }
        EXPECT_TRUE(main().isVisible());
        // The print board file still being absent shows that the save shortcut saved nothing.
        EXPECT_FALSE(Files::exists(Settings::PrintBoard));
    }
    EXPECT_TRUE(sim().prints().empty());
}

TEST_F(ShortcutReleasesTest, ThePrintShortcutPrintsAsTheDragAndDropPreferenceSays) {
    // Each drag-and-drop preference maps to one outcome: a print without the stamp, a print with
    // the stamp line, or no print and the add-note window instead.
    const struct {
        const char* preference;
        bool prints;
        bool stamped;
        bool noteWindow;
    } cases[] = {{"No Stamp", true, false, false},
                 {"With Stamp", true, true, false},
                 {"With Note", false, false, true}};
    int selection = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference);
        sim().clearRecord();
        session().preferences.dropAction = dropActionNamed(QString::fromLatin1(c.preference));
        // A new selection each time, or the job would be told it repeats the last one.
        const QString text = QStringLiteral("selection %1").arg(++selection);
        editorSelects(text);
        pressShortcut('p');
        settle();
        // ASSERT stops the case on a wrong count, so the first print is read below only when one
        // exists.
        ASSERT_EQ(sim().prints().size(), c.prints ? 1u : 0u);
        if (c.prints) {
            EXPECT_TRUE(sim().prints()[0].text.contains(text));
            EXPECT_EQ(sim().prints()[0].text.contains(kStampLine), c.stamped)
                << sim().prints()[0].text.toStdString();
        }
        EXPECT_EQ(AddNoteWindow::existing() != nullptr, c.noteWindow);
        // The note window is closed so the next case starts without one; otherwise existing()
        // would still report it.
        if (AddNoteWindow* note = AddNoteWindow::existing()) {
            EXPECT_TRUE(note->isVisible());
            note->close();
        }
    }
}

// A stamp chosen in the open preferences window must reach the file and the print: the print
// shortcut closes the window first, and closing it writes the setting.
TEST_F(ShortcutReleasesTest, ThePrintShortcutClosesThePreferencesWindowFirstKeepingItsSettings) {
    main().PreferencesPushButton->click();
    PreferencesWindow& prefs = PreferencesWindow::instance();
    ASSERT_TRUE(prefs.isVisible());
    prefs.DragNDropPrefWithStampCheckBox->click();
    editorSelects(QStringLiteral("selected text"));

    pressShortcut('p');
    // These checks run before settle(), so the window is already gone and the setting already on
    // disk when the press returns.
    EXPECT_EQ(PreferencesWindow::existing(), nullptr);
    EXPECT_FALSE(windowShowing(PreferencesWindow::existing()));
    EXPECT_EQ(file(Settings::DragAndDrop), QByteArray("With Stamp\n"));
    // Only now does the queued print job run, after the new preference was written.
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.contains(kStampLine))
        << "printed with the stamp the preference just chose";
}

// Once a print has given the Clipboard back it may still be telling the user something; a job
// started meanwhile would copy from Vellora's own message and stack a second one on it. While
// Vellora waits for the user, as while it waits for the desktop, a shortcut only beeps, the way
// a click is kept away then.
TEST_F(ShortcutReleasesTest, AShortcutWhileAMessageWaitsOnlyBeeps) {
    // Each letter is pressed while a message is up, then p is pressed once more with nothing
    // selected. The result is two beeps and a single NothingSelected message, so the blocked press
    // added nothing but a beep.
    for (char letter : {'p', 's', 'h'}) {
        SCOPED_TRACE(letter);
        sim().clearRecord();
        Clipboard::setText(QStringLiteral("the user's own"));
        // With an empty selection, the later p press ends in NothingSelected instead of a print.
        editorSelects(QString());
        sim().whileShowingMessage([this, letter] { pressShortcut(letter); });
        pressShortcut('p');
        settle();
        EXPECT_EQ(sim().messages(), QStringList{shown(Messages::NothingSelected)});
        EXPECT_EQ(sim().beeps(), 2);
        EXPECT_TRUE(sim().prints().empty());
        EXPECT_FALSE(Files::exists(Settings::PrintBoard));
        // The user's text is still on the Clipboard: neither press left the application's own text
        // there.
        EXPECT_EQ(Clipboard::text(), QStringLiteral("the user's own"));
    }
}

// Save copies the Clipboard's text into the print board file and leaves the Clipboard as it was.
TEST_F(ShortcutReleasesTest, TheSaveShortcutSavesTheClipboardToThePrintBoard) {
    Clipboard::setText(QStringLiteral("worth keeping"));
    pressShortcut('s');
    settle();
    EXPECT_TRUE(file(Settings::PrintBoard).contains("worth keeping"));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("worth keeping"));
}

// toggleStep looks at the current visibility first: a visible palette is hidden, even with the
// drawer also visible, and otherwise a visible drawer is hidden. Only when both are hidden does
// the display shown last choose what to show, and None shows nothing.
TEST(DisplayToggleTest, TheWindowsOwnVisibilityComesFirstThenTheDisplayShownLast) {
    using Step = Displays::ToggleStep;
    using Shown = DisplayState::Display;
    const struct {
        bool palette;
        bool drawer;
        Shown last;
        Step step;
    } rows[] = {
        {true, false, Shown::Drawer, Step::HidePalette},
        {true, true, Shown::Drawer, Step::HidePalette},
        {false, true, Shown::Palette, Step::HideDrawer},
        {false, false, Shown::Palette, Step::ShowPalette},
        {false, false, Shown::Drawer, Step::ShowDrawer},
        {false, false, Shown::None, Step::Nothing},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Displays::toggleStep(r.palette, r.drawer, r.last), r.step)
            << r.palette << r.drawer << int(r.last);
    }
}

TEST_F(ShortcutReleasesTest, TheDisplayShortcutHidesAndShowsTheDisplays) {
    const struct {
        const char* name;
        bool mainBefore;
        bool drawerBefore;
        DisplayState::Display last;
        bool mainAfter;
        bool drawerAfter;
        bool paletteShown; // the display state afterwards
        bool drawerShown;
    } rows[] = {
        {"main shown", true, false, DisplayState::Display::Palette, false, false, false, false},
        {"drawer shown", false, true, DisplayState::Display::Drawer, false, false, false, false},
        {"both hidden, main last", false, false, DisplayState::Display::Palette, true, false, true,
         false},
        {"both hidden, drawer last", false, false, DisplayState::Display::Drawer, false, true,
         false, true},
        {"both hidden, nothing last", false, false, DisplayState::Display::None, false, false,
         false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        main().setVisible(r.mainBefore);
        DrawerWindow::instance().setVisible(r.drawerBefore);
        // The display state is set to match the visibility, so each row checks that the state
        // follows what the shortcut hides or shows.
        session().display.setLastShown(r.last);
        session().display.setPaletteShown(r.mainBefore);
        session().display.setDrawerShown(r.drawerBefore);

        pressShortcut('h');

        EXPECT_EQ(main().isVisible(), r.mainAfter);
        EXPECT_EQ(DrawerWindow::instance().isVisible(), r.drawerAfter);
        EXPECT_EQ(session().display.paletteShown(), r.paletteShown);
        EXPECT_EQ(session().display.drawerShown(), r.drawerShown);
        // The toggle only reads lastShown; hiding or showing never rewrites it.
        EXPECT_EQ(session().display.lastShown(), r.last) << "left alone";
    }
    EXPECT_TRUE(sim().messages().isEmpty());
}

// A run started without a display preference has no display shown last: the shortcut that
// hid a display must still be able to bring it back.
TEST_F(ShortcutReleasesTest, WithoutADisplayShownLastTheShortcutBringsBackWhatItHid) {
    // Unlike the table row with nothing shown last, the hide here comes from the shortcut itself,
    // and the second press must undo exactly that hide.
    for (const bool drawer : {false, true}) {
        SCOPED_TRACE(drawer ? "drawer" : "main window");
        session().display.setLastShown(DisplayState::Display::None);
        main().setVisible(!drawer);
        DrawerWindow::instance().setVisible(drawer);
        pressShortcut('h');
        EXPECT_FALSE(main().isVisible());
        EXPECT_FALSE(DrawerWindow::instance().isVisible());
        pressShortcut('h');
        EXPECT_EQ(main().isVisible(), !drawer);
        EXPECT_EQ(DrawerWindow::instance().isVisible(), drawer);
    }
}

// The printer button changes the main window's size; after a hide and a show, that size must come
// back unchanged.
TEST_F(ShortcutReleasesTest, PressedTwiceTheDisplayShortcutGivesBackTheDesktopPrinterAsItWas) {
    main().PrinterIconButton->click();
    const QSize printer = main().size();
    // Guards that the click really changed the size; otherwise the final equality would pass
    // without proving anything.
    ASSERT_NE(printer, QSize(176, 374));
    pressShortcut('h');
    EXPECT_FALSE(main().isVisible());
    pressShortcut('h');
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().size(), printer);
}

} // namespace

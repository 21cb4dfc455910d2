/*
 * Drives the Preferences window through its check boxes and the settings files behind them. The
 * fixture opens the window from the main window's button and reads and writes files by name
 * through Files::resolve. Tests that seed a file put it, destroy every window and restart Vellora
 * so the start-up read sees it. Closing the window writes the files, and a fresh start writes some
 * of them about a second later on the fixture's clock.
 */
#include "VelloraTest.h"

#include "display/DrawerWindow.h"
#include "platform/Files.h"
#include "preferences/PreferencesWindow.h"
#include "settings/Settings.h"

#include <QFile>
#include <QTest>

namespace {

// The texts the message recorder must hold after the checked box of the display or drag-and-drop
// group is clicked again.
const QString kDisplayRefusal = QStringLiteral(
    "To disable this preference item, you must select one of the other display preference items.");
const QString kDropRefusal = QStringLiteral(
    "To disable this preference item, you must select one of the other drag-and-drop preference "
    "items.");

class PreferencesTest : public VelloraTest {
protected:
    PreferencesWindow& open() {
        main().PreferencesPushButton->click();
        return PreferencesWindow::instance();
    }
    void click(QCheckBox* box) {
        // Presses 8 pixels in from the left edge at half the box's height, a point at the start of
        // the box whatever its caption.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QByteArray file(const QString& name) {
        QFile f(Files::resolve(name));
        // A file that cannot be opened reads as the marker "<missing>", so a test can tell an
        // absent file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(Files::resolve(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(PreferencesTest, ExclusiveGroupsWorkLikeRadioButtonsAndRefuseUncheckingTheCheckedBox) {
    PreferencesWindow& w = open();
    struct Group {
        QList<PreferenceBox*> boxes;
        QString refusal;
        QStringList prefs; // what each box sets at once, empty for the display group
    } groups[] = {
        {{w.MainWindowDefaultViewCheckBox, w.DefaultViewPrefCheckbox,
          w.DrawerWindowDefaultViewCheckBox},
         kDisplayRefusal,
         {}},
        // "No Stamp", the default, is checked already: it comes last.
        {{w.DragNDropPrefWithStampCheckBox, w.DragNDropPrefWStampAndNoteStampCheckBox,
          w.DragNDropPrefNoStampCheckBox},
         kDropRefusal,
         {QStringLiteral("With Stamp"), QStringLiteral("With Note"), QStringLiteral("No Stamp")}},
    };
    for (const Group& g : groups) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(g.boxes[i]->objectName().toStdString());
            // Clearing the record each turn is what lets the beep count below be exactly 1 for
            // this box.
            sim().clearRecord();
            click(g.boxes[i]); // an unchecked box: checked, the others unchecked
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(g.boxes[j]->isChecked(), i == j);
            if (!g.prefs.isEmpty()) {
                EXPECT_EQ(session().preferences.dropAction, dropActionNamed(g.prefs[i]))
                    << "takes effect at once";
            }
            EXPECT_TRUE(sim().messages().isEmpty());
            click(g.boxes[i]); // the checked box: refused
            EXPECT_TRUE(g.boxes[i]->isChecked());
            EXPECT_EQ(sim().messages(), QStringList{g.refusal});
            EXPECT_EQ(sim().beeps(), 1);
        }
    }
}

TEST_F(PreferencesTest, IndependentBoxesFlipTheirFlagOncePerClickAndTheDrawerFollowsAtOnce) {
    PreferencesWindow& w = open();
    DrawerWindow& drawer = DrawerWindow::instance();
    // Each click flips the flag, so three clicks give true, false, true; the drawer narrows to 82
    // pixels and widens back to 240 without being reopened.
    for (bool expected : {true, false, true}) {
        click(w.KeyboardShortcutPrefCheckbox);
        EXPECT_EQ(session().preferences.shortcutsEnabled, expected);
        EXPECT_EQ(w.KeyboardShortcutPrefCheckbox->isChecked(), expected);
        click(w.MinDrawerWindowCheckBox);
        EXPECT_EQ(session().preferences.drawerOpensNarrow, expected);
        EXPECT_EQ(drawer.width(), expected ? 82 : 240);
    }
}

TEST_F(PreferencesTest, TheFilesReadAtStartShowAndCloseWritesThemInOrder) {
    // The seeded keywords are in odd case, so reading ignores case; the files written back on
    // close use the canonical spelling.
    put(Settings::Shortcuts, "kSeNaBlEdTrUe\n");
    put(Settings::DisplayPreference, "DrawerWindowTrue\n");
    put(Settings::MinimizedDrawer, "DWMinimizeTrue\n");
    put(Settings::DragAndDrop, "with note\n");
    WindowRegistry::destroyAll();
    restartVellora();
    PreferencesWindow& w = open();
    EXPECT_TRUE(w.KeyboardShortcutPrefCheckbox->isChecked());
    EXPECT_TRUE(session().preferences.shortcutsEnabled);
    EXPECT_TRUE(w.DrawerWindowDefaultViewCheckBox->isChecked());
    EXPECT_FALSE(w.MainWindowDefaultViewCheckBox->isChecked());
    EXPECT_TRUE(w.MinDrawerWindowCheckBox->isChecked());
    EXPECT_TRUE(w.DragNDropPrefWStampAndNoteStampCheckBox->isChecked());
    EXPECT_EQ(session().preferences.dropAction, dropActionNamed(QStringLiteral("With Note")));
    EXPECT_TRUE(windowShowing(PreferencesWindow::existing()));

    // Two display boxes checked: the later in the order printer, Drawer, Full Display wins.
    w.DefaultViewPrefCheckbox->setChecked(true);
    // Setting both boxes in code leaves two checked at once, which clicking would not allow; close
    // must then settle on the main display alone.
    w.MainWindowDefaultViewCheckBox->setChecked(true);
    w.close();
    EXPECT_FALSE(windowShowing(PreferencesWindow::existing()));
    EXPECT_EQ(file(Settings::DisplayPreference), QByteArray("MainDisplayTrue\n"));
    EXPECT_EQ(file(Settings::DragAndDrop), QByteArray("With Note\n"));
    EXPECT_EQ(file(Settings::Shortcuts), QByteArray("KsEnabledTrue\n"));
    EXPECT_EQ(file(Settings::MinimizedDrawer), QByteArray("DWMinimizeTrue\n"));
}

TEST_F(PreferencesTest, AtTheFirstStartTheSwitchAndDropFilesAreWrittenAboutOneSecondLater) {
    // At 900 ms no file exists yet; at 1,100 ms the shortcut and drawer files hold False and the
    // drop file the default, while the display file stays missing and no Preferences window is
    // made.
    clock.advance(900);
    EXPECT_EQ(file(Settings::Shortcuts), QByteArray("<missing>"));
    clock.advance(200);
    EXPECT_FALSE(PreferencesWindow::existing());
    EXPECT_EQ(file(Settings::Shortcuts), QByteArray("KsEnabledFalse\n"));
    EXPECT_EQ(file(Settings::MinimizedDrawer), QByteArray("DWMinimizeFalse\n"));
    EXPECT_EQ(file(Settings::DisplayPreference), QByteArray("<missing>"));
    EXPECT_EQ(file(Settings::DragAndDrop), QByteArray("No Stamp\n")) << "the default";
    EXPECT_EQ(session().preferences.dropAction, dropActionNamed(QStringLiteral("No Stamp")));
}

// Drops print by the documented default whatever the file holds, and closing the Preferences
// writes a valid file in its place.
TEST_F(PreferencesTest, ABrokenDropFileMeansNoStampAndIsRewritten) {
    // An empty file, control bytes, a near miss with two spaces and an overlong file each fall
    // back to No Stamp.
    const QByteArray broken[] = {QByteArray(), QByteArray("\x01\x02garbage"),
                                 QByteArray("With  Stamp\n"), QByteArray(5000, 'x')};
    for (const QByteArray& bytes : broken) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        // Closing the previous turn's window first matters, since close writes the drop file and
        // would overwrite the broken bytes put next.
        if (PreferencesWindow* w = PreferencesWindow::existing())
            w->close();
        put(Settings::DragAndDrop, bytes);
        WindowRegistry::destroyAll();
        restartVellora();
        PreferencesWindow& w = open();
        EXPECT_EQ(session().preferences.dropAction, DropAction::NoStamp);
        EXPECT_TRUE(w.DragNDropPrefNoStampCheckBox->isChecked());
        w.close();
        EXPECT_EQ(file(Settings::DragAndDrop), QByteArray("No Stamp\n"));
    }
}

TEST_F(PreferencesTest, UnrecognisedLinesAreLeftAloneByAnExclusiveGroup) {
    // A line no box recognises leaves the printer box unchecked and is written back byte for byte,
    // trailing blank included.
    put(Settings::DisplayPreference, "IconifyTrue \n");
    WindowRegistry::destroyAll();
    restartVellora();
    PreferencesWindow& w = open();
    EXPECT_FALSE(w.DefaultViewPrefCheckbox->isChecked());
    w.close();
    EXPECT_EQ(file(Settings::DisplayPreference), QByteArray("IconifyTrue \n"));
}

TEST_F(PreferencesTest, LaysOutTheBoxesWithTheirTwoLineCaptions) {
    PreferencesWindow& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vellora Preferences"));
    // The window has a fixed size and fixed box geometries, and each caption breaks over two lines
    // with a leading blank on each.
    EXPECT_EQ(w.size(), QSize(254, 398));
    EXPECT_EQ(w.DefaultViewPrefCheckbox->geometry(), QRect(74, 66, 110, 26));
    EXPECT_EQ(w.DefaultViewPrefCheckbox->text(),
              QStringLiteral(" Desktop Printer\n is Default View"));
    EXPECT_EQ(w.SetViewKeyboardShortcutsPushButton->geometry(), QRect(37, 246, 180, 18));
    EXPECT_EQ(w.DragNDropPrefWStampAndNoteStampCheckBox->geometry(), QRect(74, 372, 116, 20));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

} // namespace

/*
 * Checks the application's shared menu: the keys bound to its items, which items are enabled in
 * each state, that each edit command acts once on the print board, that help items open pages, and
 * which windows carry the menu actions. Helpers find items by object name. shown() and
 * enabledEditItems() call update() first, because enabled states and titles are refreshed there.
 * item() reads them as they stand, which lets a test prove that a state changed at once, without
 * an update.
 */
#include "VelloraTest.h"

#include "app/AppMenus.h"
#include "app/Startup.h"
#include "core/SingletonWindow.h"
#include "display/DrawerWindow.h"
#include "display/FullDisplay.h"
#include "menus/Menu.h"
#include "platform/Clipboard.h"
#include "platform/Files.h"
#include "preferences/PreferencesWindow.h"
#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardWindow.h"
#include "printboard/SaveChangesDialog.h"
#include "settings/Settings.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

class MenuTest : public VelloraTest {
protected:
    // A single Menu from AppMenus serves every window, so items are found the same way whichever
    // window is open.
    Menu& menu() { return AppMenus::instance().menu(); }
    QAction* item(const char* name) { return menu().item(QString::fromLatin1(name)); }
    // The menus as they show: updated first.
    QAction* shown(const char* name) {
        menu().update();
        return item(name);
    }
    // instance() creates the print board window if it does not exist yet; the test gets back its
    // editor field.
    BoardEditor& openBoard() {
        PrintBoardWindow& board = PrintBoardWindow::instance();
        board.show();
        return *board.BoardEditorField;
    }
    // The items of the Edit menu that are enabled now, in menu order.
    QStringList enabledEditItems() {
        menu().update();
        QStringList names;
        // The Edit submenu is found under the popup by object name; the names collected are the
        // same object names that item() takes.
        for (QAction* a :
             menu().popup()->findChild<QMenu*>(QStringLiteral("EditMenu"))->actions()) {
            if (!a->isSeparator() && a->isEnabled())
                names << a->objectName();
        }
        return names;
    }
};

// Redo answers three combinations. FileFind has no keys, so Ctrl+F reaches EditFind alone.
TEST_F(MenuTest, TheShortcutsAreTheMenuCommandsAndRedoAnswersTheLinuxKeysToo) {
    struct Row {
        QKeySequence keys;
        const char* item;
    } rows[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "FileQuit"},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "EditUndo"},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "EditRedo"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "EditRedo"},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), "EditRedo"},
        {QKeySequence(Qt::CTRL | Qt::Key_X), "EditCut"},
        {QKeySequence(Qt::CTRL | Qt::Key_C), "EditCopy"},
        {QKeySequence(Qt::CTRL | Qt::Key_V), "EditPaste"},
        {QKeySequence(Qt::CTRL | Qt::Key_A), "EditSelectAll"},
        {QKeySequence(Qt::CTRL | Qt::Key_F), "EditFind"},
        {QKeySequence(Qt::CTRL | Qt::Key_G), "EditFindNext"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        // contains() rather than equality, so an item may carry bindings beyond the one in the
        // row.
        EXPECT_TRUE(item(r.item)->shortcuts().contains(r.keys));
    }
    EXPECT_TRUE(item("FileFind")->shortcuts().isEmpty());
}

// Every way of showing offers Hide and not Show. After Hide both swap and no window is visible,
// and Show brings back only what had been shown: the drawer or the main window.
TEST_F(MenuTest, HideAndShowAreOfferedByWhatShows) {
    struct Row {
        const char* name;
        void (Displays::*display)();
    } rows[] = {{"Full Display", &Displays::viewFullDisplay},
                {"Desktop Printer", &Displays::viewDesktopPrinter},
                {"Drawer", &Displays::viewDrawer}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        (displays().*r.display)();
        EXPECT_TRUE(shown("FileHideVellora")->isEnabled());
        // Read without update(): the update that shown() just ran also set Show's state.
        EXPECT_FALSE(item("FileShowVellora")->isEnabled());
        item("FileHideVellora")->trigger();
        EXPECT_FALSE(main().isVisible());
        // The drawer may never have been created; a null existing() counts as not visible.
        EXPECT_FALSE(DrawerWindow::existing() && DrawerWindow::existing()->isVisible());
        EXPECT_FALSE(shown("FileHideVellora")->isEnabled());
        EXPECT_TRUE(item("FileShowVellora")->isEnabled());
        item("FileShowVellora")->trigger();
        const bool drawer = r.display == &Displays::viewDrawer;
        EXPECT_EQ(main().isVisible(), !drawer);
        EXPECT_EQ(DrawerWindow::instance().isVisible(), drawer);
        EXPECT_TRUE(shown("FileHideVellora")->isEnabled());
    }
}

// Edit items follow the board. With it closed only Find is enabled; an empty board with Clipboard
// text adds Paste; typing adds Undo, Select All and Find Next.
TEST_F(MenuTest, TheEditMenuFollowsThePrintBoard) {
    EXPECT_EQ(enabledEditItems(), QStringList{QStringLiteral("EditFind")}) << "board closed";
    EXPECT_FALSE(item("FileFind")->isEnabled());

    Clipboard::setText(QStringLiteral("on the Clipboard"));
    BoardEditor& field = openBoard();
    EXPECT_EQ(enabledEditItems(),
              (QStringList{QStringLiteral("EditPaste"), QStringLiteral("EditFind")}))
        << "empty board";
    // Undo and Redo titles name what they would act on, or say they can't.
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(item("EditRedo")->text(), QStringLiteral("Can't Redo"));

    QTest::keyClicks(&field, QStringLiteral("typed"));
    EXPECT_EQ(enabledEditItems(),
              (QStringList{QStringLiteral("EditUndo"), QStringLiteral("EditPaste"),
                           QStringLiteral("EditSelectAll"), QStringLiteral("EditFind"),
                           QStringLiteral("EditFindNext")}))
        << "after typing";
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo Typing"));

    item("EditUndo")->trigger();
    EXPECT_TRUE(field.Text().isEmpty());
    // Enabled by the Undo trigger itself, not by a later update().
    EXPECT_TRUE(item("EditRedo")->isEnabled()) << "at once, without a menu shown";
    EXPECT_EQ(item("EditRedo")->text(), QStringLiteral("Redo Typing"));

    item("EditRedo")->trigger();
    field.SetSelection(0, 3);
    EXPECT_TRUE(item("EditCut")->isEnabled());
    EXPECT_TRUE(item("EditCopy")->isEnabled());
    // Clearing lastfound removes the previous hit, so Find Next has nothing to go on from until a
    // Find succeeds.
    PrintBoardWindow::instance().lastfound = -1;
    EXPECT_FALSE(shown("EditFindNext")->isEnabled()) << "no hit to go on from";
    PrintBoardWindow::instance().Find(QStringLiteral("typ"), 0);
    EXPECT_TRUE(shown("EditFindNext")->isEnabled()) << "after a hit";

    // Empty mime data offers no text, so Paste is off at once, without an update.
    Clipboard::setMimeData(new QMimeData);
    EXPECT_FALSE(item("EditPaste")->isEnabled());
    // A read-only field leaves nothing to edit, so only Find stays enabled.
    field.SetReadOnly(true);
    EXPECT_EQ(enabledEditItems(), QStringList{QStringLiteral("EditFind")}) << "read-only field";
}

// Find with no board open must create and show the board.
TEST_F(MenuTest, EditFindOpensThePrintBoard) {
    ASSERT_FALSE(PrintBoardWindow::existing());
    shown("EditFind")->trigger();
    ASSERT_TRUE(PrintBoardWindow::existing());
    EXPECT_TRUE(PrintBoardWindow::existing()->isVisible());
}

// The field, the window's shortcuts and the menu item may each take a command: the text
// changes once, whichever takes it.
TEST_F(MenuTest, EachEditCommandActsOnceOnThePrintBoard) {
    BoardEditor& field = openBoard();
    PrintBoardWindow& board = PrintBoardWindow::instance();
    // The window must be active so that key clicks and its own shortcuts reach the field.
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    field.setFocus();
    Clipboard::setText(QStringLiteral("ab"));

    // Each step checks the exact text, so a command handled twice, by both the field and the menu,
    // would show as a doubled or missing "ab".
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.Text(), QStringLiteral("ab")) << "Ctrl+V in the field";
    item("EditPaste")->trigger();
    EXPECT_EQ(field.Text(), QStringLiteral("abab")) << "the menu's Paste";
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.Text(), QStringLiteral("ab")) << "Ctrl+Z";
    struct Row {
        const char* name;
        QKeyCombination redo;
    } rows[] = {{"Ctrl+R", Qt::CTRL | Qt::Key_R},
                {"Ctrl+Shift+Z", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
                {"Ctrl+Y", Qt::CTRL | Qt::Key_Y}};
    // Each redo must bring back "abab", and EditUndo returns the text to "ab", so every
    // combination starts from the same state.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QTest::keyClick(&field, r.redo.key(), r.redo.keyboardModifiers());
        EXPECT_EQ(field.Text(), QStringLiteral("abab"));
        field.EditUndo();
        ASSERT_EQ(field.Text(), QStringLiteral("ab"));
    }
    // Focus away from the field: the window's shortcut runs the menu's command.
    board.SavePushButton->setFocus();
    // The button does not handle Ctrl+R, so it goes to the window's shortcut, which runs the
    // menu's Redo.
    QTest::keyClick(board.SavePushButton, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(field.Text(), QStringLiteral("abab"));
}

TEST_F(MenuTest, TheWebPagesOpenInTheBrowser) {
    shown("HelpViewVelloraTips")->trigger();
    shown("HelpCheckForUpdatestoVellora")->trigger();
    // Both pages are opened through the desktop, in menu order, and no error message is shown.
    EXPECT_EQ(sim().openedAddresses(),
              (QStringList{QStringLiteral("https://vellora.org/vellora_x_tips_and_trou.html"),
                           QStringLiteral("https://vellora.org/vellora_x_updates.html")}));
    EXPECT_TRUE(sim().messages().isEmpty());
}

// Each application window uses a custom context menu and carries the menu's actions, so its
// shortcuts work there; the save-changes dialog carries none of them.
TEST_F(MenuTest, EveryVelloraWindowOffersTheMenusButDialogsDoNot) {
    PrintBoardWindow::instance().show();
    PreferencesWindow::instance().show();
    displays().viewDrawer();
    for (QWidget* w : QList<QWidget*>{&main(), &PrintBoardWindow::instance(),
                                      &PreferencesWindow::instance(), &DrawerWindow::instance()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_TRUE(w->actions().contains(item("FileQuit")));
    }
    SaveChangesDialog& dialog = SaveChangesDialog::instance();
    dialog.show();
    EXPECT_FALSE(dialog.actions().contains(item("FileQuit")));
    // Closed so the dialog does not stay open into later tests.
    dialog.close();
}

} // namespace

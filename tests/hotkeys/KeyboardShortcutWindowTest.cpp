/*
 * Tests the window where the user sets the three global shortcut letters. It covers the layout,
 * the letters the window opens with, where focus goes, and how each Okay button confirms, deletes
 * or refuses a letter. It also checks that the preference letters, the hotkey file and the grabbed
 * combinations stay in step afterwards. SetUp starts every test from p, h and s and clears the
 * record, so each test counts only its own messages and beeps. typeInto clicks into a field before
 * typing, and that click stores the field's letter as its old value.
 */
#include "ShortcutSupport.h"

#include "hotkeys/KeyboardShortcutWindow.h"
#include "hotkeys/ShortcutKeys.h"
#include "platform/Clipboard.h"
#include "preferences/PreferencesWindow.h"

#include <QApplication>
#include <QTest>

namespace {

// The refusal shown when a field gets a letter that another of the three shortcuts already uses,
// in either case.
const QString kDuplicate =
    QStringLiteral("This shortcut already is being used by Vellora.  Please select a different "
                   "key to use for the shortcut.");

class KeyboardShortcutWindowTest : public ShortcutTest {
protected:
    void SetUp() override {
        ShortcutTest::SetUp();
        startWith("p", "h", "s", true);
        sim().clearRecord();
    }
    KeyboardShortcutWindow& open() {
        KeyboardShortcutWindow& w = KeyboardShortcutWindow::instance();
        w.show();
        return w;
    }
    // The user clicks into the field, empties it and types text.
    static void typeInto(QLineEdit* field, const QString& text) {
        // The click matters: as ClickingIntoAFieldKeepsItsLetterAsTheOldValue shows, it sets the
        // field's old value.
        QTest::mouseClick(field, Qt::LeftButton);
        // Select-all and one backspace empty the field whatever it held, so typing an empty text
        // leaves it empty.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

TEST_F(KeyboardShortcutWindowTest, LaysOutTheThreeShortcutsWithTheirTexts) {
    KeyboardShortcutWindow& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Set System-Wide Keyboard Shortcuts"));
    EXPECT_EQ(w.size(), QSize(320, 398));
    const struct {
        QWidget* control;
        QRect at;
        const char* caption;
    } layout[] = {
        {w.StaticText2, {0, 100, 320, 20}, "Shortcut For Printing a Selection in Any Program"},
        {w.PrintKeyboardShortcutEditField, {120, 124, 80, 22}, nullptr},
        {w.PrintShortcutOKPushButton, {126, 156, 68, 20}, "Okay"},
        {w.StaticText3, {0, 206, 320, 20}, "Shortcut For Saving Clipboard To PrintBoard"},
        {w.ClipboardToPrintBoardEditField, {120, 230, 80, 22}, nullptr},
        {w.SaveClipToPrintOKPushButton, {125, 262, 68, 20}, "Okay"},
        {w.StaticText4, {0, 308, 320, 20}, "Shortcut For Displaying/Hiding Vellora"},
        {w.CMKeyBoardShortcutEditField, {120, 332, 80, 22}, nullptr},
        {w.CMShortcutOKPushButtonPushButton, {126, 364, 68, 20}, "Okay"},
    };
    // Geometry is checked for every control, captions only for labels and buttons; edit fields
    // carry nullptr and match neither cast.
    for (const auto& c : layout) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.at);
        if (auto* label = qobject_cast<QLabel*>(c.control)) {
            EXPECT_EQ(label->text(), QString::fromLatin1(c.caption));
        }
        if (auto* button = qobject_cast<QPushButton*>(c.control)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        }
    }
    // Only the start of the long instruction text is checked.
    EXPECT_TRUE(w.StaticText1->text().startsWith(QStringLiteral("Type any key from a thru z")));
}

TEST_F(KeyboardShortcutWindowTest, OpensWithTheLettersOfTheFilesAndEmptyFieldsForMissingOnes) {
    KeyboardShortcutWindow& w = open();
    EXPECT_EQ(w.PrintKeyboardShortcutEditField->text(), QStringLiteral("p"));
    EXPECT_EQ(w.CMKeyBoardShortcutEditField->text(), QStringLiteral("h"));
    EXPECT_EQ(w.ClipboardToPrintBoardEditField->text(), QStringLiteral("s"));
    w.close();

    // After a restart with every file missing, the three fields and the three preference letters
    // are empty, and no old print letter has been stored.
    startWith(kMissing, kMissing, kMissing, true);
    KeyboardShortcutWindow& fresh = open();
    for (QLineEdit* f : {fresh.PrintKeyboardShortcutEditField, fresh.CMKeyBoardShortcutEditField,
                         fresh.ClipboardToPrintBoardEditField})
        EXPECT_EQ(f->text(), QString()) << f->objectName().toStdString();
    EXPECT_EQ(session().preferences.printShortcut + session().preferences.showHideShortcut +
                  session().preferences.saveShortcut,
              QString());
    EXPECT_TRUE(fresh.OldPrintLetter.isEmpty());
}

TEST_F(KeyboardShortcutWindowTest, TheActivatedWindowPutsTheFocusIntoThePrintField) {
    KeyboardShortcutWindow& w = open();
    w.ClipboardToPrintBoardEditField->setFocus();
    QEvent activate(QEvent::WindowActivate);
    // The activation event is sent by hand; either check passes, because hasFocus() is true only
    // while the window is active.
    QApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(w.PrintKeyboardShortcutEditField->hasFocus() ||
                w.focusWidget() == w.PrintKeyboardShortcutEditField);
}

TEST_F(KeyboardShortcutWindowTest, OkayConfirmsDeletesOrRefusesAndKeepsTheFileAndHotKeysInStep) {
    const struct {
        const char* name;
        // Member pointers let each row name a field and a button of the window that is opened
        // later inside the loop.
        QLineEdit* KeyboardShortcutWindow::*field;
        QPushButton* KeyboardShortcutWindow::*okay;
        const char* typed;
        QString message;
        const char* fieldAfter;
        // The print, display and save preference letters, joined in that order.
        const char* letters; // PKS, HSKS, SKS afterwards
        const char* held;
        QByteArray fileAfter;
        const QString* file;
    } cases[] = {
        {"new print letter", &KeyboardShortcutWindow::PrintKeyboardShortcutEditField,
         &KeyboardShortcutWindow::PrintShortcutOKPushButton, "q",
         QStringLiteral("Your keyboard shortcut for printing a selection is Option-Control-q"), "q",
         "qhs", "hqs", "q", &Settings::PrintingHotkey},
        {"same letter again", &KeyboardShortcutWindow::PrintKeyboardShortcutEditField,
         &KeyboardShortcutWindow::PrintShortcutOKPushButton, "p",
         QStringLiteral("Your keyboard shortcut for printing a selection is Option-Control-p"), "p",
         "phs", "hps", "p", &Settings::PrintingHotkey},
        {"deleted display", &KeyboardShortcutWindow::CMKeyBoardShortcutEditField,
         &KeyboardShortcutWindow::CMShortcutOKPushButtonPushButton, "",
         QStringLiteral(
             "You have deleted your keyboard shortcut for toggling the visibility of Vellora."),
         "", "ps", "ps", "", &Settings::DisplayHotkey},
        {"save takes the display letter", &KeyboardShortcutWindow::ClipboardToPrintBoardEditField,
         &KeyboardShortcutWindow::SaveClipToPrintOKPushButton, "h", kDuplicate, "s", "phs", "hps",
         "s", &Settings::SaveHotkey},
        {"display takes the print letter in capitals",
         &KeyboardShortcutWindow::CMKeyBoardShortcutEditField,
         &KeyboardShortcutWindow::CMShortcutOKPushButtonPushButton, "P", kDuplicate, "h", "phs",
         "hps", "h", &Settings::DisplayHotkey},
        {"deleted save", &KeyboardShortcutWindow::ClipboardToPrintBoardEditField,
         &KeyboardShortcutWindow::SaveClipToPrintOKPushButton, "",
         QStringLiteral("You have deleted your keyboard shortcut for saving the contents of the "
                        "Clipboard to the PrintBoard."),
         "", "ph", "hp", "", &Settings::SaveHotkey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row restarts from p, h and s, so the rows don't depend on one another.
        startWith("p", "h", "s", true);
        sim().clearRecord();
        KeyboardShortcutWindow& w = open();
        typeInto(w.*c.field, QString::fromLatin1(c.typed));
        (w.*c.okay)->click();

        // Every outcome, whether confirmed, deleted or refused, shows exactly one message and one
        // beep.
        ASSERT_EQ(sim().messages(), QStringList{shown(c.message)});
        EXPECT_EQ(sim().beeps(), 1);
        // A refused letter puts the field back to the letter in force; a confirmed or deleted one
        // stays as typed.
        EXPECT_EQ((w.*c.field)->text(), QString::fromLatin1(c.fieldAfter));
        EXPECT_EQ(session().preferences.printShortcut + session().preferences.showHideShortcut +
                      session().preferences.saveShortcut,
                  QString::fromLatin1(c.letters));
        EXPECT_EQ(heldLetters(), QString::fromLatin1(c.held));
        // Only the changed shortcut's file is checked: it gets the new letter, becomes empty on
        // deletion, and is unchanged on refusal.
        EXPECT_EQ(file(*c.file), c.fileAfter);
    }
}

TEST_F(KeyboardShortcutWindowTest, ADeletedShortcutNoLongerFiresAndTheOthersStillDo) {
    KeyboardShortcutWindow& w = open();
    typeInto(w.CMKeyBoardShortcutEditField, QString());
    w.CMShortcutOKPushButtonPushButton->click();
    sim().clearRecord();

    // Ctrl+Alt+H no longer hides the window, while Ctrl+Alt+S still saves the clipboard text into
    // the PrintBoard file.
    pressShortcut('h');
    EXPECT_TRUE(main().isVisible());
    Clipboard::setText(QStringLiteral("kept"));
    pressShortcut('s');
    settle();
    EXPECT_TRUE(file(Settings::PrintBoard).contains("kept"));
}

TEST_F(KeyboardShortcutWindowTest, ClickingIntoAFieldKeepsItsLetterAsTheOldValue) {
    KeyboardShortcutWindow& w = open();
    const struct {
        QLineEdit* field;
        // References, so each row sees the window's stored old values after the click changes
        // them.
        const QString& old;
        const char* expected;
    } fields[] = {{w.PrintKeyboardShortcutEditField, w.OldPrintLetter, "p"},
                  {w.CMKeyBoardShortcutEditField, w.OldShowHideLetter, "h"},
                  {w.ClipboardToPrintBoardEditField, w.OldSaveLetter, "s"}};
    for (const auto& f : fields) {
        // Opening the window leaves the old values empty; only a click fills them.
        EXPECT_TRUE(f.old.isEmpty());
        QTest::mouseClick(f.field, Qt::LeftButton);
        EXPECT_EQ(f.old, QString::fromLatin1(f.expected));
    }
}

TEST_F(KeyboardShortcutWindowTest, TheFieldsTakeOneLetterOnly) {
    KeyboardShortcutWindow& w = open();
    QLineEdit* f = w.PrintKeyboardShortcutEditField;
    f->clear();
    // The digit and the hyphen are not taken, and once x is in the field it is full, so y and z
    // are dropped.
    QTest::keyClicks(f, QStringLiteral("1-xyz"));
    EXPECT_EQ(f->text(), QStringLiteral("x"));
}

// The field can be reached without a click (the window puts the focus into the print field),
// and a letter confirmed since the last click changes the letter in force. A refused letter
// must leave the file with the letter in force, or the next run starts with another one.
TEST_F(KeyboardShortcutWindowTest, ARefusedLetterLeavesTheLetterInForceInTheFieldAndTheFile) {
    const struct {
        const char* name;
        bool clickFirst;
        const char* confirmedBefore; // typed and confirmed after the click, or nullptr
    } cases[] = {{"reached by the keyboard", false, nullptr},
                 {"confirmed another letter since the click", true, "q"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith("p", "h", "s", true);
        KeyboardShortcutWindow& w = open();
        QLineEdit* f = w.PrintKeyboardShortcutEditField;
        // With no click the old value is never stored, yet a refusal must still bring back p.
        if (c.clickFirst)
            QTest::mouseClick(f, Qt::LeftButton);
        // Retypes without clicking, so the old value stays whatever the last click stored.
        const auto retype = [f](const char* letter) {
            f->selectAll();
            QTest::keyClick(f, Qt::Key_Backspace);
            QTest::keyClicks(f, QString::fromLatin1(letter));
        };
        QString inForce = QStringLiteral("p");
        if (c.confirmedBefore) {
            // After the click stored p, confirming q makes q the letter in force.
            retype(c.confirmedBefore);
            w.PrintShortcutOKPushButton->click();
            inForce = QString::fromLatin1(c.confirmedBefore);
        }
        sim().clearRecord();
        // h is the display letter, so Okay refuses it.
        retype("h");
        w.PrintShortcutOKPushButton->click();

        EXPECT_EQ(sim().messages(), QStringList{kDuplicate});
        // Field, preference, file and grab all keep the letter in force: p in the first case and q
        // in the second, never the letter the click stored.
        EXPECT_EQ(f->text(), inForce);
        EXPECT_EQ(session().preferences.printShortcut, inForce);
        EXPECT_EQ(file(Settings::PrintingHotkey), inForce.toLatin1());
        EXPECT_TRUE(holds(inForce.at(0).toLatin1()));
    }
}

TEST_F(KeyboardShortcutWindowTest, ThePreferencesWindowOpensItWithTheLettersInForce) {
    main().PreferencesPushButton->click();
    // Opened from the preferences window's button, the shortcut window shows the letters currently
    // in force.
    PreferencesWindow::instance().SetViewKeyboardShortcutsPushButton->click();
    KeyboardShortcutWindow* w = KeyboardShortcutWindow::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CMKeyBoardShortcutEditField->text(), QStringLiteral("h"));
}

// The user is told when they choose a combination another program holds, each time they choose
// it, and not again when another shortcut is set.
TEST_F(KeyboardShortcutWindowTest,
       ChoosingACombinationAnotherProgramHoldsIsToldAfterTheConfirmation) {
    // Another program holds Ctrl+Alt+J from the start.
    keys().holdElsewhere(ctrlAlt(), KeyCodes::forLetter('j'));
    KeyboardShortcutWindow& w = open();
    const auto confirm = [&](QLineEdit* field, QPushButton* okay, const QString& letter) {
        sim().clearRecord();
        typeInto(field, letter);
        okay->click();
        return sim().messages();
    };
    const QString displayJ = shown(
        QStringLiteral("Your keyboard shortcut for displaying/hiding Vellora is Option-Control-j"));
    // Running twice shows that the warning comes on every confirmation of j, not just the first.
    for (int i = 0; i < 2; ++i) {
        const QStringList told =
            confirm(w.CMKeyBoardShortcutEditField, w.CMShortcutOKPushButtonPushButton, "j");
        // Two messages: first the confirmation, then the warning about the held combination.
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[0], displayJ);
        EXPECT_TRUE(told[1].startsWith(QStringLiteral("Another program already uses Ctrl+Alt+J")))
            << told[1].toStdString();
    }
    // j goes into the display file even though it could not be grabbed, so only p and s are held.
    EXPECT_EQ(heldLetters(), QStringLiteral("ps"));
    EXPECT_EQ(file(Settings::DisplayHotkey), QByteArray("j"));

    // Setting a different shortcut afterwards shows only its own confirmation and no repeat of the
    // warning.
    EXPECT_EQ(confirm(w.PrintKeyboardShortcutEditField, w.PrintShortcutOKPushButton, "q").size(),
              1);
}

} // namespace

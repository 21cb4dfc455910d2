/*
 * Tests how ShortcutKeys registers the three global Ctrl+Alt shortcuts (print, display/hide, save)
 * from the preference letters and the hotkey files. It uses ShortcutTest's helpers: startWith to
 * start from given files, keys() for the simulated grabs, and heldLetters(), whose expected values
 * list the held letters in lower case and alphabetical order. Each refresh drops the old
 * combinations and grabs the new ones. Text that is not a single letter registers nothing. A
 * combination held by another program is reported once.
 */
#include "ShortcutSupport.h"

#include "hotkeys/KeyboardShortcutWindow.h"
#include "hotkeys/ShortcutKeys.h"
#include "preferences/PreferencesWindow.h"

namespace {

class HotKeyRegistration : public ShortcutTest {};

// Expected key code of each letter; upper and lower case grab the same code and show the same
// lower-case held letter.
TEST_F(HotKeyRegistration, EveryLetterInEitherCaseRegistersTheKeyCodeOfTheTable) {
    const struct {
        char letter;
        int keyCode;
    } table[] = {{'a', 0},  {'b', 11}, {'c', 8},  {'d', 2},  {'e', 14}, {'f', 3},  {'g', 5},
                 {'h', 4},  {'i', 34}, {'j', 38}, {'k', 40}, {'l', 37}, {'m', 46}, {'n', 45},
                 {'o', 31}, {'p', 35}, {'q', 12}, {'r', 15}, {'s', 1},  {'t', 17}, {'u', 32},
                 {'v', 9},  {'w', 13}, {'x', 7},  {'y', 16}, {'z', 6}};
    // Lets start-up finish before the loop starts changing the print letter.
    settle();
    for (const auto& row : table) {
        for (const QChar letter :
             {QChar::fromLatin1(row.letter), QChar::fromLatin1(row.letter).toUpper()}) {
            SCOPED_TRACE(QString(letter).toStdString());
            session().preferences.printShortcut = letter;
            ShortcutKeys::refresh();
            EXPECT_TRUE(keys().grabbed(ctrlAlt(), row.keyCode));
            EXPECT_EQ(heldLetters(), QString(QLatin1Char(row.letter)));
        }
    }
}

// Anything but one letter would register the key code of the letter looked up before it.
TEST_F(HotKeyRegistration, ATextThatIsNotOneLetterRegistersNothing) {
    settle();
    // A digit, two letters, a space, non-ASCII text and a hyphen: each fails the one-letter rule.
    for (const char* text : {"1", "pp", " ", "\xc3\xa9", "-"}) {
        SCOPED_TRACE(text);
        // Registering p first means any key code left over from the last lookup would show up as a
        // held letter.
        session().preferences.printShortcut = QStringLiteral("p");
        ShortcutKeys::refresh();
        session().preferences.printShortcut = QString::fromUtf8(text);
        ShortcutKeys::refresh();
        EXPECT_EQ(heldLetters(), QString());
        // The hotkey object must be unregistered too, not just absent from the held-letter list.
        EXPECT_FALSE(ShortcutKeys::existing()->GlobalHotKey1->isRegistered());
    }
}

TEST_F(HotKeyRegistration, StartUpRegistersTheThreeLettersOfTheFilesAndAnEmptyOneNothing) {
    const struct {
        const char* print;
        const char* display;
        const char* save;
        const char* held;
        QByteArray printFile; // as Set HotKey leaves them
        QByteArray displayFile;
        QByteArray saveFile;
    } cases[] = {
        {"p", "h", "s", "hps", "p", "h", "s"},
        {"", "h", "s", "hs", "", "h", "s"},
        {"p", "", "s", "ps", "p", "", "s"},
        {"p", "h", "", "hp", "p", "h", ""},
        {kMissing, kMissing, kMissing, "", "", "", kMissing},
        {"Q", "j", "D", "djq", "Q", "j", "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.print) + "/" + c.display + "/" + c.save);
        // Held letters follow the files in lower case and alphabetical order, and an empty file
        // registers nothing; the files themselves are not rewritten, so the last row's capitals
        // survive.
        startWith(c.print, c.display, c.save, true);
        EXPECT_EQ(heldLetters(), QString::fromLatin1(c.held));
        EXPECT_EQ(file(Settings::PrintingHotkey), c.printFile);
        EXPECT_EQ(file(Settings::DisplayHotkey), c.displayFile);
        EXPECT_EQ(file(Settings::SaveHotkey), c.saveFile);
        EXPECT_EQ(KeyboardShortcutWindow::existing(), nullptr) << "closed after start-up";
        EXPECT_EQ(PreferencesWindow::existing(), nullptr);
        // On failure, prints every message start-up showed, joined with bars.
        EXPECT_TRUE(sim().messages().isEmpty())
            << sim().messages().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(HotKeyRegistration, ARefreshAfterTheLettersChangeDropsTheOldCombinations) {
    startWith("p", "h", "s", true);
    sim().clearRecord();
    session().preferences.printShortcut = QStringLiteral("q");
    session().preferences.showHideShortcut = QStringLiteral("j");
    session().preferences.saveShortcut = QStringLiteral("d");
    ShortcutKeys::refresh();
    EXPECT_EQ(heldLetters(), QStringLiteral("djq"));

    // Pressing the old letters must record no desktop event and leave the main window shown.
    for (char old : {'p', 'h', 's'})
        pressShortcut(old);
    settle();
    EXPECT_TRUE(sim().events().empty()) << "the old combinations do nothing";
    EXPECT_TRUE(main().isVisible());

    // j is the new display/hide letter, so pressing it hides the main window.
    pressShortcut('j');
    EXPECT_FALSE(main().isVisible()) << "the new display/hide letter works";
}

// Another program holding a combination gets no answer from the desktop the user can see:
// the user is told once which one, and the other shortcuts keep working.
TEST_F(HotKeyRegistration, ACombinationAnotherProgramHoldsIsToldOnceAndTheOthersWork) {
    // Another program holds Ctrl+Alt+H before start-up, so the display/hide letter cannot be
    // grabbed.
    keys().holdElsewhere(ctrlAlt(), KeyCodes::forLetter('h'));
    startWith("p", "h", "s", true);
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("Ctrl+Alt+H")))
        << sim().messages()[0].toStdString();
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("displaying/hiding Vellora")));
    EXPECT_EQ(heldLetters(), QStringLiteral("ps"));

    // Later refreshes re-register all three; the user has been told already.
    ShortcutKeys::refresh();
    // Both refreshes try h again and fail again, but add no message.
    ShortcutKeys::refresh();
    EXPECT_EQ(sim().messages().size(), 1);

    // Pressing s adds the save shortcut's own message, which shows the save shortcut still
    // answers.
    pressShortcut('s');
    settle();
    EXPECT_EQ(sim().messages().size(), 2) << "the save shortcut still answers";
}

} // namespace

#include "E2eTest.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString kParagraph = QStringLiteral("Seven quick zebras jump over the lazy brown dog\n"
                                          "while the river keeps running under the old bridge");
const QString kFirstLine = kParagraph.section(QLatin1Char('\n'), 0, 0);
const QString kUsersClipboard = QStringLiteral("The user's own Clipboard\nand its second line");
const QDateTime kLongAgo = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

QString letterFile(const QString& folder) {
    return folder + QStringLiteral("/Vellora PrintingHotkey Preference");
}

// Dates the print letter file before any run; the start-up step writes it anew once it has
// registered the shortcuts.
void markLetterFile(const QString& folder) {
    QFile letter(letterFile(folder));
    ASSERT_TRUE(letter.open(QIODevice::ReadWrite));
    ASSERT_TRUE(letter.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

// Waits for the start-up step, about a second after Vellora opened, to register the keys.
void waitForShortcuts(const QString& folder) {
    ASSERT_TRUE(
        waitUntil([&] { return QFileInfo(letterFile(folder)).lastModified() > kLongAgo; }, 20000))
        << "the shortcuts were not registered";
}

// Vellora with its shipped shortcuts (p prints, h displays/hides, s saves the Clipboard to the
// PrintBoard) beside the editor, pressed with xdotool as a keyboard does.
class Shortcuts : public E2eTest {
protected:
    void prepareResources(const QString& folder) override { markLetterFile(folder); }
    void waitForShortcuts() { ::waitForShortcuts(resourcesFolder()); }

    bool paletteShown() const {
        return desk.visibleWindows(QStringLiteral("vellora")).contains(paletteWindow);
    }

    QString boardFile() const { return resourcesFolder() + QStringLiteral("/PrintBoard"); }
    QByteArray board() const {
        QFile f(boardFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Shortcuts, CtrlAltPPrintsTheSelectionOnceHoweverLongItIsHeld) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_NO_FATAL_FAILURE(waitForShortcuts());
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    QSet<QString> before = pdfFiles();

    desk.key(QStringLiteral("ctrl+alt+p"));
    EXPECT_EQ(printThroughTheDialog(before), linesOf(kParagraph));
    expectGivenBack(kUsersClipboard);

    // Held past the keyboard's repeat delay: one job, one print.
    desk.key(QStringLiteral("ctrl+Home shift+End"));
    before = pdfFiles();
    desk.xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+p"), QStringLiteral("sleep"),
                  QStringLiteral("1.5"), QStringLiteral("keyup"), QStringLiteral("ctrl+alt+p")});
    EXPECT_EQ(printThroughTheDialog(before), QStringList{kFirstLine});
    expectGivenBack(kUsersClipboard);
    EXPECT_TRUE(holdsFor([&] { return pdfFiles().size() == before.size() + 1; }, 3000))
        << "printed " << pdfFiles().size() - before.size() << " times";
    EXPECT_EQ(editorText(), kParagraph) << "no key reached the document";
}

// Presses that come while the print borrows the Clipboard are refused with a beep: the selection
// prints once, and no press makes the print miss the selection or tell that nothing was
// selected.
TEST_F(Shortcuts, FiftyQuickPressesPrintTheSelectionOnce) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_NO_FATAL_FAILURE(waitForShortcuts());
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    const PrivateDesktop::Output pressed =
        desk.run(QStringLiteral("xdotool"),
                 {QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("50"),
                  QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("ctrl+alt+p")},
                 {}, 30000);
    ASSERT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
    EXPECT_EQ(printThroughTheDialog(before), linesOf(kParagraph));
    expectGivenBack(kUsersClipboard);
    EXPECT_TRUE(holdsFor([&] { return pdfFiles().size() == before.size() + 1; }, 3000))
        << "printed " << pdfFiles().size() - before.size() << " times";
}

TEST_F(Shortcuts, CtrlAltHHidesAndShowsVelloraAndCtrlAltSSavesWhileItIsHidden) {
    ASSERT_NO_FATAL_FAILURE(waitForShortcuts());
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.key(QStringLiteral("ctrl+alt+h"));
    EXPECT_TRUE(waitUntil([&] { return !paletteShown(); }, 10000)) << "Vellora did not hide";

    ASSERT_TRUE(desk.setClipboard(QStringLiteral("Zebras worth keeping")));
    desk.key(QStringLiteral("ctrl+alt+s"));
    EXPECT_TRUE(waitUntil([&] { return board().contains("Zebras worth keeping"); }, 10000))
        << "the PrintBoard holds: " << board().toStdString();
    expectClipboardBack(QStringLiteral("Zebras worth keeping"));

    desk.key(QStringLiteral("ctrl+alt+h"));
    EXPECT_TRUE(waitUntil([&] { return paletteShown(); }, 10000)) << "Vellora did not come back";
}

// Another X client holds Ctrl+Alt+P before Vellora starts: the user is told at start-up, where
// a start with the combinations free shows no message at all.
class ShortcutHeldElsewhere : public Shortcuts {
protected:
    void prepareResources(const QString& folder) override {
        ASSERT_NO_FATAL_FAILURE(Shortcuts::prepareResources(folder));
        grabber = desk.launch(QStringLiteral(KEY_GRABBER), {QStringLiteral("p")});
        ASSERT_TRUE(grabber);
        ASSERT_TRUE(
            waitUntil([&] { return PrivateDesktop::logOf(grabber).contains("grabbed"); }, 10000))
            << PrivateDesktop::logOf(grabber).toStdString();
    }
    QProcess* grabber = nullptr;
};

TEST_F(ShortcutHeldElsewhere, IsReportedAndTheOtherShortcutsWork) {
    const PrivateDesktop::WindowId message = waitForActiveMessage(20000);
    ASSERT_NE(message, 0u) << "no message; active: "
                           << desk.windowName(desk.activeWindow()).toStdString();
    // Its text, which names the combination, is checked offscreen: a message box here does not
    // give its text away.
    desk.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return desk.clientGeometry(message).isEmpty(); }, 10000));

    ASSERT_NO_FATAL_FAILURE(waitForShortcuts());
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.key(QStringLiteral("ctrl+alt+h"));
    EXPECT_TRUE(waitUntil([&] { return !paletteShown(); }, 10000)) << "Vellora did not hide";
    EXPECT_FALSE(waitForActiveMessage(2000)) << "told once";
}

const Editor kTerminal{"xfce4_terminal", QStringLiteral("xfce4-terminal"),
                       QStringLiteral("xfce4-terminal")};

// A terminal copies with Ctrl+Shift+C; Ctrl+C would interrupt the program running in it and copy
// nothing.
class ShortcutInATerminal : public Shortcuts {
protected:
    void SetUp() override {
        if (!PrivateDesktop::missingTools({kTerminal.program}).isEmpty())
            GTEST_SKIP() << "not installed: xfce4-terminal (scripts/install-deps installs it)";
        Shortcuts::SetUp();
    }
    const Editor& editor() const override { return kTerminal; }
    QStringList editorArguments() const override {
        return {QStringLiteral("--disable-server"), QStringLiteral("--hide-menubar"),
                QStringLiteral("--command"), QStringLiteral("cat")};
    }
};

TEST_F(ShortcutInATerminal, CtrlAltPPrintsTheTerminalsSelectionWithoutInterruptingIt) {
    ASSERT_NO_FATAL_FAILURE(waitForShortcuts());
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.type(QStringLiteral("zebras in the terminal\n"));
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+shift+a")); // the terminal's Select All
    const QSet<QString> before = pdfFiles();

    desk.key(QStringLiteral("ctrl+alt+p"));
    const QStringList printed = printThroughTheDialog(before);
    EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(QStringLiteral("zebras in the terminal")))
        << printed.join(QLatin1Char('|')).toStdString();
    expectGivenBack(kUsersClipboard);

    // cat still runs: what is typed now is echoed twice, by the terminal and by cat.
    desk.type(QStringLiteral("still running\n"));
    desk.key(QStringLiteral("ctrl+shift+a ctrl+shift+c"));
    EXPECT_TRUE(waitUntil(
        [&] { return desk.clipboard().count(QStringLiteral("still running")) == 2; }, 5000))
        << desk.clipboard().toStdString();
}

// A browser page, with the drag-and-drop preference set to the date stamp: the stamp names the
// page the selection came from.
class ShortcutInABrowser : public BrowserE2eTest {
protected:
    int pageFontPixels() const override { return 16; }
    void prepareResources(const QString& folder) override {
        markLetterFile(folder);
        QFile preference(folder + QStringLiteral("/Vellora DnD"));
        ASSERT_TRUE(preference.open(QIODevice::WriteOnly | QIODevice::Truncate));
        preference.write("With Stamp\n");
    }
};

TEST_F(ShortcutInABrowser, CtrlAltPPrintsThePageSelectionWithItsAddressInTheStamp) {
    ASSERT_NO_FATAL_FAILURE(waitForShortcuts(resourcesFolder()));
    ASSERT_TRUE(desk.activate(editorWindow));
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();

    desk.key(QStringLiteral("ctrl+alt+p"));
    const QStringList page = printThroughTheDialog(before);
    ASSERT_GE(page.size(), 4) << page.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.mid(0, 4), QStringList({kPageText, QString(), pageAddress(), QString()}));
    EXPECT_EQ(page.back(), kStampSeparator);
    expectGivenBack(kUsersClipboard);
}

} // namespace

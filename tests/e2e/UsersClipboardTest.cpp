#include "E2eTest.h"

#include <QProcess>
#include <csignal>

namespace {

const QString kParagraph = QStringLiteral("Seven quick zebras jump over the lazy brown dog");
const QString kUsersClipboard = QStringLiteral("The user's own Clipboard, caf\u00e9 and all");
const QRect kQuitButton(3, 7, 34, 37);

// How Vellora ends after a job: its own Quit, a logout's signal, a kill, a crash.
struct Ending {
    const char* name;
    int signal; // 0: the Quit button
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

class ClipboardOutlivesVellora : public E2eTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ClipboardOutlivesVellora, TheClipboardGivenBackStaysWhenVelloraEnds) {
    const Ending& ending = GetParam();
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();
    clickPalette(PaletteControls::NoStamp);
    const QStringList printed = printThroughTheDialog(before);
    ASSERT_TRUE(printed.contains(kParagraph)) << printed.join('|').toStdString();
    expectGivenBack(kUsersClipboard);

    if (ending.signal == 0)
        clickPalette(kQuitButton);
    else
        ::kill(pid_t(vellora->processId()), ending.signal);
    ASSERT_TRUE(vellora->waitForFinished(10000)) << "Vellora did not end";
    EXPECT_TRUE(holdsFor([&] { return desk.clipboard() == kUsersClipboard; }, 1500))
        << "the Clipboard holds: " << desk.clipboard().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Endings, ClipboardOutlivesVellora,
                         ::testing::Values(Ending{"Quit", 0}, Ending{"Logout", SIGTERM},
                                           Ending{"Kill", SIGKILL}, Ending{"Crash", SIGSEGV}),
                         [](const auto& p) { return std::string(p.param.name); });

using NewerCopy = E2eTest;

// While the Print dialog is up the user copies something else: the end of the job leaves that
// newer copy on the Clipboard instead of the older one it kept.
TEST_F(NewerCopy, ACopyMadeWhileThePrintDialogIsUpStays) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    ASSERT_TRUE(desk.setClipboard(kUsersClipboard));
    desk.key(QStringLiteral("ctrl+a"));
    const QSet<QString> before = pdfFiles();
    clickPalette(PaletteControls::NoStamp);
    ASSERT_NE(waitForActivePrintDialog(), 0u);
    const QString newer = QStringLiteral("copied while the Print dialog was up");
    ASSERT_TRUE(desk.setClipboard(newer));
    desk.key(QStringLiteral("Return"));
    ASSERT_FALSE(waitForNewPdfText(before).isNull()) << "nothing was printed";
    EXPECT_TRUE(holdsFor([&] { return desk.clipboard() == newer; }, 3000))
        << "the Clipboard holds: " << desk.clipboard().toStdString();
}

// A program that holds the Clipboard but does not hand over all of it in time: the job says so
// and does not replace what it could not keep.
struct PartOwner {
    const char* name;
    QStringList arguments; // formats, delay in ms, and how it lists them
};

void PrintTo(const PartOwner& o, std::ostream* os) {
    *os << o.name;
}

class ClipboardNotWhole : public E2eTest, public ::testing::WithParamInterface<PartOwner> {};

TEST_P(ClipboardNotWhole, NoStampTellsAndLeavesTheOwnersClipboard) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    desk.key(QStringLiteral("ctrl+a"));
    QProcess* owner = desk.launch(QStringLiteral(X11_CLIPBOARD_OWNER),
                                  QStringList{kUsersClipboard} + GetParam().arguments);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(waitUntil([&] { return PrivateDesktop::logOf(owner).startsWith("owned"); }, 5000))
        << "the owner did not take the Clipboard";
    ASSERT_TRUE(desk.activate(editorWindow));
    const QSet<QString> before = pdfFiles();

    clickPalette(PaletteControls::NoStamp);

    const PrivateDesktop::WindowId message = waitForActiveMessage(30000);
    ASSERT_NE(message, 0u) << "no message; active: "
                           << desk.windowName(desk.activeWindow()).toStdString();
    desk.key(QStringLiteral("Return"));
    EXPECT_FALSE(owner->waitForFinished(2000)) << "the owner lost the Clipboard";
    EXPECT_EQ(desk.clipboardBytes(QStringLiteral("UTF8_STRING")), kUsersClipboard.toUtf8());
    EXPECT_TRUE(pdfFiles() == before) << "something was printed";
}

INSTANTIATE_TEST_SUITE_P(Owners, ClipboardNotWhole,
                         ::testing::Values(PartOwner{"TwoHundredSlowFormats",
                                                     {QStringLiteral("200"), QStringLiteral("60")}},
                                           PartOwner{"BrokenListOfFormats",
                                                     {QStringLiteral("3"), QStringLiteral("0"),
                                                      QStringLiteral("broken-targets")}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

// The program itself on a headless Wayland compositor, without XWayland, beside a native editor:
// a No Stamp print asked for with "vellora --press", the user's Clipboard back in every format
// byte for byte and the editor active again.
#include "E2eTest.h"
#include "PrivateDesktop.h"
#include "WaylandE2eTest.h"
#include "WaylandTestPointer.h"
#include "platform/wayland/MutterRemoteDesktop.h"
#include "platform/wayland/SwayIpc.h"
#include "platform/wayland/WaylandKeyboard.h"
#include "platform/wayland/WaylandToplevels.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <iostream>
#include <tuple>
#include <utility>

namespace {

const QString kAppId = QStringLiteral("org.vellora.Vellora");
const QByteArray kSelection = "Selected words from a native editor";
const QDateTime kLongAgo(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

// The user's Clipboard before the print: several formats, one that is no text at all.
struct UsersFormat {
    QString mime;
    QByteArray bytes;
};
const std::vector<UsersFormat> kUsersClipboard = {
    {QStringLiteral("text/plain"), QByteArray("what the user had copied")},
    {QStringLiteral("text/html"), QByteArray("<b>what the user</b> had copied")},
    {QStringLiteral("application/x-vellora-e2e"), QByteArray("\x00\x01\xfe\xff binary", 11)},
};

class WaylandVelloraTest : public WaylandE2eTest {
protected:
    void TearDown() override {
        if (HasFailure() && m_vellora)
            std::cerr << "Vellora said: " << PrivateWaylandDesktop::logOf(m_vellora).toStdString()
                      << "\n";
        WaylandE2eTest::TearDown();
    }

    // Copies the built bundle into the home folder, so the run keeps its settings there; on
    // KWin names the copy in an installed entry, as the package's entry does. Returns the
    // copy's program, or an empty text (the test failed).
    QString installBundle() {
        const QString copy = m_desktop.home() + QStringLiteral("/Vellora");
        const int copied = QProcess::execute(
            QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(VELLORA_BUNDLE), copy});
        EXPECT_EQ(copied, 0);
        const QString program = copy + QStringLiteral("/vellora");
        // Dated long ago, so a test can tell when the start-up step registered the shortcuts.
        QFile letter(letterFile());
        EXPECT_TRUE(letter.open(QIODevice::ReadWrite) &&
                    letter.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
        if (m_desktop.compositor() == Compositor::KWin)
            m_desktop.trust(program, PrivateWaylandDesktop::kdePrivilegedInterfaces());
        return copied == 0 ? program : QString();
    }

    // The print shortcut's letter file of the copied bundle, written when the shortcuts are
    // registered.
    QString letterFile() const {
        return m_desktop.home() +
               QStringLiteral("/Vellora/Vellora Resources/Vellora PrintingHotkey Preference");
    }

    // Starts Vellora and waits until it says what this desktop lets it do.
    bool startVellora(const QString& program, const QStringList& arguments = {}) {
        m_vellora = m_desktop.launch(program, arguments);
        const bool up =
            m_vellora && waitUntil(
                             [&] {
                                 return PrivateWaylandDesktop::logOf(m_vellora).contains(
                                     "runs natively in this Wayland");
                             },
                             30000);
        EXPECT_TRUE(up) << "Vellora did not start: "
                        << (m_vellora ? PrivateWaylandDesktop::logOf(m_vellora).toStdString()
                                      : std::string("no process"));
        return up;
    }

    // Starts the compositor, the editor with kSelection selected, another program holding the
    // user's Clipboard (formats given as clipboard-owner takes them; by default kUsersClipboard)
    // and Vellora beside them, the editor in front. Skips where a tool is missing or the
    // compositor cannot start; fails the test otherwise (check HasFatalFailure()).
    void setUpDesktop(Compositor compositor, const WaylandEditor& editor,
                      const QStringList& ownerFormats = {}) {
        if (const QStringList missing =
                PrivateWaylandDesktop::missingTools({editor.program, QStringLiteral("pdftotext")});
            !missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.join(QLatin1Char(' ')).toStdString();
        startCompositor(compositor);
        if (IsSkipped())
            return;
        // KWin trusts the bundle by the time it trusts this program, which is named second.
        m_program = installBundle();
        ASSERT_FALSE(m_program.isEmpty());
        m_session = connect(/*privileged=*/true);
        ASSERT_TRUE(m_session);
        m_keys = WaylandKeyboard::create(*m_session);
        ASSERT_TRUE(m_keys);
        ASSERT_TRUE(openInEditor(editor, kSelection));
        ASSERT_TRUE(m_keys->post({chordOf({"Control_L", "a"})}));
        m_owner = holdUsersClipboard(ownerFormats);
        ASSERT_TRUE(m_owner);
        ASSERT_TRUE(startVellora(m_program));
        // The palette never keeps the focus: the editor is the application in front.
        ASSERT_TRUE(m_desktop.waitForActive(editor.appId, 10000))
            << "active: " << m_desktop.activeAppId().toStdString();
    }

    // Where the compositor shows the window with this app id (on sway, of this process: its
    // client area; on KWin: its frame), and whether sway floats it; an empty rectangle while it
    // shows none.
    QRect screenRectOf(const QString& appId, qint64 pid, bool* floating) {
        QRect rect;
        *floating = true;
        if (m_desktop.compositor() == Compositor::Sway) {
            std::unique_ptr<SwayIpc> sway = SwayIpc::connect(m_desktop.swaySocket());
            for (const SwayIpc::Window& w : sway ? sway->windows() : std::vector<SwayIpc::Window>())
                if (w.pid == pid) {
                    rect = w.rect;
                    *floating = w.floating;
                }
        } else if (std::unique_ptr<WaylandToplevels> windows =
                       WaylandToplevels::create(*m_session)) {
            m_session->roundtrip();
            for (const WaylandToplevel& w : windows->windows())
                if (w.appId() == appId)
                    rect = w.geometry();
        }
        return rect;
    }

    // Waits until the palette stands where Vellora placed it (its first place: 300 pixels from
    // the right edge, 200 above the middle), above the editor: floated over IPC on sway, a panel
    // on KWin. Returns its client area on the screen, or an empty rectangle (the test failed).
    QRect waitForPalette() {
        const QPoint placed(1280 - 300, 800 / 2 - 200);
        QRect rect;
        bool floating = true;
        const bool there = waitUntil(
            [&] {
                rect = screenRectOf(kAppId, m_vellora->processId(), &floating);
                return floating && (rect.topLeft() - placed).manhattanLength() <= 60;
            },
            5000);
        EXPECT_TRUE(there) << "Vellora's palette is at " << rect.x() << "," << rect.y()
                           << (floating ? "" : ", not floating");
        if (!there)
            return QRect();
        // KWin's place is the frame's, its title bar above the client area and as wide a border
        // on the other sides; sway's is the client area already.
        const QSize client = PaletteControls::FullDisplay;
        const int border = (rect.width() - client.width()) / 2;
        return QRect(QPoint(rect.left() + border, rect.bottom() + 1 - border - client.height()),
                     client);
    }

    // Runs "vellora --press command" beside the running copy.
    void press(const char* command) {
        const PrivateWaylandDesktop::Output pressed = m_desktop.run(
            m_program, {QStringLiteral("--press"), QString::fromLatin1(command)}, {}, 10000);
        EXPECT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
    }

    // Waits until Vellora's window (a dialog, a message) has the focus and presses Return in it.
    // On sway, a window is told by its title: "Print" waits for the Print dialog, not the palette
    // that sway focused when it was clicked.
    void answerWithReturn(const char* what, const QString& swayTitle = QString()) {
        ASSERT_TRUE(m_desktop.waitForActive(kAppId, 15000))
            << "no " << what << " came; active: " << m_desktop.activeAppId().toStdString();
        if (!swayTitle.isEmpty()) {
            std::unique_ptr<SwayIpc> sway = SwayIpc::connect(m_desktop.swaySocket());
            ASSERT_TRUE(sway);
            QString focused;
            ASSERT_TRUE(waitUntil(
                [&] {
                    for (const SwayIpc::Window& w : sway->windows())
                        if (w.focused)
                            focused = w.name;
                    return focused == swayTitle;
                },
                15000))
                << "no " << what << " came; focused: " << focused.toStdString();
        }
        QThread::msleep(500); // a dialog takes keys once it has drawn itself
        ASSERT_TRUE(m_keys->post({chordOf({"Return"})}));
    }

    // Another program holds the user's Clipboard with these formats, by default kUsersClipboard.
    QProcess* holdUsersClipboard(QStringList formats = {}) {
        if (formats.isEmpty()) {
            for (const UsersFormat& f : kUsersClipboard)
                formats << f.mime + QLatin1Char('=') +
                               writeFile(QFileInfo(f.mime).fileName() + QStringLiteral(".bytes"),
                                         f.bytes);
        }
        QProcess* owner = m_desktop.launch(QStringLiteral(CLIPBOARD_OWNER), formats);
        const bool ready =
            owner &&
            waitUntil([&] { return PrivateWaylandDesktop::logOf(owner).contains("ready"); }, 10000);
        EXPECT_TRUE(ready);
        return ready ? owner : nullptr;
    }

    // Waits until the Clipboard holds every format of kUsersClipboard again, byte for byte.
    void expectUsersClipboardBack() {
        for (const UsersFormat& f : kUsersClipboard) {
            QByteArray now;
            EXPECT_TRUE(
                waitUntil([&] { return (now = m_desktop.paste(f.mime, 3000)) == f.bytes; }, 15000))
                << f.mime.toStdString() << " holds \"" << now.toStdString()
                << "\"; offered: " << m_desktop.pasteTypes().join(QLatin1Char(' ')).toStdString();
        }
    }

    // Removes the PDFs the prints wrote, so the next print's is told apart.
    void removePrints() {
        for (const QString& folder :
             {m_desktop.home(), m_desktop.home() + QStringLiteral("/Documents")}) {
            QDir dir(folder);
            for (const QString& name : dir.entryList({QStringLiteral("Vellora*.pdf")}, QDir::Files))
                dir.remove(name);
        }
    }

    // Returns the text of the PDF the print wrote into the home or its Documents folder, once
    // it is whole; a null text when none came.
    QString waitForPrintedText(int timeoutMs = 30000) {
        QString text;
        waitUntil(
            [&] {
                for (const QString& folder :
                     {m_desktop.home(), m_desktop.home() + QStringLiteral("/Documents")}) {
                    const QDir dir(folder);
                    for (const QString& name :
                         dir.entryList({QStringLiteral("Vellora*.pdf")}, QDir::Files)) {
                        const PrivateWaylandDesktop::Output out = m_desktop.run(
                            QStringLiteral("pdftotext"), {dir.filePath(name), QStringLiteral("-")});
                        if (out.exitCode == 0 && !out.out.trimmed().isEmpty())
                            text = QString::fromUtf8(out.out);
                    }
                }
                return !text.isNull();
            },
            timeoutMs);
        return text;
    }

    QProcess* m_vellora = nullptr;
    QString m_program;
    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandKeyboard> m_keys;
    QProcess* m_owner = nullptr;
};

using Case = std::tuple<PrivateWaylandDesktop::Compositor, WaylandEditor>;

class WaylandVelloraPrint : public WaylandVelloraTest, public testing::WithParamInterface<Case> {};

TEST_P(WaylandVelloraPrint, NoStampByPressGivesTheClipboardAndTheEditorBack) {
    const auto& [compositor, editor] = GetParam();
    setUpDesktop(compositor, editor);
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_FALSE(waitForPalette().isEmpty());

    press("no-stamp");
    ASSERT_NO_FATAL_FAILURE(answerWithReturn("Print dialog"));
    const QString printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(kSelection))) << printed.toStdString();
    // The print borrowed the Clipboard: its owner lost it, and what comes back is a copy.
    EXPECT_TRUE(m_owner->state() == QProcess::NotRunning || m_owner->waitForFinished(5000));
    expectUsersClipboardBack();
    EXPECT_TRUE(m_desktop.waitForActive(editor.appId, 10000))
        << "active: " << m_desktop.activeAppId().toStdString();
    // The Clipboard given back outlives Vellora: the keeper serves it.
    m_desktop.end(std::exchange(m_vellora, nullptr));
    EXPECT_EQ(m_desktop.paste(kUsersClipboard.back().mime), kUsersClipboard.back().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, WaylandVelloraPrint,
    testing::Values(Case{PrivateWaylandDesktop::Compositor::Sway, kGtkEditor},
                    Case{PrivateWaylandDesktop::Compositor::Sway, kQtEditor},
                    Case{PrivateWaylandDesktop::Compositor::KWin, kGtkEditor},
                    Case{PrivateWaylandDesktop::Compositor::KWin, kQtEditor}),
    [](const testing::TestParamInfo<Case>& p) {
        return PrivateWaylandDesktop::nameOf(std::get<0>(p.param)).toStdString() +
               std::get<1>(p.param).name;
    });

// The other commands "vellora --press" hands over: each does what its button does, and the
// user's Clipboard is back in every format afterwards.
class WaylandVelloraCommands
    : public WaylandVelloraTest,
      public testing::WithParamInterface<PrivateWaylandDesktop::Compositor> {};

TEST_P(WaylandVelloraCommands, EachPressedCommandDoesWhatItsButtonDoes) {
    setUpDesktop(GetParam(), kGtkEditor);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString userText = QString::fromLatin1(kUsersClipboard.front().bytes);

    // W/Date Stamp: the selection under the date's year.
    press("date-stamp");
    ASSERT_NO_FATAL_FAILURE(answerWithReturn("Print dialog"));
    QString printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(kSelection))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::number(QDate::currentDate().year())))
        << printed.toStdString();
    expectUsersClipboardBack();
    removePrints();

    // Print Clipboard: the user's own Clipboard, which stays as it was.
    press("print-clipboard");
    ASSERT_NO_FATAL_FAILURE(answerWithReturn("Print dialog"));
    printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(userText)) << printed.toStdString();
    expectUsersClipboardBack();

    // Save to PrintBoard: the Clipboard's styled text lands in the board file (its words; the
    // bold part is set apart in the file).
    const QString board =
        m_desktop.home() + QStringLiteral("/Vellora/Vellora Resources/PrintBoard");
    press("save-to-printboard");
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile file(board);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("had copied");
        },
        15000))
        << "the PrintBoard does not hold the Clipboard's text";
    expectUsersClipboardBack();
}

// The owner of the user's Clipboard never answers for its text: the print stops within the
// read's bound and says so, and nothing is printed.
TEST_P(WaylandVelloraCommands, AHungClipboardOwnerIsToldWithinTheBound) {
    setUpDesktop(GetParam(), kGtkEditor,
                 {QStringLiteral("text/plain!"), QStringLiteral("text/html!")});
    if (IsSkipped() || HasFatalFailure())
        return;
    QElapsedTimer clock;
    clock.start();
    press("no-stamp");
    ASSERT_NO_FATAL_FAILURE(answerWithReturn("message"));
    // Two seconds of silence end the read; the message comes at once after.
    EXPECT_LT(clock.elapsed(), 9000);
    EXPECT_TRUE(waitForPrintedText(3000).isNull()) << "something was printed";
    EXPECT_EQ(m_vellora->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandVelloraCommands,
                         testing::Values(PrivateWaylandDesktop::Compositor::Sway,
                                         PrivateWaylandDesktop::Compositor::KWin),
                         compositorCaseName);

// A click on the palette's No Stamp, from a pointer of the test's own. Sway focuses any window
// clicked: Vellora gives the focus back to the editor before it posts the copy key. On KWin the
// palette is a panel that takes no focus.
class WaylandVelloraPointer
    : public WaylandVelloraTest,
      public testing::WithParamInterface<PrivateWaylandDesktop::Compositor> {};

TEST_P(WaylandVelloraPointer, NoStampClickedOnThePalettePrintsTheSelection) {
    setUpDesktop(GetParam(), kGtkEditor);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QRect palette = waitForPalette();
    ASSERT_FALSE(palette.isEmpty());
    std::unique_ptr<WaylandTestPointer> pointer = WaylandTestPointer::create(*m_session);
    ASSERT_TRUE(pointer);
    ASSERT_TRUE(pointer->moveTo(palette.topLeft() + PaletteControls::NoStamp.center()));
    // The palette learns of the pointer over it.
    QThread::msleep(500);
    ASSERT_TRUE(pointer->click());
    ASSERT_NO_FATAL_FAILURE(answerWithReturn(
        "Print dialog", GetParam() == Compositor::Sway ? QStringLiteral("Print") : QString()));
    const QString printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(kSelection))) << printed.toStdString();
    expectUsersClipboardBack();
    EXPECT_TRUE(m_desktop.waitForActive(kGtkEditor.appId, 10000))
        << "active: " << m_desktop.activeAppId().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandVelloraPointer,
                         testing::Values(PrivateWaylandDesktop::Compositor::Sway,
                                         PrivateWaylandDesktop::Compositor::KWin),
                         compositorCaseName);

// Text dragged from a native Wayland window onto the palette's printer icon is printed, and the
// user's Clipboard stays with its owner: a drop never borrows it.
TEST_P(WaylandVelloraPointer, TextDroppedOnThePrinterIconIsPrintedAndTheClipboardStays) {
    setUpDesktop(GetParam(), kGtkEditor);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QRect palette = waitForPalette();
    ASSERT_FALSE(palette.isEmpty());
    const QByteArray dragged = "Words dragged from another window";
    QProcess* source =
        m_desktop.launch(QStringLiteral(WAYLAND_DRAG_SOURCE), {QString::fromLatin1(dragged)});
    ASSERT_TRUE(source);
    QRect from;
    bool floating = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            from = screenRectOf(QStringLiteral("e2e_drag_source"), source->processId(), &floating);
            return !from.isEmpty() && PrivateWaylandDesktop::logOf(source).contains("ready");
        },
        10000))
        << "the drag source did not show";
    // The source's middle, below any title bar the compositor gives it.
    const QPoint start = from.center() + QPoint(0, 20);
    ASSERT_FALSE(palette.contains(start)) << "the palette covers the drag source";
    const QPoint target = palette.topLeft() + PaletteControls::PrinterIcon.center();
    std::unique_ptr<WaylandTestPointer> pointer = WaylandTestPointer::create(*m_session);
    ASSERT_TRUE(pointer);
    ASSERT_TRUE(pointer->moveTo(start));
    QThread::msleep(300);
    ASSERT_TRUE(pointer->press());
    // In steps, so the palette is told the drag entered it and moves over it.
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        QThread::msleep(50);
        ASSERT_TRUE(pointer->moveTo(start + (target - start) * step / kSteps));
    }
    QThread::msleep(300);
    ASSERT_TRUE(pointer->release());
    if (!waitUntil([&] { return PrivateWaylandDesktop::logOf(source).contains("dropped"); }, 5000))
        GTEST_SKIP() << "the compositor did not carry a drag from its virtual pointer: "
                     << PrivateWaylandDesktop::logOf(source).toStdString();

    ASSERT_NO_FATAL_FAILURE(answerWithReturn(
        "Print dialog", GetParam() == Compositor::Sway ? QStringLiteral("Print") : QString()));
    const QString printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(dragged))) << printed.toStdString();
    EXPECT_EQ(m_owner->state(), QProcess::Running) << "the Clipboard's owner lost it";
    expectUsersClipboardBack();
}

// The print shortcut, Ctrl+Alt+P: on KWin pressed on the keyboard and told by kglobalaccel; on
// sway bound over its IPC to "vellora --press ctrl-alt-p", which the test runs itself (sway runs
// here in a user namespace of its own, whose programs cannot reach a copy that runs outside it).
class WaylandVelloraShortcut
    : public WaylandVelloraTest,
      public testing::WithParamInterface<PrivateWaylandDesktop::Compositor> {};

TEST_P(WaylandVelloraShortcut, CtrlAltPPrintsTheSelection) {
    setUpDesktop(GetParam(), kGtkEditor);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(letterFile()).lastModified() > kLongAgo; }, 20000))
        << "the shortcuts were not registered";

    if (GetParam() == Compositor::Sway)
        press("ctrl-alt-p");
    else
        ASSERT_TRUE(m_keys->post({chordOf({"Control_L", "Alt_L", "p"})}));
    ASSERT_NO_FATAL_FAILURE(answerWithReturn("Print dialog"));
    const QString printed = waitForPrintedText();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(kSelection))) << printed.toStdString();
    expectUsersClipboardBack();
    EXPECT_TRUE(m_desktop.waitForActive(kGtkEditor.appId, 10000))
        << "active: " << m_desktop.activeAppId().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandVelloraShortcut,
                         testing::Values(PrivateWaylandDesktop::Compositor::Sway,
                                         PrivateWaylandDesktop::Compositor::KWin),
                         compositorCaseName);

// GNOME tells nobody which window is in front, so the test cannot wait for Vellora's windows:
// it gives each a moment and posts its keys through a remote-desktop session of its own.
class WaylandVelloraOnMutter : public WaylandVelloraTest {};

TEST_F(WaylandVelloraOnMutter, NoStampByPressGivesTheClipboardBack) {
    if (const QStringList missing =
            PrivateWaylandDesktop::missingTools({kGtkEditor.program, QStringLiteral("pdftotext")});
        !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(QLatin1Char(' ')).toStdString();
    startCompositor(Compositor::Mutter);
    if (IsSkipped())
        return;
    QString error;
    std::unique_ptr<MutterRemoteDesktop> remote = MutterRemoteDesktop::start(&error, bus());
    ASSERT_TRUE(remote) << error.toStdString();
    // Headless mutter's seat gets its keyboard with the first key, which nobody receives.
    ASSERT_TRUE(remote->post({chordOf({"Shift_L"})}));
    const QString program = installBundle();
    ASSERT_FALSE(program.isEmpty());
    // What GNOME does not allow is told at start, in a message that Return dismisses. The
    // palette takes the focus there: the editor, started next, takes it from the palette. Started
    // as a GNOME session starts it, with no platform chosen (Qt alone would pick XWayland there,
    // and there is none), it runs natively. (The session's desktop name, not the current one:
    // that would have Qt ask GNOME's settings portal, which this bus does not offer.)
    ASSERT_TRUE(startVellora(QStringLiteral("env"),
                             {QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"),
                              QStringLiteral("XDG_SESSION_TYPE=wayland"),
                              QStringLiteral("XDG_SESSION_DESKTOP=gnome"), program}));
    EXPECT_TRUE(PrivateWaylandDesktop::logOf(m_vellora).contains("(mutter)"));
    QThread::msleep(2000);
    ASSERT_TRUE(remote->post({chordOf({"Return"})}));
    ASSERT_TRUE(m_desktop.launch(kGtkEditor.program,
                                 {writeFile(QStringLiteral("document.txt"), kSelection)}));
    // The editor has the focus once a select-all and copy of it arrive.
    ASSERT_TRUE(waitUntil(
        [&] {
            const quint64 before = remote->selectionSerial();
            return remote->post({chordOf({"Control_L", "a"})}) &&
                   remote->post(KeyChords::copy(WindowKind::Other)) &&
                   remote->waitUntil([&] { return remote->selectionSerial() != before; }, 2000);
        },
        30000))
        << "the editor copied nothing";
    ClipboardContents users;
    for (const UsersFormat& f : kUsersClipboard)
        users.push_back({f.mime, f.bytes});
    ASSERT_TRUE(remote->write(users));

    const PrivateWaylandDesktop::Output pressed =
        m_desktop.run(program, {QStringLiteral("--press"), QStringLiteral("no-stamp")}, {}, 10000);
    EXPECT_EQ(pressed.exitCode, 0) << pressed.err.toStdString();
    // The copy is read two seconds after the press; then the Print dialog takes Return. This
    // program answers Vellora's reads of the Clipboard it holds only while its session handles
    // mutter's signals.
    QString printed;
    for (int tries = 0; tries < 20 && printed.isNull(); ++tries) {
        remote->waitUntil([] { return false; }, 1500);
        printed = waitForPrintedText(200);
        if (printed.isNull() && tries >= 2)
            remote->post({chordOf({"Return"})});
    }
    EXPECT_TRUE(printed.contains(QString::fromLatin1(kSelection))) << printed.toStdString();
    ClipboardContents back;
    EXPECT_TRUE(waitUntil(
        [&] {
            const MutterRemoteDesktop::ReadResult read = remote->read();
            back = read.formats;
            return read.status == ClipboardReadStatus::Read && back == users;
        },
        15000))
        << "the Clipboard offers: " << ClipboardFormats::namesOf(back).join(' ').toStdString();
}

} // namespace

/*
 * Supplies the base fixture and helpers shared by the end-to-end tests. SetUp starts a private
 * desktop under the chosen window manager and writes files into its home folder. It then starts
 * the editor at 300,150 in 640x460, copies the built program into a bundle under the home folder,
 * starts it and waits for its palette window, and it stops if any step fails. Tests drive the
 * desktop with keys and drags and read results back through the Clipboard or through the PDFs that
 * printing writes to Documents, which pdftotext turns into lines. TearDown saves a screenshot and
 * the program's log only after a failure.
 */
#include "E2eTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <iostream>

const Editor kMousepad{"mousepad", QStringLiteral("mousepad"), QStringLiteral("mousepad")};
const Editor kFeatherpad{"featherpad", QStringLiteral("featherpad"), QStringLiteral("featherpad")};
const Editor kChromium{"chromium", QStringLiteral("chromium"), QStringLiteral("chromium")};

namespace {

// Time allowed for windows, the palette and PDFs to appear.
constexpr int kWindowMs = 20000;

// Copies a tree including hidden entries, stopping with false at the first entry that fails;
// QFile::copy does not overwrite, so a target that already exists makes it fail.
bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// Prints QString values quoted in googletest messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Turns pdftotext output into lines: form feeds between pages are removed, trailing whitespace is
// cut and trailing empty lines are dropped, while blank lines inside are kept. For example, "a
// \n\n b\n\f" splits into "a  ", "", " b", "\f" and gives "a", "", " b".
QStringList pageLinesOf(const QString& text) {
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        lines << line;
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The same lines without any blank ones: the example above gives "a", " b".
QStringList linesOf(const QString& text) {
    QStringList lines = pageLinesOf(text);
    lines.removeAll(QString());
    return lines;
}

// Parses a line made of a weekday and date ending in a four-digit year, then whitespace and an
// HH:mm:ss time, with the C locale's English names; it returns an invalid QDateTime when the shape
// or either part does not match.
QDateTime stampMoment(const QString& line) {
    static const QRegularExpression re(QStringLiteral("^(\\S.*\\d{4})\\s+(\\d{2}:\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return QDateTime();
    const QDate date = QLocale::c().toDate(m.captured(1), QStringLiteral("dddd, d MMMM yyyy"));
    const QTime time = QTime::fromString(m.captured(2), QStringLiteral("HH:mm:ss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

const QString BrowserE2eTest::kPageText = QStringLiteral("Seven quick zebras jump");

// The window position and size are the same ones startEditor applies through xdotool.
QStringList BrowserE2eTest::editorArguments() const {
    // No sandbox: the tests run as root on the build machine. --test-type keeps the warning
    // about that off the page, so that the text stays where pageTextPoint() expects it.
    return {QStringLiteral("--no-sandbox"),
            QStringLiteral("--test-type"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--no-default-browser-check"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--password-store=basic"),
            QStringLiteral("--window-position=300,150"),
            QStringLiteral("--window-size=640,460"),
            pageAddress()};
}

// Zero margins, fixed padding and a fixed font size put the text at a known spot in the window.
void BrowserE2eTest::prepareHome() {
    QFile page(desk.home() + QStringLiteral("/page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                              "<title>Zebra Page</title></head><body style=\"margin:0\">"
                              "<p style=\"margin:0;padding:30px 20px;font:%1px sans-serif\">%2</p>"
                              "</body></html>")
                   .arg(pageFontPixels())
                   .arg(kPageText)
                   .toUtf8());
}

QString BrowserE2eTest::pageAddress() const {
    return QUrl::fromLocalFile(desk.home() + QStringLiteral("/page.html")).toString();
}

QString E2eTest::artifact(const QString& name) {
    return QStringLiteral(E2E_ARTIFACTS "/") + name;
}

// Skips rather than fails when the common tools, the manager's own tools, the named programs or
// the built program are missing; an empty string from start means the desktop is up.
void E2eTest::startDesktop(const QStringList& programs) {
    const QStringList missing = PrivateDesktop::missingTools(
        PrivateDesktop::requiredTools() + PrivateDesktop::toolsOf(windowManager()) + programs);
    if (!missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(QStringLiteral(", ")).toStdString()
                     << " (scripts/install-deps installs them)";
    if (!QFileInfo(QStringLiteral(VELLORA_BIN)).isExecutable())
        GTEST_SKIP() << "Vellora is not built at " << VELLORA_BIN;
    const QString failure = desk.start(windowManager());
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// The home folder is filled before the editor starts so that the editor can open those files. A
// skip or fatal failure inside startDesktop only leaves that helper, hence the check here.
void E2eTest::SetUp() {
    startDesktop({QStringLiteral("pdftotext"), editor().program});
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(prepareHome());
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_NO_FATAL_FAILURE(startVellora());
    ASSERT_TRUE(desk.activate(editorWindow)) << "the editor is not active beside the palette";
}

// Only after a failure, and only while a display is running.
void E2eTest::TearDown() {
    if (!HasFailure() || desk.display().isEmpty())
        return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QStringLiteral("%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                               QString::fromLatin1(test->name()));
    // Parameterised test names contain '/', which would otherwise make a subfolder in the path.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString picture = artifact(QStringLiteral("failed-%1.png").arg(name));
    if (desk.screenshot(picture))
        std::cerr << "The screen at the failure: " << picture.toStdString() << '\n';
    if (vellora)
        std::cerr << "Vellora's output:\n" << PrivateDesktop::logOf(vellora).toStdString() << '\n';
}

void E2eTest::startEditor() {
    const Editor& editor = this->editor();
    ASSERT_TRUE(desk.launch(editor.program, editorArguments()))
        << "cannot start " << editor.program.toStdString();
    editorWindow = desk.waitForWindow(editor.className, kWindowMs);
    ASSERT_NE(editorWindow, 0u) << editor.program.toStdString() << " showed no window";
    // Just left of the palette, which opens 300 pixels from the right edge.
    const QString id = QString::number(editorWindow);
    // Every editor gets the same 640x460 at 300,150, so the tests' offsets hold whichever editor
    // runs.
    desk.xdotool({QStringLiteral("windowsize"), id, QStringLiteral("640"), QStringLiteral("460")});
    desk.xdotool({QStringLiteral("windowmove"), id, QStringLiteral("300"), QStringLiteral("150")});
    ASSERT_TRUE(desk.activate(editorWindow)) << editor.program.toStdString() << " is not active";
}

// The copy is checked with EXPECT, which does not stop here, so startVellora checks HasFailure
// afterwards.
QString E2eTest::velloraProgram() {
    // A bundle of its own: Vellora keeps its settings in its application folder.
    const QString built = QFileInfo(QStringLiteral(VELLORA_BIN)).absolutePath();
    const QString bundle = desk.home() + QStringLiteral("/Vellora");
    EXPECT_TRUE(copyFolder(built, bundle)) << "cannot copy the bundle " << built.toStdString();
    prepareResources(resourcesFolder());
    return bundleProgram();
}

// The executable's path inside the bundle, under the built binary's file name.
QString E2eTest::bundleProgram() const {
    return desk.home() + QStringLiteral("/Vellora/") +
           QFileInfo(QStringLiteral(VELLORA_BIN)).fileName();
}

void E2eTest::startVellora() {
    const QString program = velloraProgram();
    // Stops if copying the bundle or preparing its resources failed.
    ASSERT_FALSE(HasFailure());
    launchVellora(program);
}

void E2eTest::launchVellora(const QString& program) {
    // Reset so that a palette that never appears shows as 0 in the assertion below.
    paletteWindow = 0;
    vellora = desk.launch(program);
    ASSERT_TRUE(vellora) << "cannot start Vellora";
    const qint64 pid = vellora->processId();
    // The palette is this process's window titled "Vellora" with the full display size; the wait
    // also ends if the process exits, which leaves paletteWindow at 0 and prints the log.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (PrivateDesktop::WindowId w : desk.visibleWindows(QStringLiteral("vellora"))) {
                if (desk.windowPid(w) == pid && desk.windowName(w) == QLatin1String("Vellora") &&
                    desk.clientGeometry(w).size() == PaletteControls::FullDisplay) {
                    paletteWindow = w;
                    return true;
                }
            }
            return vellora->state() == QProcess::NotRunning;
        },
        kWindowMs));
    ASSERT_NE(paletteWindow, 0u) << "Vellora showed no palette:\n"
                                 << PrivateDesktop::logOf(vellora).toStdString();
}

void E2eTest::typeIntoEditor(const QString& text) {
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.type(text);
    // Reads the text back to confirm the typing reached the editor.
    ASSERT_EQ(editorText(), text) << "the editor did not take the typed text";
}

QString E2eTest::resourcesFolder() const {
    return desk.home() + QStringLiteral("/Vellora/Vellora Resources");
}

// Copies all of the window's text through the Clipboard and returns the last Clipboard seen, which
// is the marker if no copy arrived within 5 seconds. When the window or the Clipboard cannot be
// set, it returns a parenthesised message instead, which fails the caller's comparison.
QString E2eTest::wholeTextOf(PrivateDesktop::WindowId window) {
    if (!desk.activate(window))
        return QStringLiteral("(the window cannot be made active)");
    // A marker first, so that the copy shows as a change of the Clipboard.
    const QString marker = QStringLiteral("(no copy yet)");
    if (!desk.setClipboard(marker))
        return QStringLiteral("(the Clipboard cannot be set)");
    desk.key(QStringLiteral("ctrl+a"));
    desk.key(QStringLiteral("ctrl+c"));
    QString text;
    waitUntil(
        [&] {
            text = desk.clipboard();
            // A null string means the Clipboard could not be read, so the wait goes on.
            return !text.isNull() && text != marker;
        },
        5000);
    return text;
}

// Control rects are relative to the palette's top-left corner; for example, the centre of the 1x1
// rect at 8,64 is 8,64.
QPoint E2eTest::onPalette(const QRect& control) const {
    return paletteGeometry().topLeft() + control.center();
}

void E2eTest::clickPalette(const QRect& control) {
    desk.click(onPalette(control));
}

PrivateDesktop::WindowId E2eTest::waitForVelloraWindow(const QString& title) {
    PrivateDesktop::WindowId found = 0;
    const qint64 pid = vellora->processId();
    waitUntil(
        [&] {
            for (PrivateDesktop::WindowId w : desk.visibleWindows(QStringLiteral("vellora"))) {
                if (desk.windowPid(w) == pid && desk.windowName(w) == title)
                    found = w;
            }
            return found != 0;
        },
        kWindowMs);
    return found;
}

// A message box counts once it is the active window, titled like the palette but not the palette
// itself; the result is 0 on timeout.
PrivateDesktop::WindowId E2eTest::waitForActiveMessage(int timeoutMs) {
    PrivateDesktop::WindowId message = 0;
    waitUntil(
        [&] {
            const auto active = desk.activeWindow();
            // Message boxes take the palette's title.
            if (active && active != paletteWindow &&
                desk.windowName(active) == QLatin1String("Vellora"))
                message = active;
            return message != 0;
        },
        timeoutMs);
    return message;
}

// Only a window of this process titled Print counts, so another program's print dialog does not.
PrivateDesktop::WindowId E2eTest::waitForActivePrintDialog(int timeoutMs) {
    PrivateDesktop::WindowId dialog = 0;
    const qint64 pid = vellora->processId();
    waitUntil(
        [&] {
            const PrivateDesktop::WindowId active = desk.activeWindow();
            if (active && desk.windowName(active) == QLatin1String("Print") &&
                desk.windowPid(active) == pid)
                dialog = active;
            return dialog != 0;
        },
        timeoutMs);
    return dialog;
}

// Return accepts the dialog as it opens, and the new PDF is then read. When no dialog appears, it
// returns an empty list so the caller's comparison fails too.
QStringList E2eTest::printThroughTheDialog(const QSet<QString>& before) {
    if (waitForActivePrintDialog() == 0) {
        ADD_FAILURE() << "the Print dialog did not become the active window; active: "
                      << desk.windowName(desk.activeWindow()).toStdString();
        return {};
    }
    desk.key(QStringLiteral("Return"));
    const QString pdf = waitForNewPdfText(before);
    EXPECT_FALSE(pdf.isNull()) << "no PDF appeared in " << desk.home().toStdString()
                               << "/Documents";
    return pageLinesOf(pdf);
}

// Stores each read so that the failure message shows the last Clipboard seen.
void E2eTest::expectClipboardBack(const QString& usersClipboard) {
    QString clipboard;
    EXPECT_TRUE(waitUntil([&] { return (clipboard = desk.clipboard()) == usersClipboard; }, 10000))
        << "the Clipboard holds: " << clipboard.toStdString();
}

// Being given back means both the Clipboard and activation return to the editor.
void E2eTest::expectGivenBack(const QString& usersClipboard) {
    expectClipboardBack(usersClipboard);
    EXPECT_TRUE(waitUntil([&] { return editorIsActive(); }, 10000))
        << "active: " << desk.windowName(desk.activeWindow()).toStdString();
}

// Full paths of the PDFs in Documents, as a set so that new ones are found by subtraction.
QSet<QString> E2eTest::pdfFiles() const {
    QSet<QString> files;
    const QDir documents(desk.home() + QStringLiteral("/Documents"));
    for (const QString& name : documents.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(documents.filePath(name));
    return files;
}

// Waits for a new PDF to stop growing: two polls with the same nonzero size count as finished. For
// example, sizes 0, 4096, 8192, 8192 finish on the fourth poll. If several new PDFs exist,
// whichever the set yields first is read, and the result is a null string on timeout.
QString E2eTest::waitForNewPdfText(const QSet<QString>& before) {
    QString text;
    qint64 lastSize = -1;
    waitUntil(
        [&] {
            const QSet<QString> now = pdfFiles() - before;
            if (now.isEmpty())
                return false;
            const QString file = *now.begin();
            // Finished when it no longer grows and reads as a whole document.
            const qint64 size = QFileInfo(file).size();
            const bool steady = size > 0 && size == lastSize;
            lastSize = size;
            if (!steady)
                return false;
            const auto out =
                desk.run(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), file, QStringLiteral("-")}, {}, 10000);
            // A failed pdftotext run keeps the wait going.
            if (out.exitCode != 0)
                return false;
            // The page's font joins "fi" and its kin; the text reads them as letters.
            text = QString::fromUtf8(out.out).normalized(QString::NormalizationForm_KC);
            return true;
        },
        kWindowMs);
    return text;
}

QRect E2eTest::editorAndPaletteArea() const {
    // The smallest rectangle holding both the editor's content and the palette.
    const QRect both = desk.clientGeometry(editorWindow).united(paletteGeometry());
    // Room for the window manager's title bars and borders.
    return both.adjusted(-12, -32, 12, 12);
}

/*
 * Runs a throwaway X desktop for end-to-end tests: an Xvfb server on a display number it picks
 * itself, a private session bus where the window manager needs one, and one of several window
 * managers, all under a temporary home with a scrubbed environment. start() must come first, since
 * it fills m_environment and m_display, which launch() and run() then hand to every child.
 * Long-lived children are owned in m_processes with the server at the front, while run() starts
 * short-lived tools such as xdotool, xprop, xwininfo, xclip and import and collects their output.
 * Input, window queries, clipboard and screenshots are all built from those tools plus polling
 * with waitUntil.
 */
#include "PrivateDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/types.h>

namespace {

// The time allowed for each step of start(): a process starting, the display number, the bus
// socket, the server answering and the manager taking the screen.
constexpr int kStartMs = 15000;

// Base 0 lets toULong read both decimal and 0x-prefixed hex, so "12582919" and "0xc00007" give the
// same id; anything unparsable gives 0, which callers treat as no window.
PrivateDesktop::WindowId toWindow(const QString& text) {
    bool ok = false;
    const PrivateDesktop::WindowId id = text.trimmed().toULong(&ok, 0);
    return ok ? id : 0;
}

// Finds "label:" followed by an optional minus sign and digits, so "Width: 640" gives 640; a
// missing label gives -1. The label goes into the pattern as it stands, so it must hold no regex
// metacharacters.
int fieldOf(const QString& xwininfo, const char* label) {
    const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
    const QRegularExpressionMatch m = re.match(xwininfo);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// How a window manager is started: compositing off everywhere, so that what the tests see on
// the screen is what the windows drew.
struct ManagerStart {
    QString program;
    QStringList arguments;
    // Whether it gets a session bus of its own: those that keep settings through one, or whose
    // libraries would otherwise start one that outlives the desktop.
    bool ownBus;
    // A variable set for the manager alone, if any.
    QString variable;
    // Only used when variable is not empty.
    QString value;
};

// Openbox, and any value outside the enum, falls through to the openbox default, which has no
// arguments and no bus of its own.
ManagerStart startOf(PrivateDesktop::WindowManager manager) {
    using WM = PrivateDesktop::WindowManager;
    switch (manager) {
    case WM::Xfwm4:
        return {QStringLiteral("xfwm4"), {QStringLiteral("--compositor=off")}, true, {}, {}};
    case WM::Metacity:
        return {QStringLiteral("metacity"),
                {QStringLiteral("--compositor=none"), QStringLiteral("--sm-disable")},
                true,
                {},
                {}};
    case WM::KWinX11:
        // Its title bars come from its decoration plugin (Breeze where installed).
        return {QStringLiteral("kwin_x11"),
                {QStringLiteral("--replace")},
                true,
                QStringLiteral("KWIN_COMPOSE"),
                QStringLiteral("N")};
    case WM::Openbox:
        break;
    }
    return {QStringLiteral("openbox"), {}, false, {}, {}};
}

} // namespace

// Checks the condition before the clock, so a condition that is already true wins even with a zero
// timeout; the condition's own run time counts toward the timeout. It blocks the calling thread in
// plain sleeps and runs no event loop.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (condition())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

// True only if the condition holds at every 20 ms check for the whole duration and once more at
// the end; a zero duration is a single check.
bool holdsFor(const std::function<bool()>& condition, int durationMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < durationMs) {
        if (!condition())
            return false;
        QThread::msleep(20);
    }
    return condition();
}

PrivateDesktop::PrivateDesktop() = default;

PrivateDesktop::~PrivateDesktop() {
    // Clients first, the server last: it was started first.
    while (!m_processes.empty()) {
        // end() erases the process it is given, so each pass shrinks the list by one.
        end(m_processes.back().get());
    }
}

// Tools every desktop needs whatever its manager; pair with missingTools to decide whether tests
// can run.
QStringList PrivateDesktop::requiredTools() {
    return {QStringLiteral("Xvfb"),     QStringLiteral("xdotool"), QStringLiteral("xprop"),
            QStringLiteral("xwininfo"), QStringLiteral("xclip"),   QStringLiteral("import")};
}

// Mirrors what start() launches: the manager, plus dbus-daemon when that manager gets its own bus.
QStringList PrivateDesktop::toolsOf(WindowManager manager) {
    const ManagerStart how = startOf(manager);
    return how.ownBus ? QStringList{how.program, QStringLiteral("dbus-daemon")}
                      : QStringList{how.program};
}

// Keeps the given order; an empty result means every program was found on the PATH.
QStringList PrivateDesktop::missingTools(const QStringList& programs) {
    QStringList missing;
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    }
    return missing;
}

// Returns an empty string on success, otherwise a message. Processes started before a failure stay
// in m_processes and are ended by end() or the destructor.
QString PrivateDesktop::start(WindowManager manager) {
    if (!m_home.isValid())
        return QStringLiteral("cannot create a temporary home folder");
    const QString home = m_home.path();
    for (const char* folder : {"Documents", ".config", ".cache", ".local/share", "runtime", "logs"})
        QDir(home).mkpath(QString::fromLatin1(folder));
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Starts from the caller's environment but drops every variable that would point a child at
    // the real display, bus, session or documents folder.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
          "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM", "XDG_DOCUMENTS_DIR"})
        m_environment.remove(QString::fromLatin1(name));
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // One fixed locale for every child, so tool output such as getmouselocation's text does not
    // depend on the host's settings.
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Without a session bus, GTK's settings backend would try to start one for every change.
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    // Qt clients use X even when the host session is Wayland.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // The server tells its display number on the descriptor given to -displayfd: our stdout.
    auto server = std::make_unique<QProcess>();
    server->setProcessEnvironment(m_environment);
    server->setStandardErrorFile(home + QStringLiteral("/logs/Xvfb.log"));
    // The 1280x800 screen size is assumed again by parkPointer and screenshot.
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QProcess* x = server.get();
    // Owned before the start check, so a server that fails is still ended; being first, it stays
    // at the front, which endServer relies on.
    m_processes.push_back(std::move(server));
    if (!x->waitForStarted(kStartMs))
        return QStringLiteral("Xvfb did not start: ") + x->errorString();
    QByteArray number;
    // Reads until a line end arrives or the server exits. An output of "99\n" is trimmed to "99",
    // giving display ":99".
    const bool told = waitUntil(
        [&] {
            x->waitForReadyRead(100);
            number += x->readAllStandardOutput();
            return number.contains('\n') || x->state() == QProcess::NotRunning;
        },
        kStartMs);
    number = number.trimmed();
    // On a timeout, or an exit with nothing said, the tail of the server's own log explains why.
    if (!told || number.isEmpty()) {
        QFile log(home + QStringLiteral("/logs/Xvfb.log"));
        log.open(QIODevice::ReadOnly);
        return QStringLiteral("Xvfb gave no display number: ") +
               QString::fromLocal8Bit(log.readAll().right(500));
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);

    const ManagerStart how = startOf(manager);
    const QString& wm = how.program;
    if (how.ownBus) {
        // The bus is ours, started here and ended with the desktop, with the services it
        // starts; dbus-run-session would leave both running once it is ended itself.
        const QString socket = home + QStringLiteral("/runtime/bus");
        // --nofork keeps the daemon a child of ours, so it is ended with the desktop.
        if (!launch(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--address=unix:path=") + socket}))
            return QStringLiteral("dbus-daemon did not start");
        // The socket file appearing is the sign that the bus listens; only then is the address
        // exported, so the manager launched below inherits it.
        if (!waitUntil([&] { return QFileInfo::exists(socket); }, kStartMs))
            return QStringLiteral("dbus-daemon made no bus");
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                             QStringLiteral("unix:path=") + socket);
    }
    // The number is told as the server starts listening; wait until it answers a client.
    if (!waitUntil(
            [this] {
                return run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("-len"), QStringLiteral("0")})
                           .exitCode == 0;
            },
            kStartMs))
        return QStringLiteral("Xvfb does not answer on ") + m_display;
    // A running manager sets _NET_SUPPORTING_WM_CHECK on the root window; xprop prints "window id"
    // only when that property is set.
    const auto managing = [this] {
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .out.contains("window id");
    };
    // On a loaded machine a window manager now and then ends before it takes the screen: a
    // second start is what a user would do too.
    QString log;
    // The variable is in m_environment only while launch() copies it into the new process, so
    // later clients never inherit it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!how.variable.isEmpty())
            m_environment.insert(how.variable, how.value);
        QProcess* process = launch(wm, how.arguments);
        if (!how.variable.isEmpty())
            m_environment.remove(how.variable);
        if (!process)
            return wm + QStringLiteral(" did not start");
        // The wait also ends when the manager exits, hence the second check of managing().
        if (waitUntil([&] { return managing() || process->state() == QProcess::NotRunning; },
                      kStartMs) &&
            managing())
            return QString();
        log = process->property("log").toString();
        // A manager still running but not managing gets no second start; only one that exited is
        // tried again.
        if (process->state() != QProcess::NotRunning)
            break;
    }
    // The log of the last attempt's manager.
    QFile said(log);
    said.open(QIODevice::ReadOnly);
    return wm + QStringLiteral(" did not take over the screen of ") + m_display +
           QStringLiteral("; it said: ") + QString::fromLocal8Bit(said.readAll().right(500));
}

// A null value removes the variable and an empty one sets it empty; only processes started
// afterwards see the change.
void PrivateDesktop::setVariable(const QString& name, const QString& value) {
    if (value.isNull())
        m_environment.remove(name);
    else
        m_environment.insert(name, value);
}

// The log is named after the program and the number of processes owned at that moment, e.g.
// logs/xclip-3.log. Standard error is appended to the file that standard output truncates, so both
// land in one file. A process that fails to start is destroyed and nullptr returned.
QProcess* PrivateDesktop::launch(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    // Into a file, not a pipe: nobody reads a pipe here, and a full one would stop the program.
    const QString log = QStringLiteral("%1/logs/%2-%3.log")
                            .arg(home(), QFileInfo(program).fileName())
                            .arg(m_processes.size());
    process->setStandardOutputFile(log);
    process->setStandardErrorFile(log, QIODevice::Append);
    process->setProperty("log", log);
    process->start(program, arguments);
    if (!process->waitForStarted(kStartMs))
        return nullptr;
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

void PrivateDesktop::endServer() {
    // The server is the first process started; ended politely, it removes its lock and socket
    // for the next one.
    if (!m_processes.empty())
        end(m_processes.front().get());
}

// Sends SIGTERM, waits up to 3 s, then kills and waits again. Erasing the entry deletes the
// QProcess, so callers' pointers to it are invalid afterwards; m_clipboardOwner is cleared first
// for that reason. Null is ignored.
void PrivateDesktop::end(QProcess* process) {
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    if (process == m_clipboardOwner)
        m_clipboardOwner = nullptr;
    for (auto it = m_processes.begin(); it != m_processes.end(); ++it) {
        if (it->get() == process) {
            m_processes.erase(it);
            break;
        }
    }
}

// A null process or a missing log gives an empty array; the process must still be owned, since
// end() deletes it.
QByteArray PrivateDesktop::logOf(const QProcess* process) {
    QFile log(process ? process->property("log").toString() : QString());
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Synchronous. A program that fails to start or outlives the timeout leaves the Output as
// default-built, the latter after being killed; a crash gives exit code -1.
PrivateDesktop::Output PrivateDesktop::run(const QString& program, const QStringList& arguments,
                                           const QByteArray& input, int timeoutMs) const {
    Output output;
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return output;
    if (!input.isEmpty()) {
        process.write(input);
        process.waitForBytesWritten(timeoutMs);
    }
    // Closing stdin gives tools that read it an end of input, even when nothing was written.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return output;
    }
    output.out = process.readAllStandardOutput();
    output.err = process.readAllStandardError();
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return output;
}

// Trimmed standard output on success, otherwise an empty string.
QString PrivateDesktop::xdotool(const QStringList& arguments) const {
    const Output o = run(QStringLiteral("xdotool"), arguments);
    return o.exitCode == 0 ? QString::fromUtf8(o.out).trimmed() : QString();
}

PrivateDesktop::WindowId PrivateDesktop::activeWindow() const {
    return toWindow(xdotool({QStringLiteral("getactivewindow")}));
}

QString PrivateDesktop::windowName(WindowId window) const {
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)});
}

// An empty answer gives 0 through toLongLong.
qint64 PrivateDesktop::windowPid(WindowId window) const {
    return xdotool({QStringLiteral("getwindowpid"), QString::number(window)}).toLongLong();
}

QRect PrivateDesktop::clientGeometry(WindowId window) const {
    // xwininfo gives the client window's own place on the screen; xdotool's geometry adds the
    // frame's offsets to it a second time.
    const Output o =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (o.exitCode != 0)
        return QRect();
    const QString info = QString::fromUtf8(o.out);
    // A field missing from the output gives -1 in its place.
    return QRect(fieldOf(info, "Absolute upper-left X"), fieldOf(info, "Absolute upper-left Y"),
                 fieldOf(info, "Width"), fieldOf(info, "Height"));
}

// The anchors make "foo" match only that class name and not "foobar"; the name is used as a regex
// as it stands. xdotool fails when nothing matches, which gives an empty list.
QList<PrivateDesktop::WindowId> PrivateDesktop::visibleWindows(const QString& className) const {
    QList<WindowId> windows;
    const QString found =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--classname"), QStringLiteral("^%1$").arg(className)});
    for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (const WindowId id = toWindow(line))
            windows << id;
    }
    return windows;
}

// The first match, or 0 once the timeout passes.
PrivateDesktop::WindowId PrivateDesktop::waitForWindow(const QString& className,
                                                       int timeoutMs) const {
    WindowId found = 0;
    waitUntil(
        [&] {
            const QList<WindowId> windows = visibleWindows(className);
            found = windows.isEmpty() ? 0 : windows.first();
            return found != 0;
        },
        timeoutMs);
    return found;
}

// Every hex id in xprop's output, in printed order, which for this EWMH property runs bottom to
// top; a missing property gives an empty list.
QList<PrivateDesktop::WindowId> PrivateDesktop::stacking() const {
    QList<WindowId> windows;
    const Output o = run(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const QString text = QString::fromUtf8(o.out);
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(text); it.hasNext();)
        windows << toWindow(it.next().captured(0));
    return windows;
}

bool PrivateDesktop::activate(WindowId window) const {
    xdotool({QStringLiteral("windowactivate"), QString::number(window)});
    // Activation goes through the manager and is not immediate, hence the polling.
    return waitUntil([&] { return activeWindow() == window; }, 5000);
}

bool PrivateDesktop::movePointer(QPoint screen) const {
    // Not "mousemove --sync": it waits for a motion, and there is none when the pointer is
    // there already.
    const QString x = QString::number(screen.x()), y = QString::number(screen.y());
    xdotool({QStringLiteral("mousemove"), x, y});
    return waitUntil(
        [&] {
            const QString at = xdotool({QStringLiteral("getmouselocation")});
            // getmouselocation prints e.g. "x:100 y:200 screen:0 window:…"; the trailing space
            // keeps x:10 from matching x:100.
            return at.startsWith(QStringLiteral("x:%1 y:%2 ").arg(x, y));
        },
        5000);
}

void PrivateDesktop::click(QPoint screen) const {
    // No click if the pointer never arrived.
    if (movePointer(screen))
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// Presses, moves in two phases and releases, with pauses so each toolkit sees separate events. The
// first phase moves 60 px right and 1 down, e.g. from (100,100) to (160,101), which is where the
// second phase starts.
void PrivateDesktop::drag(QPoint from, QPoint to) const {
    auto moveTo = [this](QPoint p) {
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    if (!movePointer(from))
        return;
    QThread::msleep(300);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QThread::msleep(300);
    // Past the drag threshold of every toolkit, in small steps as a hand moves.
    for (int step = 1; step <= 20; ++step) {
        moveTo(from + QPoint(3 * step, 1));
        QThread::msleep(30);
    }
    constexpr int kSteps = 12;
    const QPoint start = from + QPoint(60, 1);
    for (int step = 1; step <= kSteps; ++step) {
        // QPoint division rounds: from (160,101) to (400,301) the first step is (240,200)/12
        // added, giving (180,118).
        moveTo(start + (to - start) * step / kSteps);
        QThread::msleep(60);
    }
    // A last small move over the target: some sources send their position only on motion.
    QThread::msleep(300);
    // The drop lands one pixel right of and below the target.
    moveTo(to + QPoint(1, 1));
    QThread::msleep(500);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void PrivateDesktop::parkPointer() const {
    // The bottom-right pixel of the 1280x800 screen, away from windows placed on it.
    movePointer(QPoint(1279, 799));
}

// Keys are space-separated names such as "ctrl+v Tab"; --clearmodifiers releases held modifiers
// for the keystrokes.
void PrivateDesktop::key(const QString& keys) const {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
            keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void PrivateDesktop::type(const QString& text) const {
    // xdotool types a line feed as a key that editors ignore; a line break is a Return here.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            key(QStringLiteral("Return"));
        if (!lines[i].isEmpty())
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"),
                     lines[i]});
    }
}

// Ends the previous owner first, so one xclip at most holds the selection; a failed launch leaves
// m_clipboardOwner null.
QProcess* PrivateDesktop::takeClipboard(const QStringList& xclipArguments) {
    end(m_clipboardOwner);
    // -quiet keeps xclip in the foreground, so that it stays ours to end.
    m_clipboardOwner = launch(QStringLiteral("xclip"),
                              QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-quiet")} +
                                  xclipArguments);
    return m_clipboardOwner;
}

bool PrivateDesktop::holdOnClipboard(const QString& target, const QByteArray& bytes) {
    // Text goes as xclip offers it by default, under every X text target.
    const bool text = target == QLatin1String("UTF8_STRING");
    QProcess* owner =
        takeClipboard(text ? QStringList() : QStringList{QStringLiteral("-t"), target});
    if (!owner)
        return false;
    owner->write(bytes);
    // A large text goes through the pipe in many writes.
    while (owner->bytesToWrite() > 0 && owner->waitForBytesWritten(5000)) {
    }
    // The end of input is what lets xclip take the selection with the bytes written.
    owner->closeWriteChannel();
    // Reading the bytes back confirms that xclip owns the selection before the caller goes on.
    return waitUntil([&] { return clipboardBytes(target) == bytes; }, 5000);
}

bool PrivateDesktop::setClipboard(const QString& text) {
    return holdOnClipboard(QStringLiteral("UTF8_STRING"), text.toUtf8());
}

bool PrivateDesktop::setClipboardHtml(const QString& html) {
    return holdOnClipboard(QStringLiteral("text/html"), html.toUtf8());
}

// A failing read gives a null array while an empty successful one gives an empty non-null array,
// so callers can tell no owner from empty content.
QByteArray PrivateDesktop::clipboardBytes(const QString& target, int timeoutMs) const {
    const Output o = run(QStringLiteral("xclip"),
                         {QStringLiteral("-o"), QStringLiteral("-selection"),
                          QStringLiteral("clipboard"), QStringLiteral("-t"), target},
                         {}, timeoutMs);
    if (o.exitCode != 0)
        return QByteArray();
    return o.out.isNull() ? QByteArray("") : o.out;
}

// A stopped owner keeps the selection but answers no requests until continued; false when there is
// no running owner or the signal fails.
bool PrivateDesktop::freezeClipboardOwner(bool frozen) {
    if (!m_clipboardOwner || m_clipboardOwner->state() != QProcess::Running)
        return false;
    return ::kill(pid_t(m_clipboardOwner->processId()), frozen ? SIGSTOP : SIGCONT) == 0;
}

bool PrivateDesktop::setClipboardPicture(const QString& pngFile) {
    // xclip reads the picture from the file itself via -i.
    if (!takeClipboard(
            {QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), pngFile}))
        return false;
    return waitUntil(
        [&] {
            const Output o =
                run(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"),
                     QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
            // Success is image/png being offered in TARGETS; the bytes are not compared.
            return o.out.contains("image/png");
        },
        5000);
}

QString PrivateDesktop::clipboard() const {
    const Output o =
        run(QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // A failing read gives a null string.
    if (o.exitCode != 0)
        return QString();
    return QString::fromUtf8(o.out.isNull() ? QByteArray("") : o.out);
}

// An empty area shoots the whole root window. Otherwise the area is clipped to the screen, e.g.
// (1200,700) sized 200x200 becomes "80x100+1200+700", and +repage drops the page offset so the
// image starts at 0,0. The target's folder is created first.
bool PrivateDesktop::screenshot(const QString& file, const QRect& area) const {
    QStringList arguments{QStringLiteral("-window"), QStringLiteral("root")};
    if (!area.isEmpty()) {
        const QRect screen(0, 0, 1280, 800);
        const QRect part = area.intersected(screen);
        arguments << QStringLiteral("-crop")
                  << QStringLiteral("%1x%2+%3+%4")
                         .arg(part.width())
                         .arg(part.height())
                         .arg(part.x())
                         .arg(part.y())
                  << QStringLiteral("+repage");
    }
    arguments << file;
    QDir().mkpath(QFileInfo(file).absolutePath());
    return run(QStringLiteral("import"), arguments, {}, 20000).exitCode == 0;
}

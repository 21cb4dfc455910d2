/*
 * Sets up a private Wayland session for end-to-end tests: a fresh temporary home with its own
 * runtime folder, a private D-Bus daemon, then sway, KWin or mutter running headless, and on
 * request xdg-desktop-portal with the compositor's backend. start() must come first, because it
 * builds m_environment, which launch(), run() and copy() hand to every child; a variable inserted
 * later reaches only programs started after it. Processes that launch() or copy() starts are owned
 * in m_processes and ended newest first by the destructor. The clipboard goes through a wl-copy
 * kept running in the background and wl-paste run to its end, and the focused application is read
 * from swaymsg's tree or, under KWin, from a window-list helper.
 */
#include "PrivateWaylandDesktop.h"

#include "PrivateBus.h"
#include "PrivateDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace {

// Limit for each wait while things come up: a program starting, a socket appearing, bus names
// registering, and wl-copy offering its type.
constexpr int kStartMs = 20000;

// The focused node of sway's tree, searched the way swaymsg's users do.
QString focusedAppId(const QJsonObject& node) {
    if (node.value(QLatin1String("focused")).toBool())
        return node.value(QLatin1String("app_id")).toString();
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            const QString found = focusedAppId(child.toObject());
            // An empty result counts as not found, so a focused node without an app_id lets the
            // search go on to the siblings.
            if (!found.isEmpty())
                return found;
        }
    return QString();
}

} // namespace

// QTemporaryDir replaces the trailing XXXXXX with random characters and, by default, removes the
// folder with everything in it when the object is destroyed.
PrivateWaylandDesktop::PrivateWaylandDesktop()
    : m_home(QDir::tempPath() + QStringLiteral("/vellora-wayland-XXXXXX")) {}

PrivateWaylandDesktop::~PrivateWaylandDesktop() {
    // Clients first, the compositor and the bus last: they were started first.
    while (!m_processes.empty())
        end(m_processes.back().get());
}

// Gives the compositor's name for error texts; Mutter falls through to the return after the
// switch, so every path returns a value.
QString PrivateWaylandDesktop::nameOf(Compositor compositor) {
    switch (compositor) {
    case Compositor::Sway:
        return QStringLiteral("sway");
    case Compositor::KWin:
        return QStringLiteral("KWin");
    case Compositor::Mutter:
        break;
    }
    return QStringLiteral("mutter");
}

// Every compositor needs dbus-daemon, wayland-info as the readiness probe, and wl-copy and
// wl-paste for the clipboard; sway also needs swaymsg for its tree and unshare to start in a user
// namespace, and KWin needs kbuildsycoca5 for trust().
QStringList PrivateWaylandDesktop::requiredTools(Compositor compositor) {
    QStringList tools = {QStringLiteral("dbus-daemon"), QStringLiteral("wayland-info"),
                         QStringLiteral("wl-copy"), QStringLiteral("wl-paste")};
    switch (compositor) {
    case Compositor::Sway:
        return tools << QStringLiteral("sway") << QStringLiteral("swaymsg")
                     << QStringLiteral("unshare");
    case Compositor::KWin:
        return tools << QStringLiteral("kwin_wayland") << QStringLiteral("kbuildsycoca5");
    case Compositor::Mutter:
        break;
    }
    return tools << QStringLiteral("mutter");
}

QStringList PrivateWaylandDesktop::missingTools(const QStringList& programs) {
    return PrivateDesktop::missingTools(programs);
}

QString PrivateWaylandDesktop::runtimeDir() const {
    return home() + QStringLiteral("/runtime");
}

QString PrivateWaylandDesktop::socketPath() const {
    return runtimeDir() + QLatin1Char('/') + m_socket;
}

// Order matters: tools checked, folders made, environment built, bus started, compositor started;
// a failure returns its reason, and whatever already runs is left for the destructor to end.
QString PrivateWaylandDesktop::start(Compositor compositor) {
    m_compositor = compositor;
    const QStringList missing = missingTools(requiredTools(compositor));
    if (!missing.isEmpty())
        return QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "));
    if (!m_home.isValid())
        return QStringLiteral("cannot create a temporary home folder");
    // mkpath also makes the parent folders; applications receives trust()'s desktop entries, logs
    // receives launch()'s output files and bin receives the KWin copy.
    for (const char* folder :
         {".config", ".cache", ".local/share/applications", "runtime", "logs", "bin"})
        QDir(home()).mkpath(QString::fromLatin1(folder));
    // Wayland refuses a runtime folder that others may enter.
    QFile::setPermissions(runtimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Starts from this process's environment but strips every variable that could point children
    // at the host's display, bus or session; XDG_DATA_DIRS is removed here and set again below to
    // the system folders alone.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
          "SESSION_MANAGER", "SWAYSOCK", "I3SOCK", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
          "QT_QPA_PLATFORM", "GDK_BACKEND", "XDG_DATA_DIRS"})
        m_environment.remove(QString::fromLatin1(name));
    const QString h = home();
    m_environment.insert(QStringLiteral("HOME"), h);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/.cache"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
    m_environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                         QStringLiteral("/usr/local/share:/usr/share"));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Keeps GSettings values in memory, so programs neither read nor write settings on disk.
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));

    // The bus comes before the compositor so that the compositor and every client inherit
    // DBUS_SESSION_BUS_ADDRESS, which startBus() sets only once the socket exists.
    const QString bus = startBus();
    if (!bus.isEmpty())
        return bus;
    switch (compositor) {
    case Compositor::Sway:
        return startSway();
    case Compositor::KWin:
        return startKWin();
    case Compositor::Mutter:
        break;
    }
    return startMutter();
}

// Writes a configuration from privateBusConfig() for the socket in the runtime folder, runs
// dbus-daemon in the foreground so it stays a child that launch() owns, and publishes the address
// only after the socket file appears.
QString PrivateWaylandDesktop::startBus() {
    const QString socket = runtimeDir() + QStringLiteral("/bus");
    QFile config(home() + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(privateBusConfig(QStringLiteral("unix:path=") + socket)) < 0)
        return QStringLiteral("cannot write the bus's configuration");
    config.close();
    if (!launch(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork")}))
        return QStringLiteral("dbus-daemon did not start");
    if (!waitUntil([&] { return QFileInfo::exists(socket); }, kStartMs))
        return QStringLiteral("dbus-daemon made no bus");
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QStringLiteral("unix:path=") + socket);
    return QString();
}

QString PrivateWaylandDesktop::startSway() {
    const QString config = home() + QStringLiteral("/sway.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write sway's configuration");
    // No Xwayland, one headless output of 1280x800, and focus that does not follow the pointer, so
    // only explicit actions change the active window.
    file.write("xwayland disable\n"
               "output HEADLESS-1 resolution 1280x800\n"
               "focus_follows_mouse no\n");
    file.close();
    // These go into m_environment itself, so clients launched afterwards carry them too.
    m_environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    m_environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // sway refuses to run as root; in a user namespace of its own it is user 1000.
    QProcess* sway = launch(QStringLiteral("unshare"),
                            {QStringLiteral("--user"), QStringLiteral("--map-user=1000"),
                             QStringLiteral("--map-group=1000"), QStringLiteral("sway"),
                             QStringLiteral("-c"), config});
    if (!sway)
        return QStringLiteral("unshare did not start");
    const QDir runtime(runtimeDir());
    // The wait ends early when sway exits, so a crash is reported at once instead of after
    // kStartMs; otherwise it needs both the Wayland socket and the IPC socket, which QDir::System
    // is needed to list.
    const bool made = waitUntil(
        [&] {
            return sway->state() == QProcess::NotRunning ||
                   (!runtime.entryList({QStringLiteral("wayland-?")}, QDir::System).isEmpty() &&
                    !runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System)
                         .isEmpty());
        },
        kStartMs);
    // The state is checked again because waitUntil also returns true when sway has ended.
    if (!made || sway->state() == QProcess::NotRunning)
        return QStringLiteral("sway made no socket: ") + tailOfLog(sway);
    // The first match of each pattern is taken; SWAYSOCK lets swaymsg and clients reach the IPC
    // socket, and waitForSocket() still confirms that the display answers.
    const QString display = runtime.entryList({QStringLiteral("wayland-?")}, QDir::System).first();
    m_swaySocket = runtime.absoluteFilePath(
        runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System).first());
    m_environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return waitForSocket(display, sway);
}

QString PrivateWaylandDesktop::startKWin() {
    // The packaged binary carries a file capability that a container may refuse to run ("not
    // permitted"); a copy without it runs alike.
    const QString copy = home() + QStringLiteral("/bin/kwin_wayland");
    if (!QFile::copy(QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")), copy))
        return QStringLiteral("cannot copy kwin_wayland");
#ifdef WAYLAND_WINDOWS
    // Written before KWin starts, so the window list works from its first connection.
    trust(QStringLiteral(WAYLAND_WINDOWS), kdePrivilegedInterfaces());
#endif
    const QString name = QStringLiteral("wayland-vellora");
    // KWin itself runs with Qt's offscreen platform while its clients keep wayland; m_environment
    // is swapped around the launch because launch() reads the member, and is restored before the
    // failure check so a failed launch cannot leave it changed.
    QProcessEnvironment kwinEnvironment = m_environment;
    kwinEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QProcessEnvironment clients = m_environment;
    m_environment = kwinEnvironment;
    QProcess* kwin = launch(copy, {QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"),
                                   QStringLiteral("--no-kactivities"), QStringLiteral("--socket"),
                                   name, QStringLiteral("--width"), QStringLiteral("1280"),
                                   QStringLiteral("--height"), QStringLiteral("800")});
    m_environment = clients;
    if (!kwin)
        return QStringLiteral("kwin_wayland did not start");
    return waitForSocket(name, kwin);
}

// Headless, without X11, on a virtual monitor of the same 1280x800 size as the other compositors.
QString PrivateWaylandDesktop::startMutter() {
    const QString name = QStringLiteral("wayland-vellora");
    QProcess* mutter =
        launch(QStringLiteral("mutter"),
               {QStringLiteral("--wayland"), QStringLiteral("--headless"),
                QStringLiteral("--no-x11"), QStringLiteral("--wayland-display=") + name,
                QStringLiteral("--virtual-monitor"), QStringLiteral("1280x800")});
    if (!mutter)
        return QStringLiteral("mutter did not start");
    return waitForSocket(name, mutter);
}

// The name and WAYLAND_DISPLAY are set before waiting, so each wayland-info probe, limited to 5 s,
// already connects to this compositor; m_compositorProcess is set only on success, so
// endCompositor() does nothing after a failed start.
QString PrivateWaylandDesktop::waitForSocket(const QString& name, QProcess* compositor) {
    m_socket = name;
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), name);
    const bool answers = waitUntil(
        [&] {
            return compositor->state() == QProcess::NotRunning ||
                   (QFileInfo::exists(socketPath()) &&
                    run(QStringLiteral("wayland-info"), {}, {}, 5000).exitCode == 0);
        },
        kStartMs);
    if (!answers || compositor->state() == QProcess::NotRunning)
        return QStringLiteral("%1 does not answer on %2: %3")
            .arg(nameOf(m_compositor), name, tailOfLog(compositor));
    m_compositorProcess = compositor;
    return QString();
}

// The compositor is killed outright rather than asked to quit; end() then waits for it and drops
// it from m_processes and m_compositorProcess.
void PrivateWaylandDesktop::endCompositor() {
    if (m_compositorProcess) {
        m_compositorProcess->kill();
        end(m_compositorProcess);
    }
}

// The last 800 bytes of the program's log, for error texts that say why it stopped.
QString PrivateWaylandDesktop::tailOfLog(const QProcess* process) const {
    return QString::fromLocal8Bit(logOf(process).right(800));
}

QString PrivateWaylandDesktop::busAddress() const {
    return m_environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
}

// Looks in /usr/libexec, /usr/lib/libexec and each /usr/lib/<triplet>/libexec; the portal comes
// first, then the backend for KWin or Mutter, so Sway gives one entry and the others two.
// findExecutable returns an empty text for a missing program, which stays in the list.
QStringList PrivateWaylandDesktop::portalPrograms(Compositor compositor) {
    // Debian keeps the portal in /usr/libexec and KDE's backend in the multiarch libexec.
    QStringList folders = {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/libexec")};
    for (const QString& arch :
         QDir(QStringLiteral("/usr/lib"))
             .entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QStringLiteral("/usr/lib/%1/libexec").arg(arch);
    QStringList names = {QStringLiteral("xdg-desktop-portal")};
    if (compositor == Compositor::KWin)
        names << QStringLiteral("xdg-desktop-portal-kde");
    if (compositor == Compositor::Mutter)
        names << QStringLiteral("xdg-desktop-portal-gnome");
    QStringList programs;
    for (const QString& name : names)
        programs << QStandardPaths::findExecutable(name, folders);
    return programs;
}

QString PrivateWaylandDesktop::startPortal() {
    const QStringList programs = portalPrograms(m_compositor);
    // A missing program shows up as an empty entry in the list.
    if (programs.contains(QString()))
        return QStringLiteral("not installed: xdg-desktop-portal or its backend for ") +
               nameOf(m_compositor);
    // The portal picks its backends by the desktop's name, and falls back to any other one it
    // finds installed for what they lack (xdg-desktop-portal 1.16): it is shown the desktop's own
    // backend alone, as a session of that desktop has.
    const QString portals = home() + QStringLiteral("/portals");
    QDir().mkpath(portals);
    // Sway gets no backend file, so its portal folder stays empty.
    const QString backend = m_compositor == Compositor::KWin     ? QStringLiteral("kde.portal")
                            : m_compositor == Compositor::Mutter ? QStringLiteral("gnome.portal")
                                                                 : QString();
    if (!backend.isEmpty() &&
        !QFile::copy(QStringLiteral("/usr/share/xdg-desktop-portal/portals/") + backend,
                     portals + QLatin1Char('/') + backend))
        return QStringLiteral("not installed: ") + backend;
    // The portal variables apply only to the portal programs; m_environment is restored before
    // returning, on failure as well.
    const QProcessEnvironment before = m_environment;
    m_environment.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), portals);
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"),
                         m_compositor == Compositor::KWin     ? QStringLiteral("KDE")
                         : m_compositor == Compositor::Mutter ? QStringLiteral("GNOME")
                                                              : QStringLiteral("sway"));
    QString why;
    // The backends first: the portal looks for them once, when it starts.
    for (qsizetype i = programs.size() - 1; i >= 0 && why.isEmpty(); --i)
        if (!launch(programs[i]))
            why = programs[i] + QStringLiteral(" did not start");
    m_environment = before;
    if (!why.isEmpty())
        return why;
    // Probes on a named private connection until every wanted name is registered, and drops that
    // connection by name afterwards; a missing interface counts as not yet up.
    const QString address = busAddress();
    const QString name = QStringLiteral("portal-probe");
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    QStringList wanted = {QStringLiteral("org.freedesktop.portal.Desktop")};
    if (m_compositor == Compositor::KWin)
        wanted << QStringLiteral("org.freedesktop.impl.portal.desktop.kde");
    if (m_compositor == Compositor::Mutter)
        wanted << QStringLiteral("org.freedesktop.impl.portal.desktop.gnome");
    const bool up = waitUntil(
        [&] {
            for (const QString& service : wanted)
                if (!bus.interface() || !bus.interface()->isServiceRegistered(service))
                    return false;
            return true;
        },
        kStartMs);
    QDBusConnection::disconnectFromBus(name);
    if (!up)
        return QStringLiteral("the portal did not come up on the bus: ") +
               wanted.join(QLatin1Char(' '));
    return QString();
}

// Copies three variables into this test process so that Wayland code running inside it uses the
// private session; a variable not in m_environment, such as SWAYSOCK under KWin or Mutter, is set
// to an empty value.
void PrivateWaylandDesktop::exportToThisProcess() const {
    for (const char* name : {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "SWAYSOCK"})
        qputenv(name, m_environment.value(QString::fromLatin1(name)).toLocal8Bit());
}

// Each child gets m_environment as it is at this moment. The log is named after the program's file
// name and the count of owned processes: with dbus-daemon already owned, unshare logs to
// logs/unshare-1.log. Standard error is appended to the same file, and the log property is how
// logOf() finds it. If the program does not start, the unique_ptr deletes the QProcess and nullptr
// is returned.
QProcess* PrivateWaylandDesktop::launch(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    // A test program that crashes takes its compositor and programs with it.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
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

// Sends SIGTERM and waits up to 3 s, then SIGKILL and up to 3 s more. The member pointers are
// cleared before the erase, because erasing deletes the QProcess; a pointer not in m_processes is
// not deleted.
void PrivateWaylandDesktop::end(QProcess* process) {
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    if (process == m_clipboardHolder)
        m_clipboardHolder = nullptr;
    if (process == m_compositorProcess)
        m_compositorProcess = nullptr;
    for (auto it = m_processes.begin(); it != m_processes.end(); ++it) {
        if (it->get() == process) {
            m_processes.erase(it);
            break;
        }
    }
}

// Reads the whole file on each call; a null process or one without a log property gives an empty
// path, the open fails and an empty array comes back.
QByteArray PrivateWaylandDesktop::logOf(const QProcess* process) {
    QFile log(process ? process->property("log").toString() : QString());
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Runs the tool to its end without threads, but keeps serving this process's event loop while it
// waits. A timeout kills the tool, discards its output and leaves exitCode at -1, as does a crash.
PrivateWaylandDesktop::Output PrivateWaylandDesktop::run(const QString& program,
                                                         const QStringList& arguments,
                                                         const QByteArray& input,
                                                         int timeoutMs) const {
    Output output;
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return output;
    // Input goes in chunks of at most 65536 bytes, each given timeoutMs to be written; a failed
    // write stops sending, and the tool then sees its input end early.
    qsizetype sent = 0;
    while (sent < input.size()) {
        const qint64 n = process.write(input.constData() + sent,
                                       std::min<qsizetype>(input.size() - sent, 1 << 16));
        if (n <= 0 || !process.waitForBytesWritten(timeoutMs))
            break;
        sent += n;
    }
    process.closeWriteChannel();
    // This process may own the Clipboard the tool reads, and answers from its event loop.
    QElapsedTimer clock;
    clock.start();
    // A program that ends while the events are handled is not waited for again: waitForFinished
    // says false for a finished program.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(10)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Standard output is drained on each pass so a tool that writes more than a pipe holds
        // does not block; standard error is read only at the end.
        output.out += process.readAllStandardOutput();
        // The clock starts after the input is written, so sending input is not counted in this
        // limit.
        if (clock.elapsed() > timeoutMs) {
            process.kill();
            process.waitForFinished(1000);
            output.out.clear();
            return output;
        }
    }
    output.out += process.readAllStandardOutput();
    output.err = process.readAllStandardError();
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return output;
}

// The protocol names written into the window-list helper's desktop entry before KWin starts.
QStringList PrivateWaylandDesktop::kdePrivilegedInterfaces() {
    return {QStringLiteral("org_kde_kwin_fake_input"),
            QStringLiteral("org_kde_plasma_window_management")};
}

// Resolves symlinks so Exec names the real binary, and names the entry after it: a program
// resolving to a binary called tool gives applications/tool.desktop with the interfaces joined by
// commas. If the file cannot be opened, nothing is written and the cache is not rebuilt.
void PrivateWaylandDesktop::trust(const QString& program, const QStringList& interfaces) const {
    const QString real = QFileInfo(program).canonicalFilePath();
    QFile file(QStringLiteral("%1/.local/share/applications/%2.desktop")
                   .arg(home(), QFileInfo(real).fileName()));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                              "NoDisplay=true\nX-KDE-Wayland-Interfaces=%3\n")
                   .arg(QFileInfo(real).fileName(), real, interfaces.join(QLatin1Char(',')))
                   .toUtf8());
    file.close();
    // KWin notices a new file by itself; building its cache now saves the wait.
    run(QStringLiteral("kbuildsycoca5"), {}, {}, 30000);
}

// Under sway, reads the tree as raw JSON; output that does not parse gives an empty object and so
// an empty text. Under KWin, the helper prints one tab-separated line per window, and the line
// starting with 1 and a tab gives its second field: "1\tvellora\t..." gives "vellora". Under
// Mutter the result is always empty.
QString PrivateWaylandDesktop::activeAppId() const {
    if (m_compositor == Compositor::Sway) {
        const Output tree = run(QStringLiteral("swaymsg"),
                                {QStringLiteral("-s"), m_swaySocket, QStringLiteral("-r"),
                                 QStringLiteral("-t"), QStringLiteral("get_tree")});
        return focusedAppId(QJsonDocument::fromJson(tree.out).object());
    }
#ifdef WAYLAND_WINDOWS
    if (m_compositor == Compositor::KWin) {
        const Output list = run(QStringLiteral(WAYLAND_WINDOWS), {});
        for (const QByteArray& line : list.out.split('\n'))
            if (line.startsWith("1\t"))
                return QString::fromUtf8(line.split('\t').value(1));
    }
#endif
    return QString();
}

// Each check starts a process, and under Mutter only an empty appId can ever match.
bool PrivateWaylandDesktop::waitForActive(const QString& appId, int timeoutMs) const {
    return waitUntil([&] { return activeAppId() == appId; }, timeoutMs);
}

// Ends any earlier holder first; wl-copy stays in the foreground to serve pastes, so it is kept in
// m_processes and ended like the others, without a log file. The bytes go in 64 KiB chunks and
// closing the write channel ends the input; on a failed start or write the process is dropped
// without being owned. The result says whether wl-paste lists the type within kStartMs.
bool PrivateWaylandDesktop::copy(const QByteArray& bytes, const QString& mime) {
    end(m_clipboardHolder);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(QStringLiteral("wl-copy"),
                   {QStringLiteral("--foreground"), QStringLiteral("--type"), mime});
    if (!process->waitForStarted(kStartMs))
        return false;
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const qint64 n = process->write(bytes.constData() + sent,
                                        std::min<qsizetype>(bytes.size() - sent, 1 << 16));
        if (n <= 0 || !process->waitForBytesWritten(kStartMs))
            return false;
        sent += n;
    }
    process->closeWriteChannel();
    m_clipboardHolder = process.get();
    m_processes.push_back(std::move(process));
    return waitUntil([&] { return pasteTypes().contains(mime); }, kStartMs);
}

// With --no-newline the bytes come back as they were copied; a success with no output returns a
// non-null empty array, so an empty offer differs from a failure, which gives a null array.
QByteArray PrivateWaylandDesktop::paste(const QString& mime, int timeoutMs) const {
    const Output out =
        run(QStringLiteral("wl-paste"),
            {QStringLiteral("--no-newline"), QStringLiteral("--type"), mime}, {}, timeoutMs);
    return out.exitCode == 0 ? (out.out.isNull() ? QByteArray("") : out.out) : QByteArray();
}

// One MIME type per line; a failing wl-paste gives an empty list.
QStringList PrivateWaylandDesktop::pasteTypes() const {
    const Output out = run(QStringLiteral("wl-paste"), {QStringLiteral("--list-types")}, {}, 5000);
    if (out.exitCode != 0)
        return {};
    return QString::fromUtf8(out.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class QProcess;

// A private headless Wayland compositor (sway, KWin or mutter, none with XWayland) with its own
// session bus (which starts no service by itself), runtime folder (mode 0700) and home, for
// driving native Wayland programs. Every process it starts is ended when it goes. Nothing here
// links the application's libraries.
class PrivateWaylandDesktop final {
public:
    enum class Compositor { Sway, KWin, Mutter };

    PrivateWaylandDesktop();
    ~PrivateWaylandDesktop();
    PrivateWaylandDesktop(const PrivateWaylandDesktop&) = delete;
    PrivateWaylandDesktop& operator=(const PrivateWaylandDesktop&) = delete;

    static QString nameOf(Compositor compositor);
    // The programs a compositor's desktop needs (itself, the bus, the Clipboard tools).
    static QStringList requiredTools(Compositor compositor);
    // Returns those of these programs that are not installed.
    static QStringList missingTools(const QStringList& programs);

    // Starts the compositor; returns an empty text, or why it could not (a missing tool, a
    // refused namespace or capability, a compositor that ended or made no socket, with the end
    // of its log).
    QString start(Compositor compositor);

    Compositor compositor() const { return m_compositor; }
    QString home() const { return m_home.path(); }
    QString runtimeDir() const;
    // The socket's full path, which wl_display_connect takes as a display name.
    QString socketPath() const;
    // sway's IPC socket, or an empty text on another compositor.
    QString swaySocket() const { return m_swaySocket; }
    // The environment a native program on this desktop runs with (WAYLAND_DISPLAY, no DISPLAY,
    // GDK_BACKEND=wayland, QT_QPA_PLATFORM=wayland, the private bus and folders).
    QProcessEnvironment environment() const { return m_environment; }
    // The address of the desktop's session bus.
    QString busAddress() const;

    // The desktop portal and the backend of the compositor's family (KDE's on KWin, GNOME's on
    // mutter, none on sway), as a session starts them; returns an empty text, or why they did
    // not come up.
    QString startPortal();
    // The portal and the backends startPortal() needs on this compositor, as full paths (they
    // are in libexec folders, off the PATH); an empty entry for one that is not installed.
    static QStringList portalPrograms(Compositor compositor);

    // Sets the variables a program in this process needs to reach the compositor (for the
    // Wayland layer's own connection and sway's socket).
    void exportToThisProcess() const;

    // Ends the compositor at once, as a crash does; its clients are left to notice.
    void endCompositor();

    // Starts a program in the background on this desktop; it ends with the desktop or end().
    QProcess* launch(const QString& program, const QStringList& arguments = {});
    // Ends a program started with launch(): politely first, then for good.
    void end(QProcess* process);
    // Returns what a program started with launch() has written so far.
    static QByteArray logOf(const QProcess* process);

    struct Output {
        int exitCode = -1; // -1 when the program did not run or did not finish in time
        QByteArray out;
        QByteArray err;
    };
    // Runs a tool to its end on this desktop, for at most timeoutMs.
    Output run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
               int timeoutMs = 10000) const;

    // KWin hands its privileged protocols only to a program whose installed .desktop file lists
    // them with Exec= its real path: writes that file into the private home. It takes effect
    // about two seconds later, for connections made after that.
    void trust(const QString& program, const QStringList& interfaces) const;
    // The interfaces trust() grants the Wayland layer on KWin.
    static QStringList kdePrivilegedInterfaces();

    // Returns the app_id of the window with the keyboard focus, or an empty text when none has
    // it or the compositor cannot tell (mutter offers no window list).
    QString activeAppId() const;
    // Waits until a window of that app_id has the focus.
    bool waitForActive(const QString& appId, int timeoutMs = 15000) const;

    // Puts bytes on the Clipboard under one MIME type as wl-copy does, held by a wl-copy of ours.
    bool copy(const QByteArray& bytes, const QString& mime = QStringLiteral("text/plain"));
    // Returns the bytes of one format as wl-paste gets them, or a null array when it gets none.
    QByteArray paste(const QString& mime, int timeoutMs = 10000) const;
    // Returns the formats the Clipboard offers, as wl-paste lists them.
    QStringList pasteTypes() const;

private:
    QString startSway();
    QString startKWin();
    QString startMutter();
    QString startBus();
    // Waits until the compositor's socket answers a client; returns an empty text or why not.
    QString waitForSocket(const QString& name, QProcess* compositor);
    QString tailOfLog(const QProcess* process) const;

    Compositor m_compositor = Compositor::Sway;
    QTemporaryDir m_home;
    QString m_socket;
    QString m_swaySocket;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_processes; // in the order they were started
    QProcess* m_clipboardHolder = nullptr;
    QProcess* m_compositorProcess = nullptr;
};

/*
 * Gives one of Qt's own Wayland windows a KDE Plasma shell surface. attach takes Qt's wl_display
 * and the window's wl_surface from the native interface, then makes a private event queue and a
 * display wrapper tied to it, so the registry and sync callbacks made through the wrapper deliver
 * their events only to that queue. One roundtrip collects the globals, after which the shell is
 * bound and a plasma surface is made for Qt's surface. Each setter sends one request and flushes
 * at once; sync reuses the same roundtrip.
 */
#include "PlasmaShellWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <plasma-shell-client-protocol.h>
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

// Owns every proxy made here; display is Qt's and is never destroyed by this struct.
struct PlasmaShellWindow::Shell {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;
    wl_registry* registry = nullptr;
    quint32 shellName = 0;
    quint32 shellVersion = 0;
    org_kde_plasma_shell* shell = nullptr;
    org_kde_plasma_surface* surface = nullptr;

    // Objects go before the registry, the wrapper and the queue they were made on. The flush sends
    // the destroy requests before the queue goes.
    ~Shell() {
        if (surface)
            org_kde_plasma_surface_destroy(surface);
        if (shell)
            org_kde_plasma_shell_destroy(shell);
        if (registry)
            wl_registry_destroy(registry);
        if (wrapper)
            wl_proxy_wrapper_destroy(wrapper);
        if (queue) {
            wl_display_flush(display);
            wl_event_queue_destroy(queue);
        }
    }

    // Waits until the compositor answered everything sent so far, dispatching only this queue;
    // Qt's own thread may read the socket meanwhile, which the prepare/read protocol allows.
    bool roundtrip(int timeoutMs) {
        // The done event sets the bool that the callback's user data points at.
        static const wl_callback_listener listener = {
            [](void* data, wl_callback*, quint32) { *static_cast<bool*>(data) = true; }};
        bool done = false;
        // Made on the wrapper, so its done event is queued on the private queue, which the loop
        // below dispatches.
        wl_callback* callback = wl_display_sync(wrapper);
        wl_callback_add_listener(callback, &listener, &done);
        QElapsedTimer clock;
        clock.start();
        // A protocol error on the connection ends the wait at once, and the result is false.
        while (!done && wl_display_get_error(display) == 0) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                break;
            // Preparing fails while the queue still holds unread events; those are dispatched and
            // the loop tries again.
            if (wl_display_prepare_read_queue(display, queue) != 0) {
                wl_display_dispatch_queue_pending(display, queue);
                continue;
            }
            // Without the flush, the sync request could stay in the client buffer and never be
            // answered.
            wl_display_flush(display);
            pollfd fd{wl_display_get_fd(display), POLLIN, 0};
            // Each poll lasts at most 50 ms, so the deadline is checked again even when Qt's
            // thread reads the events first. A 2000 ms timeout with no answer gives about forty
            // passes. Every successful prepare is closed by either read_events or cancel_read.
            if (poll(&fd, 1, int(std::min<qint64>(left, 50))) > 0)
                wl_display_read_events(display);
            else
                wl_display_cancel_read(display);
            wl_display_dispatch_queue_pending(display, queue);
        }
        // Destroyed even after a timeout, so a late done event cannot write to the local done that
        // no longer exists.
        wl_callback_destroy(callback);
        return done;
    }
};

std::unique_ptr<PlasmaShellWindow> PlasmaShellWindow::attach(QWindow* window, QString* error) {
    // Returns nullptr_t, which converts to the unique_ptr return type.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // startsWith accepts any platform name that begins with "wayland".
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return fail(QStringLiteral("Qt does not run on Wayland here"));
    auto shell = std::make_unique<Shell>();
    shell->display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    // Null until the window's platform window exists.
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (!shell->display || !surface)
        return fail(QStringLiteral("the window has no Wayland surface yet"));
    shell->queue = wl_display_create_queue(shell->display);
    shell->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(shell->display));
    // The registry below is made from the wrapper and so inherits its queue.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shell->wrapper), shell->queue);
    shell->registry = wl_display_get_registry(shell->wrapper);
    // Only the shell global's name and version are kept; if it is advertised more than once, the
    // last one wins. Removals are ignored.
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, quint32 name, const char* interface, quint32 version) {
            auto* s = static_cast<Shell*>(data);
            if (strcmp(interface, org_kde_plasma_shell_interface.name) == 0) {
                s->shellName = name;
                s->shellVersion = version;
            }
        },
        [](void*, wl_registry*, quint32) {}};
    wl_registry_add_listener(shell->registry, &listener, shell.get());
    // The registry sends its globals before the sync's done, so one roundtrip is enough to see
    // them all.
    if (!shell->roundtrip(2000))
        return fail(QStringLiteral("the compositor did not answer"));
    // shellName stays 0 when no global matched the shell's interface name.
    if (!shell->shellName)
        return fail(QStringLiteral("the compositor offers no org_kde_plasma_shell"));
    shell->shell = static_cast<org_kde_plasma_shell*>(
        wl_registry_bind(shell->registry, shell->shellName, &org_kde_plasma_shell_interface,
                         std::min<quint32>(shell->shellVersion, 8)));
    shell->surface = org_kde_plasma_shell_get_surface(shell->shell, surface);
    // Flushed here because nothing else sends this queue's requests until Qt happens to flush.
    wl_display_flush(shell->display);
    return std::unique_ptr<PlasmaShellWindow>(new PlasmaShellWindow(std::move(shell)));
}

PlasmaShellWindow::PlasmaShellWindow(std::unique_ptr<Shell> shell) : m_shell(std::move(shell)) {}

PlasmaShellWindow::~PlasmaShellWindow() = default;

void PlasmaShellWindow::setRole(Role role) {
    // Role::Normal keeps this default.
    quint32 value = ORG_KDE_PLASMA_SURFACE_ROLE_NORMAL;
    switch (role) {
    case Role::Normal:
        break;
    case Role::Panel:
        value = ORG_KDE_PLASMA_SURFACE_ROLE_PANEL;
        break;
    case Role::OnScreenDisplay:
        value = ORG_KDE_PLASMA_SURFACE_ROLE_ONSCREENDISPLAY;
        break;
    case Role::Notification:
        value = ORG_KDE_PLASMA_SURFACE_ROLE_NOTIFICATION;
        break;
    case Role::Tooltip:
        value = ORG_KDE_PLASMA_SURFACE_ROLE_TOOLTIP;
        break;
    }
    org_kde_plasma_surface_set_role(m_shell->surface, value);
    wl_display_flush(m_shell->display);
}

void PlasmaShellWindow::setPanelTakesFocus(bool takesFocus) {
    // Below version 4 the request does not exist, so nothing is sent; the flush is harmless then.
    // setSkipTaskbar and setSkipSwitcher gate their requests on versions 2 and 5 in the same way.
    if (org_kde_plasma_surface_get_version(m_shell->surface) >= 4)
        org_kde_plasma_surface_set_panel_takes_focus(m_shell->surface, takesFocus ? 1 : 0);
    wl_display_flush(m_shell->display);
}

void PlasmaShellWindow::setSkipTaskbar(bool skip) {
    if (org_kde_plasma_surface_get_version(m_shell->surface) >= 2)
        org_kde_plasma_surface_set_skip_taskbar(m_shell->surface, skip ? 1 : 0);
    wl_display_flush(m_shell->display);
}

void PlasmaShellWindow::setSkipSwitcher(bool skip) {
    if (org_kde_plasma_surface_get_version(m_shell->surface) >= 5)
        org_kde_plasma_surface_set_skip_switcher(m_shell->surface, skip ? 1 : 0);
    wl_display_flush(m_shell->display);
}

void PlasmaShellWindow::setPosition(QPoint topLeft) {
    // Sent at every bound version, with no check.
    org_kde_plasma_surface_set_position(m_shell->surface, topLeft.x(), topLeft.y());
    wl_display_flush(m_shell->display);
}

bool PlasmaShellWindow::sync(int timeoutMs) {
    return m_shell->roundtrip(timeoutMs);
}

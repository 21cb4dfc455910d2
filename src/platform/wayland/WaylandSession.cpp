#include "WaylandSession.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

std::unique_ptr<WaylandSession> WaylandSession::connect(const QByteArray& displayName,
                                                        QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (displayName.isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty() &&
        qgetenv("WAYLAND_SOCKET").isEmpty())
        return fail(QStringLiteral("WAYLAND_DISPLAY is not set"));
    wl_display* display =
        wl_display_connect(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return fail(QStringLiteral("cannot connect to the Wayland display: %1")
                        .arg(QString::fromLocal8Bit(strerror(errno))));
    std::unique_ptr<WaylandSession> session(new WaylandSession(display));
    if (!session->roundtrip() || !session->roundtrip())
        return fail(QStringLiteral("the compositor did not answer: %1").arg(session->failure()));
    return session;
}

WaylandSession::WaylandSession(wl_display* display) : m_display(display) {
    static const wl_registry_listener listener = {&WaylandSession::onGlobal,
                                                  &WaylandSession::onGlobalRemove};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
    m_notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this,
                     &WaylandSession::readAndDispatch);
    // Events read while another wait ran sit in the queue with the socket quiet: they are
    // dispatched, and requests sent, each time the event loop is about to sleep.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                         &WaylandSession::dispatchPending);
}

WaylandSession::~WaylandSession() {
    m_notifier.reset();
    if (m_seat)
        wl_seat_destroy(m_seat);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

QStringList WaylandSession::interfaces() const {
    QStringList names;
    for (const Global& g : m_globals)
        names << g.interface;
    return names;
}

bool WaylandSession::offers(const char* interface) const {
    return std::any_of(m_globals.begin(), m_globals.end(), [interface](const Global& g) {
        return g.interface == QLatin1String(interface);
    });
}

void WaylandSession::onGlobal(void* data, wl_registry* registry, quint32 name,
                              const char* interface, quint32 version) {
    auto* self = static_cast<WaylandSession*>(data);
    self->m_globals.push_back({name, QString::fromLatin1(interface), version});
    if (!self->m_seat && strcmp(interface, wl_seat_interface.name) == 0)
        self->m_seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min<quint32>(version, 5)));
}

void WaylandSession::onGlobalRemove(void* data, wl_registry*, quint32 name) {
    auto* self = static_cast<WaylandSession*>(data);
    self->m_globals.erase(std::remove_if(self->m_globals.begin(), self->m_globals.end(),
                                         [name](const Global& g) { return g.name == name; }),
                          self->m_globals.end());
}

quint32 WaylandSession::versionOf(const char* interface, quint32 maxVersion) const {
    for (const Global& g : m_globals)
        if (g.interface == QLatin1String(interface))
            return std::min(g.version, maxVersion);
    return 0;
}

void* WaylandSession::bind(const wl_interface* interface, quint32 maxVersion) {
    for (const Global& g : m_globals)
        if (g.interface == QLatin1String(interface->name))
            return wl_registry_bind(m_registry, g.name, interface,
                                    std::min({g.version, maxVersion, quint32(interface->version)}));
    return nullptr;
}

bool WaylandSession::broken() const {
    return wl_display_get_error(m_display) != 0;
}

QString WaylandSession::failure() const {
    const int code = wl_display_get_error(m_display);
    if (code == 0)
        return QString();
    if (code != EPROTO)
        return QString::fromLocal8Bit(strerror(code));
    const wl_interface* interface = nullptr;
    quint32 id = 0;
    const quint32 protocolCode = wl_display_get_protocol_error(m_display, &interface, &id);
    return QStringLiteral("protocol error %1 on %2@%3")
        .arg(protocolCode)
        .arg(QLatin1String(interface ? interface->name : "?"))
        .arg(id);
}

void WaylandSession::flush() {
    wl_display_flush(m_display);
}

void WaylandSession::dispatchPending() {
    if (!broken()) {
        wl_display_dispatch_pending(m_display);
        wl_display_flush(m_display);
    }
    if (broken() && !m_toldDisconnected) {
        m_toldDisconnected = true;
        m_notifier->setEnabled(false);
        Q_EMIT disconnected();
    }
}

void WaylandSession::readAndDispatch() {
    // Another reader may have queued events already; then they are dispatched and the socket
    // read on its next wake-up.
    if (!broken() && wl_display_prepare_read(m_display) == 0)
        wl_display_read_events(m_display);
    dispatchPending();
}

bool WaylandSession::waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        dispatchPending();
        if (done())
            return true;
        if (broken())
            return false;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        if (wl_display_prepare_read(m_display) != 0)
            continue;
        wl_display_flush(m_display);
        pollfd fd{wl_display_get_fd(m_display), POLLIN, 0};
        if (poll(&fd, 1, int(left)) > 0)
            wl_display_read_events(m_display);
        else
            wl_display_cancel_read(m_display);
    }
}

bool WaylandSession::roundtrip(int timeoutMs) {
    // The callback is destroyed before the flag goes, so a late answer never writes to it.
    static const wl_callback_listener listener = {
        [](void* data, wl_callback*, quint32) { *static_cast<bool*>(data) = true; }};
    bool done = false;
    wl_callback* callback = wl_display_sync(m_display);
    wl_callback_add_listener(callback, &listener, &done);
    const bool answered = waitUntil([&done] { return done; }, timeoutMs);
    wl_callback_destroy(callback);
    return answered;
}

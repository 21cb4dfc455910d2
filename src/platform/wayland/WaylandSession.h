#pragma once

#include "CompositorFamily.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_registry;
struct wl_seat;
class QSocketNotifier;

// A connection of Vellora's own to the Wayland compositor (never Qt's: Qt's connection belongs to
// its windows, and the privileged protocols are bound per connection). Its events are dispatched
// from Qt's event loop (make it after the QCoreApplication, on its thread); a step that must
// wait for the compositor waits with a deadline. The layer's signals are emitted while events
// are dispatched: a slot that itself waits on the compositor is best connected queued.
class WaylandSession final : public QObject {
    Q_OBJECT
public:
    struct Global {
        quint32 name = 0;
        QString interface;
        quint32 version = 0;
    };

    // Connects to the display of that name (empty: $WAYLAND_DISPLAY) and learns its globals;
    // returns nullptr, with the reason in error, when there is no compositor to talk to.
    static std::unique_ptr<WaylandSession> connect(const QByteArray& displayName = {},
                                                   QString* error = nullptr);
    ~WaylandSession() override;

    // The globals the compositor offered this connection, in the order it offered them.
    const std::vector<Global>& globals() const { return m_globals; }
    // Their interface names.
    QStringList interfaces() const;
    // Returns the family the offered globals tell.
    CompositorFamily family() const { return compositorFamilyOf(interfaces()); }
    // Returns whether the compositor offers this interface.
    bool offers(const char* interface) const;

    // Dispatches events until done() holds or timeoutMs pass; returns whether done() held. It
    // returns false at once when the connection is broken.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);
    // Waits until the compositor has handled every request sent so far; false after timeoutMs
    // or when the connection is broken.
    bool roundtrip(int timeoutMs = 2000);
    // Sends the requests made so far without waiting.
    void flush();
    // Returns whether the compositor ended the connection or reported a protocol error.
    bool broken() const;
    // Returns the reason the connection broke, or an empty text.
    QString failure() const;

    // For the library's own protocol objects: binds the newest version up to maxVersion of the
    // first global of that interface; nullptr when it is not offered.
    void* bind(const wl_interface* interface, quint32 maxVersion);
    // Returns the version bind() used for that interface, or 0.
    quint32 versionOf(const char* interface, quint32 maxVersion) const;
    wl_display* display() const { return m_display; }
    // The first seat, which the keyboard and the Clipboard belong to; nullptr when none.
    wl_seat* seat() const { return m_seat; }

Q_SIGNALS:
    // The compositor ended the connection or sent a protocol error; nothing works any more.
    void disconnected();

private:
    explicit WaylandSession(wl_display* display);
    void readAndDispatch();
    void dispatchPending();
    static void onGlobal(void* data, wl_registry* registry, quint32 name, const char* interface,
                         quint32 version);
    static void onGlobalRemove(void* data, wl_registry* registry, quint32 name);

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    std::vector<Global> m_globals;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_toldDisconnected = false;
};

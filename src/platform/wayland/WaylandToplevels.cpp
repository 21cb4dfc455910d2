/*
 * Keeps a live list of other programs' windows from whichever of two compositor protocols the
 * session offers. create binds the wlroots foreign-toplevel manager first and falls back to KDE
 * plasma window management. The chosen Backend turns protocol events into shared ToplevelData
 * records, kept in its windows vector in order of arrival. WaylandToplevel handles share those
 * records, so a handle sees updates and closure without asking again. Focus changes go through the
 * backend's activeChanged callback, which create wires to the Qt signal. Activation sends a
 * request through a closure stored in each record, and WaylandToplevels::activate then waits until
 * the compositor reports the window active.
 */
#include "WaylandToplevels.h"

#include "WaylandSession.h"

#include <algorithm>
#include <functional>
#include <map>
#include <plasma-window-management-client-protocol.h>
#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

// What the compositor told of one window. The request that activates it is dropped when the
// window closes or its list goes, so an old handle never reaches a destroyed object.
struct ToplevelData {
    QString appId;
    QString title;
    qint64 pid = 0;
    QRect geometry;
    bool active = false;
    bool closed = false;
    bool described = false;
    std::function<void()> activate;
};

WaylandToplevel::WaylandToplevel(std::shared_ptr<ToplevelData> data) : m_data(std::move(data)) {}

// Each accessor answers a default-constructed handle with an empty value; a closed window keeps
// the last values it was described with.
QString WaylandToplevel::appId() const {
    return m_data ? m_data->appId : QString();
}
QString WaylandToplevel::title() const {
    return m_data ? m_data->title : QString();
}
qint64 WaylandToplevel::pid() const {
    return m_data ? m_data->pid : 0;
}
QRect WaylandToplevel::geometry() const {
    return m_data ? m_data->geometry : QRect();
}
bool WaylandToplevel::isActive() const {
    // A closed window never counts as active, even if its flag were still set.
    return m_data && !m_data->closed && m_data->active;
}
bool WaylandToplevel::isClosed() const {
    return !m_data || m_data->closed;
}

bool WaylandToplevel::activate() const {
    // An empty closure means the window closed or the backend that made it was destroyed.
    if (isClosed() || !m_data->activate)
        return false;
    m_data->activate();
    return true;
}

struct WaylandToplevels::Backend {
    // Handles can outlive the backend, and the derived destructor has already destroyed the
    // protocol objects by now; clearing each closure makes their activate() return false instead
    // of sending a request.
    virtual ~Backend() {
        for (const auto& window : windows)
            window->activate = nullptr;
    }
    virtual QString protocol() const = 0;

    // A window is done with: its handles see it closed, the list forgets it.
    void close(const std::shared_ptr<ToplevelData>& window) {
        // Read before clearing, so activeChanged fires only when the window that closed was the
        // focused one.
        const bool wasActive = window->active;
        window->closed = true;
        window->active = false;
        window->activate = nullptr;
        // Only the list's reference goes; handles keep the record alive through their own shared
        // pointers.
        windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
        if (wasActive && activeChanged)
            activeChanged();
    }

    std::vector<std::shared_ptr<ToplevelData>> windows;
    std::function<void()> activeChanged;
};

namespace {

// wlroots: every window is announced with its handle; its state comes in pieces, each batch
// closed by done.
class WlrToplevels final : public WaylandToplevels::Backend {
public:
    WlrToplevels(WaylandSession& session, zwlr_foreign_toplevel_manager_v1* manager)
        : m_session(session), m_manager(manager) {
        // libwayland keeps the listener's address, so it is static and this instance travels as
        // the data argument. The second entry answers finished: no more windows will come, so the
        // proxy is destroyed and nulled, and the destructor then skips stop.
        static const zwlr_foreign_toplevel_manager_v1_listener listener = {
            &WlrToplevels::toplevel, [](void* data, zwlr_foreign_toplevel_manager_v1*) {
                auto* self = static_cast<WlrToplevels*>(data);
                zwlr_foreign_toplevel_manager_v1_destroy(self->m_manager);
                self->m_manager = nullptr;
            }};
        zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &listener, this);
    }
    ~WlrToplevels() override {
        for (auto& [handle, window] : m_handles)
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
        // The proxy goes with the list: its finished event, still to come, must not reach a
        // list that is gone.
        if (m_manager) {
            zwlr_foreign_toplevel_manager_v1_stop(m_manager);
            zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
        }
        // Sends the queued destroy and stop requests to the compositor now.
        m_session.flush();
    }
    QString protocol() const override {
        return QString::fromLatin1(zwlr_foreign_toplevel_manager_v1_interface.name);
    }

private:
    // Holds the focus flag from the latest state event until done applies it, so focus changes
    // take effect, and are signalled, once per batch.
    struct Pending {
        std::shared_ptr<ToplevelData> window;
        bool active = false;
    };

    static void toplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle) {
        static const zwlr_foreign_toplevel_handle_v1_listener listener = {
            [](void* d, zwlr_foreign_toplevel_handle_v1* h, const char* title) {
                static_cast<WlrToplevels*>(d)->find(h).window->title = QString::fromUtf8(title);
            },
            [](void* d, zwlr_foreign_toplevel_handle_v1* h, const char* appId) {
                static_cast<WlrToplevels*>(d)->find(h).window->appId = QString::fromUtf8(appId);
            },
            [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
            [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
            [](void* d, zwlr_foreign_toplevel_handle_v1* h, wl_array* states) {
                bool active = false;
                const auto* state = static_cast<const uint32_t*>(states->data);
                // size counts bytes, so an 8-byte array holds two states; any ACTIVATED entry
                // makes the window active.
                for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
                    active = active || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
                static_cast<WlrToplevels*>(d)->find(h).active = active;
            },
            [](void* d, zwlr_foreign_toplevel_handle_v1* h) {
                static_cast<WlrToplevels*>(d)->done(h);
            },
            [](void* d, zwlr_foreign_toplevel_handle_v1* h) {
                static_cast<WlrToplevels*>(d)->closed(h);
            },
            [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}};
        auto* self = static_cast<WlrToplevels*>(data);
        auto window = std::make_shared<ToplevelData>();
        WaylandSession* session = &self->m_session;
        // The closure captures the handle and the session, not the backend, so it needs no pointer
        // back to this object.
        window->activate = [handle, session] {
            zwlr_foreign_toplevel_handle_v1_activate(handle, session->seat());
            session->flush();
        };
        // Recorded before the listener is attached, so the first title or state event finds the
        // entry.
        self->m_handles[handle] = Pending{window, false};
        // Appending keeps arrival order, which windows() and active() rely on.
        self->windows.push_back(window);
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, self);
    }

    Pending& find(zwlr_foreign_toplevel_handle_v1* handle) { return m_handles[handle]; }

    void done(zwlr_foreign_toplevel_handle_v1* handle) {
        Pending& pending = find(handle);
        pending.window->described = true;
        // Only a real change updates the flag and notifies; a done batch that leaves focus as it
        // was stays silent.
        if (pending.window->active == pending.active)
            return;
        pending.window->active = pending.active;
        if (activeChanged)
            activeChanged();
    }

    void closed(zwlr_foreign_toplevel_handle_v1* handle) {
        // Copied, not referenced: erasing the map entry destroys the Pending that holds this
        // pointer, and close still needs the record.
        const std::shared_ptr<ToplevelData> window = find(handle).window;
        m_handles.erase(handle);
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        close(window);
    }

    WaylandSession& m_session;
    zwlr_foreign_toplevel_manager_v1* m_manager;
    // Maps each protocol handle to its record; it is also the set of handles the destructor
    // destroys.
    std::map<zwlr_foreign_toplevel_handle_v1*, Pending> m_handles;
};

// KDE: the manager names each window by an id; a window object asked for by that id tells its
// state, and unmapped when it closed.
class KdeToplevels final : public WaylandToplevels::Backend {
public:
    KdeToplevels(WaylandSession& session, org_kde_plasma_window_management* manager)
        : m_session(session), m_manager(manager),
          m_byUuid(org_kde_plasma_window_management_get_version(manager) >= 13) {
        static const org_kde_plasma_window_management_listener listener = {
            [](void*, org_kde_plasma_window_management*, uint32_t) {},
            [](void* d, org_kde_plasma_window_management*, uint32_t id) {
                auto* self = static_cast<KdeToplevels*>(d);
                // With uuid announcements available, windows are requested only from the uuid
                // event, so each is added once.
                if (!self->m_byUuid)
                    self->add(org_kde_plasma_window_management_get_window(self->m_manager, id));
            },
            [](void*, org_kde_plasma_window_management*, wl_array*) {},
            [](void*, org_kde_plasma_window_management*, const char*) {},
            [](void* d, org_kde_plasma_window_management*, uint32_t, const char* uuid) {
                auto* self = static_cast<KdeToplevels*>(d);
                self->add(
                    org_kde_plasma_window_management_get_window_by_uuid(self->m_manager, uuid));
            }};
        org_kde_plasma_window_management_add_listener(m_manager, &listener, this);
    }
    ~KdeToplevels() override {
        for (auto& [proxy, window] : m_proxies)
            org_kde_plasma_window_destroy(proxy);
        org_kde_plasma_window_management_destroy(m_manager);
        m_session.flush();
    }
    QString protocol() const override {
        return QString::fromLatin1(org_kde_plasma_window_management_interface.name);
    }

private:
    void add(org_kde_plasma_window* proxy) {
        using W = org_kde_plasma_window;
        static const org_kde_plasma_window_listener listener = {
            [](void* d, W* w, const char* title) {
                static_cast<KdeToplevels*>(d)->m_proxies[w]->title = QString::fromUtf8(title);
            },
            [](void* d, W* w, const char* appId) {
                static_cast<KdeToplevels*>(d)->m_proxies[w]->appId = QString::fromUtf8(appId);
            },
            [](void* d, W* w, uint32_t flags) {
                // flags is a bitmask of states; only the ACTIVE bit is kept.
                static_cast<KdeToplevels*>(d)->setActive(
                    w, flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
            },
            [](void*, W*, int32_t) {},
            [](void*, W*, const char*) {},
            [](void* d, W* w) { static_cast<KdeToplevels*>(d)->unmapped(w); },
            [](void* d, W* w) { static_cast<KdeToplevels*>(d)->m_proxies[w]->described = true; },
            [](void*, W*, W*) {},
            [](void* d, W* w, int32_t x, int32_t y, uint32_t width, uint32_t height) {
                // Width and height arrive unsigned and are cast to int for QRect.
                static_cast<KdeToplevels*>(d)->m_proxies[w]->geometry =
                    QRect(x, y, int(width), int(height));
            },
            [](void*, W*) {},
            [](void* d, W* w, uint32_t pid) {
                static_cast<KdeToplevels*>(d)->m_proxies[w]->pid = pid;
            },
            [](void*, W*, const char*) {},
            [](void*, W*, const char*) {},
            [](void*, W*, const char*, const char*) {},
            [](void*, W*, const char*) {},
            [](void*, W*, const char*) {},
            [](void*, W*, const char*) {}};
        auto window = std::make_shared<ToplevelData>();
        WaylandSession* session = &m_session;
        window->activate = [proxy, session] {
            // The first argument is the mask of flags to change and the second their new values,
            // so only the ACTIVE flag is set.
            org_kde_plasma_window_set_state(proxy, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE,
                                            ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
            session->flush();
        };
        m_proxies[proxy] = window;
        windows.push_back(window);
        org_kde_plasma_window_add_listener(proxy, &listener, this);
    }

    void setActive(org_kde_plasma_window* proxy, bool active) {
        // A reference into the map is enough here, since nothing is erased while it is used.
        const std::shared_ptr<ToplevelData>& window = m_proxies[proxy];
        if (window->active == active)
            return;
        window->active = active;
        if (activeChanged)
            activeChanged();
    }

    void unmapped(org_kde_plasma_window* proxy) {
        // Copied for the same reason as in the wlroots closed handler: the erase below destroys
        // the map's pointer.
        const std::shared_ptr<ToplevelData> window = m_proxies[proxy];
        m_proxies.erase(proxy);
        org_kde_plasma_window_destroy(proxy);
        close(window);
    }

    WaylandSession& m_session;
    org_kde_plasma_window_management* m_manager;
    bool m_byUuid;
    std::map<org_kde_plasma_window*, std::shared_ptr<ToplevelData>> m_proxies;
};

} // namespace

std::unique_ptr<WaylandToplevels> WaylandToplevels::create(WaylandSession& session,
                                                           QString* error) {
    std::unique_ptr<WaylandToplevels> list(new WaylandToplevels(session));
    // wlroots at version 3 is tried first, so a compositor offering both protocols gets the
    // wlroots backend.
    if (auto* wlr = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            session.bind(&zwlr_foreign_toplevel_manager_v1_interface, 3)))
        list->m_backend = std::make_unique<WlrToplevels>(session, wlr);
    else if (auto* kde = static_cast<org_kde_plasma_window_management*>(
                 session.bind(&org_kde_plasma_window_management_interface, 16)))
        list->m_backend = std::make_unique<KdeToplevels>(session, kde);
    if (!list->m_backend) {
        // On a KDE session the missing protocol is a permission matter, so the message says how to
        // get it; elsewhere it names the compositor family.
        if (error)
            *error = session.family() == CompositorFamily::Kde
                         ? QStringLiteral("KWin shows its window list only to a program whose "
                                          "installed .desktop file names "
                                          "org_kde_plasma_window_management in "
                                          "X-KDE-Wayland-Interfaces")
                         : QStringLiteral("the compositor offers no window list (%1)")
                               .arg(compositorFamilyName(session.family()));
        return nullptr;
    }
    // The backend, and with it this callback, is owned by the list, so the raw pointer never
    // outlives its target.
    list->m_backend->activeChanged = [raw = list.get()] { Q_EMIT raw->activeChanged(); };
    // The list of windows arrives right after binding; each window's state a round later.
    session.roundtrip();
    session.roundtrip();
    return list;
}

WaylandToplevels::WaylandToplevels(WaylandSession& session) : m_session(session) {}

WaylandToplevels::~WaylandToplevels() = default;

QString WaylandToplevels::protocol() const {
    // A list create returned always has a backend, so this does not check for null.
    return m_backend->protocol();
}

std::vector<WaylandToplevel> WaylandToplevels::windows() const {
    std::vector<WaylandToplevel> out;
    // Each handle shares the record; closed windows are already gone from the backend's list.
    for (const auto& window : m_backend->windows)
        out.emplace_back(window);
    return out;
}

WaylandToplevel WaylandToplevels::active() const {
    // Returns the first window flagged active in arrival order, or a null handle.
    for (const auto& window : m_backend->windows)
        if (window->active)
            return WaylandToplevel(window);
    return WaylandToplevel();
}

bool WaylandToplevels::activate(const WaylandToplevel& window, int timeoutMs) {
    if (!window.activate())
        return false;
    // The predicate reads the shared record, which the session updates as it dispatches events;
    // window is captured by reference and outlives the call.
    return m_session.waitUntil([&window] { return window.isActive(); }, timeoutMs);
}

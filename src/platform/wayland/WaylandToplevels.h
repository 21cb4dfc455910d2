#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class WaylandSession;
struct ToplevelData;

// One window of another program, as the compositor's window list tells it. A handle stays valid
// after its window closed (isClosed() then says so, and activate() does nothing), and after the
// list that made it is gone; copies share one window.
class WaylandToplevel final {
public:
    WaylandToplevel() = default;
    explicit WaylandToplevel(std::shared_ptr<ToplevelData> data);

    // Whether this handle names a window at all.
    bool isNull() const { return !m_data; }
    // The application's id (the Wayland app_id, such as "org.xfce.mousepad"), or an empty text.
    QString appId() const;
    QString title() const;
    // The process that shows the window, or 0 where the compositor does not tell (wlroots).
    qint64 pid() const;
    // The window's place on the screen, or an empty rectangle where the compositor does not tell
    // (wlroots).
    QRect geometry() const;
    // Whether the window has the keyboard focus.
    bool isActive() const;
    // Whether the window closed; it never comes back.
    bool isClosed() const;
    // Asks the compositor to activate the window; returns false when it closed or the list that
    // made it is gone. The window may refuse: WaylandToplevels::activate waits for the outcome.
    bool activate() const;

    bool operator==(const WaylandToplevel& other) const { return m_data == other.m_data; }
    bool operator!=(const WaylandToplevel& other) const { return m_data != other.m_data; }

private:
    std::shared_ptr<ToplevelData> m_data;
};

// The compositor's list of windows and which one is in front: wlr foreign-toplevel on wlroots,
// plasma window management on KDE (which KWin hands only to a program whose installed .desktop
// file names it in X-KDE-Wayland-Interfaces).
class WaylandToplevels final : public QObject {
    Q_OBJECT
public:
    // Returns the session's window list, or nullptr (with the reason in error) when the
    // compositor offers neither protocol to this program.
    static std::unique_ptr<WaylandToplevels> create(WaylandSession& session,
                                                    QString* error = nullptr);
    ~WaylandToplevels() override;

    // The protocol in use: "zwlr_foreign_toplevel_manager_v1" or
    // "org_kde_plasma_window_management".
    QString protocol() const;

    // The open windows the compositor has described, oldest first.
    std::vector<WaylandToplevel> windows() const;
    // The window with the keyboard focus, or a null handle when none has it.
    WaylandToplevel active() const;
    // Activates the window and waits until the compositor says it is active; returns whether it
    // became active within timeoutMs (false at once for a closed window).
    bool activate(const WaylandToplevel& window, int timeoutMs = 2000);

    // The protocol behind the list; opaque to users.
    struct Backend;

Q_SIGNALS:
    // Another window (or none) has the keyboard focus.
    void activeChanged();

private:
    explicit WaylandToplevels(WaylandSession& session);

    WaylandSession& m_session;
    std::unique_ptr<Backend> m_backend;
};

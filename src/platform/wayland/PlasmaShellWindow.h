#pragma once

#include <QPoint>
#include <QString>
#include <memory>

class QWindow;

// KDE's shell roles for one of Qt's own windows: Qt on Wayland ignores stay-on-top, no-focus
// and move(), but KWin keeps a panel above the other windows, never gives it the focus unless
// asked to, and places it where it is told. The requests go on Qt's own connection (the surface
// is Qt's) with an event queue of their own, so Qt's dispatching never sees their events.
class PlasmaShellWindow final {
public:
    enum class Role { Normal, Panel, OnScreenDisplay, Notification, Tooltip };

    // Returns the shell surface of window, whose platform window must exist (create() or show()
    // it first); nullptr (with the reason in error) when Qt does not run on Wayland or the
    // compositor offers no org_kde_plasma_shell.
    static std::unique_ptr<PlasmaShellWindow> attach(QWindow* window, QString* error = nullptr);
    ~PlasmaShellWindow();

    void setRole(Role role);
    // Whether a panel takes the keyboard focus when clicked (a palette: false).
    void setPanelTakesFocus(bool takesFocus);
    // Whether the window shows in the task bar and the window switcher.
    void setSkipTaskbar(bool skip);
    void setSkipSwitcher(bool skip);
    // Places the window's top left corner at a point of the global screen space; called again,
    // it moves the window (a slide is a series of them).
    void setPosition(QPoint topLeft);
    // Waits until KWin has handled every request sent; false after timeoutMs.
    bool sync(int timeoutMs = 2000);

private:
    struct Shell;
    explicit PlasmaShellWindow(std::unique_ptr<Shell> shell);

    std::unique_ptr<Shell> m_shell;
};

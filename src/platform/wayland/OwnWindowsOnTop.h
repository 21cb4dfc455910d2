#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class PlasmaShellWindow;
class QWidget;
class SwayIpc;

// Keeps the application's palettes (its top-level windows that never take the focus) above the
// other windows and where the application places them, which Qt's flags and move() do not do on
// Wayland: on KDE through the plasma shell role of Qt's own surface (a panel that does not take
// the focus), on sway by floating the window, sticky and borderless, and moving it over IPC.
// Watches every window of the application from its event filter.
class OwnWindowsOnTop final : public QObject {
    Q_OBJECT
public:
    // Returns the watcher for a KDE compositor (plasma shell) or sway (its IPC), installed on the
    // application; nullptr where neither is offered.
    static std::unique_ptr<OwnWindowsOnTop> install(bool plasmaShell);
    ~OwnWindowsOnTop() override;

    // The way in use, for the start-up message and logs: "plasma shell" or "sway IPC".
    QString way() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OwnWindowsOnTop(bool plasmaShell, std::unique_ptr<SwayIpc> sway);
    // Gives the window its role once it shows (Qt makes a new surface for each showing); tries
    // counts the looks for a window sway did not show yet.
    void onTop(QWidget& window, int tries = 0);
    void place(QWidget& window);
    // Returns sway's id of the window, found by this process and its title; 0 when not found.
    qint64 swayIdOf(const QWidget& window);

    bool m_plasmaShell = false;
    std::unique_ptr<SwayIpc> m_sway;
    QHash<QWidget*, std::shared_ptr<PlasmaShellWindow>> m_shells;
    QHash<QWidget*, qint64> m_swayIds;
};

#pragma once

#include <QObject>
#include <QString>
#include <map>

class Commands;
class DisplayState;
class QAction;
class QMenu;
class QWidget;

// The menu bar: File, Edit, View and Help with every item, its text and its Ctrl shortcut. On
// this desktop the menus are offered on the tray icon (where the desktop has a tray) and as the
// right-click menu of every Vellora window, and the shortcuts work in every Vellora window.
// Each item is the run's command; the commands' state follows signals.
class Menu final : public QObject {
    Q_OBJECT
public:
    Menu();
    ~Menu() override;

    // Returns the item of that name ("ViewDrawer"), or nullptr.
    QAction* item(const QString& name) const;

    // Returns a menu holding the four menus as submenus, for the tray and right-clicks.
    QMenu* popup() const { return m_popup; }

    // Offers the menus as the right-click menu of window and its shortcuts in it; a window
    // that has them already is left as it is.
    void attachTo(QWidget* window);

    // From now on every Vellora window that shows gets the menus (message boxes and other
    // dialogs do not).
    void attachToEveryWindow();

    // Offers the run's commands in the menus; Hide and Show follow display.
    void use(Commands& commands, const DisplayState& display);

    // Brings the Edit items up to date as the menus show (their state otherwise follows
    // signals).
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* m_popup;
    std::map<QString, QMenu*> m_menus;
    std::map<QString, QAction*> m_items;
    Commands* m_commands = nullptr;
};

#pragma once

#include <QObject>
#include <QString>
#include <map>

class DisplayState;
class QAction;
class QMenu;
class QWidget;

// The menu bar: File, Edit, View and Help with every item, its text and its Ctrl shortcut. On
// this desktop the menus are offered on the tray icon (where the desktop has a tray) and as the
// right-click menu of every Vellora window, and the shortcuts work in every Vellora window.
// Before each use the items are enabled for the state of the moment (update()).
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

    // Enables the items for the state of the moment and sets the Undo and Redo texts.
    void update();

    // The displays whose state Hide and Show follow; a new run hands over its own.
    void follow(const DisplayState* display) { m_display = display; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& name, const QString& text);

    QMenu* m_popup;
    std::map<QString, QAction*> m_items;
    const DisplayState* m_display = nullptr;
};

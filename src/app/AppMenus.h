#pragma once

#include <memory>

class Menu;
class Session;
class QString;
class QSystemTrayIcon;
class QUrl;

// The application object: owns the menu bar and the application-wide menu handlers.
class AppMenus final {
public:
    // Returns the one instance, creating it with its menu bar.
    static AppMenus& instance();
    static void destroy();

    Menu& menu() { return *m_menu; }

    // Offers the run's commands in the menus and connects the commands the menus alone offer.
    void use(Session& session);

    // Returns the address of a page of the project's web site.
    static QUrl sitePage(const QString& page);

    // Offers the menus on a tray icon where the desktop has a tray; returns whether it could.
    bool showTrayIcon();

private:
    AppMenus();
    ~AppMenus();
    std::unique_ptr<Menu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

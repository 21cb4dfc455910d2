/*
 * Keeps one lazily created AppMenus whose Menu is attached to every window, and connects the
 * session's command actions to their handlers. View, hide and show commands go to the Displays
 * object the main palette owns, edit commands go to MenuCommands functions, the two site pages
 * open through the desktop, and quit goes through MainPalette. destroy() deletes the instance and
 * clears the pointer, so a later instance() builds a fresh one. showTrayIcon() reuses the menu's
 * popup as the tray's context menu.
 */
#include "AppMenus.h"

#include "AppInfo.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/Displays.h"
#include "menus/Menu.h"
#include "menus/MenuCommands.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {
AppMenus* g_instance = nullptr;
} // namespace

AppMenus& AppMenus::instance() {
    if (!g_instance)
        g_instance = new AppMenus;
    return *g_instance;
}

void AppMenus::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

QUrl AppMenus::sitePage(const QString& page) {
    // A relative page is resolved against the site address by URL rules: with a site ending in
    // "/", "x.html" is appended; without the slash it replaces the last path segment.
    return QUrl(QStringLiteral(VELLORA_SITE)).resolved(QUrl(page));
}

namespace {

// The run's displays; the palette holds them for as long as it lives.
Displays& displays() {
    // The result is dereferenced unchecked, so the palette must already own a Displays child
    // whenever one of the handlers below fires.
    return *MainPalette::instance().findChild<Displays*>();
}

} // namespace

AppMenus::AppMenus() : m_menu(std::make_unique<Menu>()) {
    m_menu->attachToEveryWindow();
}

void AppMenus::use(Session& session) {
    Commands& c = session.commands;
    m_menu->use(c, session.display);
    // Each connection uses the Commands object as its context, so it ends when that object is
    // destroyed.
    const auto on = [&c](QAction* command, auto handler) {
        QObject::connect(command, &QAction::triggered, &c, handler);
    };
    on(c.hideVellora, [] { displays().hide(); });
    on(c.showVellora, [] { displays().show(); });
    on(c.tipsPage,
       [] { desktop().openAddress(sitePage(QStringLiteral("vellora_x_tips_and_trou.html"))); });
    on(c.updatesPage,
       [] { desktop().openAddress(sitePage(QStringLiteral("vellora_x_updates.html"))); });
    on(c.copy, &MenuCommands::EditCopy);
    on(c.paste, &MenuCommands::EditPaste);
    on(c.selectAll, &MenuCommands::EditSelectAll);
    on(c.undo, &MenuCommands::EditUndo);
    on(c.redo, &MenuCommands::EditRedo);
    on(c.cut, &MenuCommands::EditCut);
    on(c.viewDesktopPrinter, [] { displays().viewDesktopPrinter(); });
    on(c.viewDrawer, [] { displays().viewDrawer(); });
    on(c.viewFullDisplay, [] { displays().viewFullDisplay(); });
    on(c.find, &MenuCommands::EditFind);
    on(c.findNext, &MenuCommands::EditFindNext);
    on(c.quit, [] { MainPalette::quitApplication(); });
}

AppMenus::~AppMenus() = default;

bool AppMenus::showTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // A second call replaces the previous icon, and the unique_ptr deletes the old one.
    m_tray = std::make_unique<QSystemTrayIcon>(
        QIcon(Pictures::get(QStringLiteral("NewPrinter2"), QSize(36, 38))));
    m_tray->setToolTip(QStringLiteral("Vellora"));
    m_tray->setContextMenu(m_menu->popup());
    m_tray->show();
    return true;
}

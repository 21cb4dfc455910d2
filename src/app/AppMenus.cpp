#include "AppMenus.h"

#include "AppInfo.h"
#include "core/MainPalette.h"
#include "display/Displays.h"
#include "menus/Menu.h"
#include "menus/MenuCommands.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"
#include "preferences/PreferencesWindow.h"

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
    return QUrl(QStringLiteral(VELLORA_SITE)).resolved(QUrl(page));
}

namespace {

// The run's displays; the palette holds them for as long as it lives.
Displays& displays() {
    return *MainPalette::instance().findChild<Displays*>();
}

} // namespace

AppMenus::AppMenus() : m_menu(std::make_unique<Menu>()) {
    Menu& m = *m_menu;
    auto on = [&m](const char* name, auto handler) {
        QObject::connect(m.item(QString::fromLatin1(name)), &QAction::triggered, handler);
    };
    on("FileHideVellora", [] { displays().hide(); });
    on("FileShowVellora", [] { displays().show(); });
    on("HelpViewVelloraTips",
       [] { desktop().openAddress(sitePage(QStringLiteral("vellora_x_tips_and_trou.html"))); });
    on("EditCopy", &MenuCommands::EditCopy);
    on("EditPaste", &MenuCommands::EditPaste);
    on("EditSelectAll", &MenuCommands::EditSelectAll);
    on("EditUndo", &MenuCommands::EditUndo);
    on("EditRedo", &MenuCommands::EditRedo);
    on("EditCut", &MenuCommands::EditCut);
    on("HelpCheckForUpdatestoVellora",
       [] { desktop().openAddress(sitePage(QStringLiteral("vellora_x_updates.html"))); });
    on("FilePreferences", [] {
        PreferencesWindow& w = PreferencesWindow::instance();
        w.show();
        w.activateWindow();
    });
    on("ViewDesktopPrinter", [] { displays().viewDesktopPrinter(); });
    on("ViewDrawer", [] { displays().viewDrawer(); });
    on("ViewFullDisplay", [] { displays().viewFullDisplay(); });
    on("EditFind", &MenuCommands::EditFind);
    on("EditFindNext", &MenuCommands::EditFindNext);
    on("FileQuit", [] { MainPalette::quitApplication(); });
    m.attachToEveryWindow();
}

AppMenus::~AppMenus() = default;

bool AppMenus::showTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_tray = std::make_unique<QSystemTrayIcon>(
        QIcon(Pictures::get(QStringLiteral("NewPrinter2"), QSize(36, 38))));
    m_tray->setToolTip(QStringLiteral("Vellora"));
    m_tray->setContextMenu(m_menu->popup());
    m_tray->show();
    return true;
}

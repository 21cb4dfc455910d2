/*
 * Keeps one lazily created Class1 that owns a Menu and fills it at construction with a File menu
 * (Preferences, and Quit on Ctrl+Q) and a View menu of three display modes. Each item's handler
 * looks up Vellora1::instance() or PreferencesWindow::instance() only when triggered. destroy()
 * deletes the instance and clears the pointer, so a later instance() builds a fresh one.
 * showTrayIcon() offers the same menu's popup on a tray icon when the desktop has a tray.
 */
#include "Class1.h"

#include "core/Vellora1.h"
#include "display/FullDisplay.h"
#include "menus/Menu.h"
#include "platform/Pictures.h"
#include "preferences/PreferencesWindow.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
Class1* g_instance = nullptr;
} // namespace

Class1& Class1::instance() {
    if (!g_instance)
        g_instance = new Class1;
    return *g_instance;
}

void Class1::destroy() {
    delete g_instance;
    g_instance = nullptr;
}

Class1::Class1() : m_menu(std::make_unique<Menu>()) {
    Menu& m = *m_menu;
    // These connects name no context object, so each handler stays connected for as long as its
    // action lives.
    QObject::connect(m.addItem(QStringLiteral("File"), QStringLiteral("FilePreferences"),
                               QStringLiteral("Preferences")),
                     &QAction::triggered, [] {
                         PreferencesWindow& w = PreferencesWindow::instance();
                         w.show();
                         // activateWindow() after show() also brings forward a preferences window
                         // that is already open, not just a newly shown one.
                         w.activateWindow();
                     });
    QAction* quit =
        m.addItem(QStringLiteral("File"), QStringLiteral("FileQuit"), QStringLiteral("Quit"));
    // Only Quit is given a key sequence here; the other items have none.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, [] { Vellora1::quitApplication(); });
    QObject::connect(m.addItem(QStringLiteral("View"), QStringLiteral("ViewDesktopPrinter"),
                               QStringLiteral("Desktop Printer")),
                     &QAction::triggered,
                     [] { FullDisplay::ViewDesktopPrinter(Vellora1::instance()); });
    QObject::connect(
        m.addItem(QStringLiteral("View"), QStringLiteral("ViewDrawer"), QStringLiteral("Drawer")),
        &QAction::triggered, [] { FullDisplay::ViewDrawer(Vellora1::instance()); });
    QObject::connect(m.addItem(QStringLiteral("View"), QStringLiteral("ViewFullDisplay"),
                               QStringLiteral("Full Display")),
                     &QAction::triggered,
                     [] { FullDisplay::ViewFullDisplay(Vellora1::instance()); });
}

Class1::~Class1() = default;

bool Class1::showTrayIcon() {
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

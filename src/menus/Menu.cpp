/*
 * Builds the File, Edit, View and Help submenus under a single popup, fills them from the kItems
 * table with the Commands' actions in use(), and hands that popup and the items' shortcuts to
 * windows in attachTo(). attachToEveryWindow() installs an application-wide event filter, so each
 * qualifying window gets attachTo() when it shows; a marker property limits this to once per
 * window. update() runs whenever the popup is about to show and refreshes the Edit commands from
 * the PrintBoard.
 */
#include "Menu.h"

#include "core/Commands.h"
#include "core/DisplayState.h"
#include "printboard/BoardEditCommands.h"
#include "printboard/PrintBoardWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace {

// menu must be one of the four titles the constructor creates, or m_menus.at throws in use().
// command picks which QAction* of Commands the item uses, and a shortcut equal to kNone leaves the
// action's own shortcut untouched.
struct MenuItem {
    const char* menu;
    const char* name; // nullptr: a separator
    QAction* const Commands::*command;
    QKeyCombination shortcut;
};

// A default-constructed combination, used in the table and in use() to mean "no shortcut".
constexpr QKeyCombination kNone{};

// clang-format off
const MenuItem kItems[] = {
    {"File", "FilePreferences", &Commands::preferences, kNone},
    {"File", "FileQuit", &Commands::quit, Qt::CTRL | Qt::Key_Q},
    {"File", "FileHideVellora", &Commands::hideVellora, kNone},
    {"File", "FileShowVellora", &Commands::showVellora, kNone},
    {"File", "FileFind", &Commands::fileFind, kNone},
    {"Edit", "EditUndo", &Commands::undo, Qt::CTRL | Qt::Key_Z},
    {"Edit", "EditRedo", &Commands::redo, Qt::CTRL | Qt::Key_R},
    {"Edit", nullptr, nullptr, kNone},
    {"Edit", "EditCut", &Commands::cut, Qt::CTRL | Qt::Key_X},
    {"Edit", "EditCopy", &Commands::copy, Qt::CTRL | Qt::Key_C},
    {"Edit", "EditPaste", &Commands::paste, Qt::CTRL | Qt::Key_V},
    {"Edit", "EditSelectAll", &Commands::selectAll, Qt::CTRL | Qt::Key_A},
    {"Edit", nullptr, nullptr, kNone},
    {"Edit", "EditFind", &Commands::find, Qt::CTRL | Qt::Key_F},
    {"Edit", "EditFindNext", &Commands::findNext, Qt::CTRL | Qt::Key_G},
    {"View", "ViewDesktopPrinter", &Commands::viewDesktopPrinter, kNone},
    {"View", "ViewDrawer", &Commands::viewDrawer, kNone},
    {"View", "ViewFullDisplay", &Commands::viewFullDisplay, kNone},
    {"Help", "HelpTurnHelpTagsOnOff", &Commands::helpTags, kNone},
    {"Help", nullptr, nullptr, kNone},
    {"Help", "HelpViewVelloraHelpFile", &Commands::help, kNone},
    {"Help", "HelpViewVelloraTips", &Commands::tipsPage, kNone},
    {"Help", nullptr, nullptr, kNone},
    {"Help", "HelpCheckForUpdatestoVellora", &Commands::updatesPage, kNone},
    {"Help", nullptr, nullptr, kNone},
    {"Help", "AppleAboutVellora", &Commands::about, kNone},
};
// clang-format on

const char* const kMarker = "velloraMenus";

// A window that takes the menus: not a menu, a tool tip or a dialog, whose keys are its own.
bool takesMenus(const QWidget* w) {
    // QMessageBox derives from QDialog, so message boxes are skipped as well.
    if (!w->isWindow() || qobject_cast<const QMenu*>(w) || qobject_cast<const QDialog*>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

} // namespace

// m_popup has no parent and is deleted in the destructor; each submenu is created by m_popup and
// kept in m_menus under its title for use().
Menu::Menu() : m_popup(new QMenu) {
    m_popup->setObjectName(QStringLiteral("Menu"));
    for (const char* name : {"File", "Edit", "View", "Help"}) {
        QMenu* menu = m_popup->addMenu(QString::fromLatin1(name));
        menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        m_menus[QString::fromLatin1(name)] = menu;
    }
    connect(m_popup, &QMenu::aboutToShow, this, &Menu::update);
}

void Menu::use(Commands& commands, const DisplayState& display) {
    m_commands = &commands;
    // use() can run again: items and submenus are emptied first, so a second call does not
    // duplicate entries.
    m_items.clear();
    for (auto& [name, menu] : m_menus)
        menu->clear();
    for (const MenuItem& entry : kItems) {
        QMenu* menu = m_menus.at(QString::fromLatin1(entry.menu));
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        // Pointer-to-member access; the Commands member must hold an action before use() is
        // called.
        QAction* action = commands.*entry.command;
        action->setObjectName(QString::fromLatin1(entry.name));
        if (entry.shortcut != kNone)
            action->setShortcut(QKeySequence(entry.shortcut));
        menu->addAction(action);
        m_items[QString::fromLatin1(entry.name)] = action;
    }
    // Redo also answers the keys this desktop's editors use for it.
    commands.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Hide and Show follow what shows.
    const auto followDisplay = [&commands, &display] {
        commands.hideVellora->setEnabled(display.anyShown());
        commands.showVellora->setEnabled(!display.anyShown());
    };
    // The connection's context is commands, so it is dropped when either commands or display is
    // destroyed.
    connect(&display, &DisplayState::changed, &commands, followDisplay);
    // Sets Hide and Show once now, before any change signal has arrived.
    followDisplay();
    update();
}

Menu::~Menu() {
    delete m_popup;
}

QAction* Menu::item(const QString& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

void Menu::attachTo(QWidget* window) {
    // The marker turns the repeated Show events of a window that is hidden and shown again into
    // no-ops.
    if (window->property(kMarker).toBool())
        return;
    window->setProperty(kMarker, true);
    // The shortcuts of the window's own items; added once, or a key would match twice and
    // run neither.
    for (const auto& [name, action] : m_items) {
        // Only items with shortcuts are added, since an action without one adds nothing to the
        // window.
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
    }
    // A window that chose its own context-menu policy keeps it, yet still gets the shortcuts
    // above.
    if (window->contextMenuPolicy() != Qt::DefaultContextMenu)
        return;
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda's context is m_popup, and the sender is window, so the connection ends when
    // either is destroyed.
    connect(window, &QWidget::customContextMenuRequested, m_popup,
            [this, window](const QPoint& at) { m_popup->popup(window->mapToGlobal(at)); });
}

void Menu::attachToEveryWindow() {
    // A filter on the application sees the events of every object, not just those of Vellora's own
    // widgets.
    qApp->installEventFilter(this);
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Show reaches child widgets too; takesMenus() lets only windows through.
        if (auto* w = qobject_cast<QWidget*>(watched); w && takesMenus(w))
            attachTo(w);
        break;
    default:
        break;
    }
    // The base filter returns false, so the Show event still reaches the widget.
    return QObject::eventFilter(watched, event);
}

void Menu::update() {
    // Signals keep the commands up to date; a menu that shows checks once more.
    if (m_commands)
        BoardEditCommands::refresh(*m_commands, PrintBoardWindow::existing());
}

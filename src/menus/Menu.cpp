#include "Menu.h"

#include "core/DisplayState.h"
#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace {

struct MenuItem {
    const char* menu;
    const char* name; // nullptr: a separator
    const char* text;
    QKeyCombination shortcut;
    bool always; // enabled whatever the state
};

constexpr QKeyCombination kNone{};

// clang-format off
const MenuItem kItems[] = {
    {"File", "FilePreferences", "Preferences", kNone, false},
    {"File", "FileQuit", "Quit", Qt::CTRL | Qt::Key_Q, true},
    {"File", "FileHideVellora", "Hide Vellora", kNone, false},
    {"File", "FileShowVellora", "Show Vellora", kNone, false},
    {"File", "FileFind", "Find", kNone, false},
    {"Edit", "EditUndo", "Undo", Qt::CTRL | Qt::Key_Z, false},
    {"Edit", "EditRedo", "Redo", Qt::CTRL | Qt::Key_R, false},
    {"Edit", nullptr, nullptr, kNone, false},
    {"Edit", "EditCut", "Cut", Qt::CTRL | Qt::Key_X, false},
    {"Edit", "EditCopy", "Copy", Qt::CTRL | Qt::Key_C, false},
    {"Edit", "EditPaste", "Paste", Qt::CTRL | Qt::Key_V, false},
    {"Edit", "EditSelectAll", "Select All", Qt::CTRL | Qt::Key_A, false},
    {"Edit", nullptr, nullptr, kNone, false},
    {"Edit", "EditFind", "Find", Qt::CTRL | Qt::Key_F, false},
    {"Edit", "EditFindNext", "Find Next", Qt::CTRL | Qt::Key_G, false},
    {"View", "ViewDesktopPrinter", "Desktop Printer", kNone, true},
    {"View", "ViewDrawer", "Drawer", kNone, true},
    {"View", "ViewFullDisplay", "Full Display", kNone, true},
    {"Help", "HelpTurnHelpTagsOnOff", "Turn Help Tags On/Off", kNone, false},
    {"Help", nullptr, nullptr, kNone, false},
    {"Help", "HelpViewVelloraHelpFile", "View Vellora Help File", kNone, false},
    {"Help", "HelpViewVelloraTips", "View Tips and Troubleshooting Web Page", kNone, false},
    {"Help", nullptr, nullptr, kNone, false},
    {"Help", "HelpCheckForUpdatestoVellora", "Check For Updates to Vellora", kNone, false},
    {"Help", nullptr, nullptr, kNone, false},
    {"Help", "AppleAboutVellora", "About Vellora...", kNone, false},
};
// clang-format on

// Enabled by every update, whatever the state.
const char* const kEnabledByUpdate[] = {"AppleAboutVellora",
                                        "HelpViewVelloraHelpFile",
                                        "HelpViewVelloraTips",
                                        "HelpCheckForUpdatestoVellora",
                                        "HelpTurnHelpTagsOnOff",
                                        "FilePreferences",
                                        "EditFind"};

const char* const kMarker = "velloraMenus";

// A window that takes the menus: not a menu, a tool tip or a dialog, whose keys are its own.
bool takesMenus(const QWidget* w) {
    if (!w->isWindow() || qobject_cast<const QMenu*>(w) || qobject_cast<const QDialog*>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

} // namespace

Menu::Menu() : m_popup(new QMenu) {
    m_popup->setObjectName(QStringLiteral("Menu"));
    std::map<QString, QMenu*> menus;
    for (const char* name : {"File", "Edit", "View", "Help"}) {
        QMenu* menu = m_popup->addMenu(QString::fromLatin1(name));
        menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        menus[QString::fromLatin1(name)] = menu;
    }
    for (const MenuItem& entry : kItems) {
        QMenu* menu = menus.at(QString::fromLatin1(entry.menu));
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action =
            addItem(menu, QString::fromLatin1(entry.name), QString::fromLatin1(entry.text));
        if (entry.shortcut != kNone)
            action->setShortcut(QKeySequence(entry.shortcut));
        action->setEnabled(entry.always);
    }
    // Redo also answers the keys this desktop's editors use for it.
    item(QStringLiteral("EditRedo"))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_popup, &QMenu::aboutToShow, this, &Menu::update);
    update();
}

Menu::~Menu() {
    delete m_popup;
}

QAction* Menu::item(const QString& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? nullptr : it->second;
}

QAction* Menu::addItem(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    m_items[name] = action;
    return action;
}

void Menu::attachTo(QWidget* window) {
    if (window->property(kMarker).toBool())
        return;
    window->setProperty(kMarker, true);
    // The shortcuts of the window's own items; added once, or a key would match twice and
    // run neither.
    for (const auto& [name, action] : m_items) {
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
    }
    if (window->contextMenuPolicy() != Qt::DefaultContextMenu)
        return;
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, m_popup,
            [this, window](const QPoint& at) { m_popup->popup(window->mapToGlobal(at)); });
}

void Menu::attachToEveryWindow() {
    qApp->installEventFilter(this);
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched); w && takesMenus(w))
            attachTo(w);
        break;
    case QEvent::ShortcutOverride:
        // Asked before a key is matched against the shortcuts: the items must be enabled for
        // the state of this moment.
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Menu::update() {
    for (const MenuItem& entry : kItems) {
        if (entry.name)
            item(QString::fromLatin1(entry.name))->setEnabled(entry.always);
    }
    const bool shown = m_display && m_display->anyShown();
    item(QStringLiteral("FileHideVellora"))->setEnabled(shown);
    item(QStringLiteral("FileShowVellora"))->setEnabled(!shown);
    for (const char* name : kEnabledByUpdate)
        item(QString::fromLatin1(name))->setEnabled(true);

    PrintBoardWindow* board = PrintBoardWindow::existing();
    if (!board || !board->isVisible())
        return;
    const BoardEditor& field = *board->BoardEditorField;
    // The field takes editing commands while it is enabled and not read-only.
    if (!field.isEnabled() || field.ReadOnly())
        return;
    QAction* undo = item(QStringLiteral("EditUndo"));
    undo->setText(field.getundostring());
    undo->setEnabled(undo->text() != QLatin1String("Can't Undo"));
    QAction* redo = item(QStringLiteral("EditRedo"));
    redo->setText(field.getredostring());
    redo->setEnabled(redo->text() != QLatin1String("Can't Redo"));
    const bool selection = field.SelStart() < field.SelEnd();
    item(QStringLiteral("EditCut"))->setEnabled(selection);
    item(QStringLiteral("EditCopy"))->setEnabled(selection);
    item(QStringLiteral("EditPaste"))->setEnabled(field.CanPaste());
    if (field.GetTextLength() > 0) {
        item(QStringLiteral("EditSelectAll"))->setEnabled(true);
        item(QStringLiteral("EditFindNext"))->setEnabled(board->FindNextEnabled());
    }
}

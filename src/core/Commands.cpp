/*
 * Builds one QAction for each command, each parented to the Commands object and named after its
 * member, so it can also be found by object name. A static table maps the command-line press names
 * onto eight of those members through pointers to member. byPressName searches that table and
 * pressNames lists it in table order. bindToCommand ties a button to an action both ways: clicks
 * trigger the action, and the button's enabled state follows the action's changed signal.
 */
#include "Commands.h"

#include <QAbstractButton>
#include <QAction>

namespace {

// Parenting to the Commands object makes it own the action; the object name is the member's own
// name, e.g. "noStamp".
QAction* command(QObject* parent, const char* name, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

struct PressName {
    const char* name;
    // Pointer to a Commands member, read with this->* so one static table serves any Commands
    // instance.
    QAction* const Commands::*command;
};

// Only these eight commands have press names; pageSetup, quit, the View, Help and editing commands
// give nullptr from byPressName. pressNames returns them in this order.
const PressName kPressNames[] = {
    {"no-stamp", &Commands::noStamp},
    {"date-stamp", &Commands::dateStamp},
    {"date-note", &Commands::dateNote},
    {"save-to-printboard", &Commands::saveToPrintBoard},
    {"print-clipboard", &Commands::printClipboard},
    {"clear-clipboard", &Commands::clearClipboard},
    {"open-printboard", &Commands::openPrintBoard},
    {"show-hide", &Commands::showHide},
};

} // namespace

// fileFind and find share the caption "Find" and differ only by object name.
Commands::Commands(QObject* parent)
    : QObject(parent), noStamp(command(this, "noStamp", QStringLiteral("No Stamp"))),
      dateStamp(command(this, "dateStamp", QStringLiteral("W/Date Stamp"))),
      dateNote(command(this, "dateNote", QStringLiteral("W/Date+Note"))),
      pageSetup(command(this, "pageSetup", QStringLiteral("Page Setup"))),
      saveToPrintBoard(command(this, "saveToPrintBoard", QStringLiteral("Save to PrintBoard"))),
      printClipboard(command(this, "printClipboard", QStringLiteral("Print"))),
      clearClipboard(command(this, "clearClipboard", QStringLiteral("Clear"))),
      openPrintBoard(command(this, "openPrintBoard", QStringLiteral("Open PrintBoard"))),
      preferences(command(this, "preferences", QStringLiteral("Preferences"))),
      shortcutKeys(command(this, "shortcutKeys", QStringLiteral("Set/View Keyboard Shortcuts"))),
      hideVellora(command(this, "hideVellora", QStringLiteral("Hide Vellora"))),
      showVellora(command(this, "showVellora", QStringLiteral("Show Vellora"))),
      quit(command(this, "quit", QStringLiteral("Quit"))),
      viewDesktopPrinter(command(this, "viewDesktopPrinter", QStringLiteral("Desktop Printer"))),
      viewDrawer(command(this, "viewDrawer", QStringLiteral("Drawer"))),
      viewFullDisplay(command(this, "viewFullDisplay", QStringLiteral("Full Display"))),
      help(command(this, "help", QStringLiteral("View Vellora Help File"))),
      helpTags(command(this, "helpTags", QStringLiteral("Turn Help Tags On/Off"))),
      tipsPage(command(this, "tipsPage", QStringLiteral("View Tips and Troubleshooting Web Page"))),
      updatesPage(command(this, "updatesPage", QStringLiteral("Check For Updates to Vellora"))),
      about(command(this, "about", QStringLiteral("About Vellora..."))),
      undo(command(this, "undo", QStringLiteral("Undo"))),
      redo(command(this, "redo", QStringLiteral("Redo"))),
      cut(command(this, "cut", QStringLiteral("Cut"))),
      copy(command(this, "copy", QStringLiteral("Copy"))),
      paste(command(this, "paste", QStringLiteral("Paste"))),
      selectAll(command(this, "selectAll", QStringLiteral("Select All"))),
      find(command(this, "find", QStringLiteral("Find"))),
      findNext(command(this, "findNext", QStringLiteral("Find Next"))),
      fileFind(command(this, "fileFind", QStringLiteral("Find"))),
      showHide(command(this, "showHide", QStringLiteral("Hide/Show Vellora"))) {
    fileFind->setEnabled(false);
}

// A linear, case-sensitive comparison: "date-stamp" returns dateStamp, while "Date-Stamp" or
// "dateStamp" returns nullptr.
QAction* Commands::byPressName(const QString& name) const {
    for (const PressName& p : kPressNames) {
        if (name == QLatin1String(p.name))
            return this->*p.command;
    }
    return nullptr;
}

QStringList Commands::pressNames() {
    QStringList names;
    for (const PressName& p : kPressNames)
        names << QString::fromLatin1(p.name);
    return names;
}

void bindToCommand(QAbstractButton* button, QAction* command) {
    // The action is the connection's context, so the link ends when either the button or the
    // action is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, command, [command] { command->trigger(); });
    // Copies the current state first, because changed fires only on later changes.
    button->setEnabled(command->isEnabled());
    // changed fires for any property change, not just enabling, so the button re-reads isEnabled
    // each time.
    QObject::connect(command, &QAction::changed, button,
                     [button, command] { button->setEnabled(command->isEnabled()); });
}

/*
 * Handles the release of each system-wide shortcut. Each handler first asks enabled(), which beeps
 * and explains when the shortcuts preference is off. When it is on, the handler triggers the
 * session's matching command. Printing picks its command from the drop-action preference, and
 * closes the Preferences window first if it is showing.
 */
#include "ShortcutReleases.h"

#include "Shortcuts.h"
#include "core/Session.h"
#include "platform/Desktop.h"
#include "preferences/PreferencesWindow.h"

#include <QAction>

namespace ShortcutReleases {

const QString kShortcutsOff = QStringLiteral(
    "The preference item for using Vellora's keyboard shortcuts is not enabled.\r\rYou can "
    "enable this feature by opening Vellora's Preferences window and clicking on the \"Enable "
    "Keyboard shortcuts\" preference item.");

namespace {

// Returns whether the shortcuts preference is on; otherwise tells the user how to switch it on.
bool enabled() {
    if (Shortcuts::session().preferences.shortcutsEnabled)
        return true;
    Desktop& d = desktop();
    d.activateSelf();
    d.beep();
    d.showMessage(kShortcutsOff);
    return false;
}

} // namespace

void printReleased() {
    if (!enabled())
        return;
    // Closes the Preferences window only when one exists and is visible; a hidden one is left
    // alone.
    if (PreferencesWindow* prefs = PreferencesWindow::existing(); prefs && prefs->isVisible())
        prefs->close();
    Session& session = Shortcuts::session();
    // Each of the three DropAction values triggers its own command; any other value triggers none.
    switch (session.preferences.dropAction) {
    case DropAction::NoStamp:
        session.commands.noStamp->trigger();
        break;
    case DropAction::WithStamp:
        session.commands.dateStamp->trigger();
        break;
    case DropAction::WithNote:
        session.commands.dateNote->trigger();
        break;
    }
}

void displayReleased() {
    if (enabled())
        Shortcuts::session().commands.showHide->trigger();
}

void saveReleased() {
    if (enabled())
        Shortcuts::session().commands.saveToPrintBoard->trigger();
}

} // namespace ShortcutReleases

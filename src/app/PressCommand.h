#pragma once

#include <QString>
#include <QStringList>

class Commands;

// The commands "vellora --press NAME" hands to the running copy, so that a user can bind a print
// to a key on a desktop whose shortcuts Vellora cannot register itself.
namespace PressCommand {

// The command names, as the user types them: "no-stamp", "date-stamp" ...
const QStringList& names();

// Returns whether name is one of them.
bool isCommand(const QString& name);

// Returns whether name is a shortcut a desktop binding runs ("ctrl-alt-p": Ctrl+Alt and a
// lower-case letter or digit), which the platform's hot keys take.
bool isShortcut(const QString& name);

// Returns why a --press name is refused, or an empty text for a command or a shortcut.
QString refusal(const QString& name);

// Carries out a command in the running copy: the same command the palette's button, the menu
// or the shortcut of that name triggers.
void perform(const Commands& commands, const QString& name);

} // namespace PressCommand

#pragma once

#include <QString>

class MainPalette;

// The help-tag switch: the main window's "Show Help Tags" check box and the Help menu's "Turn
// Help Tags On/Off". A change brings the file manager forward; half a second later HelpTagTimer
// brings Vellora back and switches the application's help tags.
namespace HelpTagSwitch {

// Shown before a click on the unchecked box turns help tags on.
extern const QString kExplanation;

// Returns the message of a switch that failed with error.
QString failureMessage(int error);

// Sets the check box from the help tags' state and connects the box and HelpTagTimer.
void install(MainPalette& main);

// The Help menu's "Turn Help Tags On/Off": toggles the check box without the explanation.
// Returns true: the command is handled.
bool TurnHelpTagsOnOff(MainPalette& main);

} // namespace HelpTagSwitch

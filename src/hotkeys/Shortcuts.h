#pragma once

#include "core/Preferences.h"

#include <QString>

class Session;

// The three system-wide shortcuts, Ctrl+Alt plus a letter the user chooses: one row each, read
// by the hot-key window that registers them and by the window that sets their letters.
namespace Shortcuts {

struct Function {
    const char* control;               // the hot-key control on ShortcutKeys
    const char* id;                    // passed unchanged at registration
    QString Preferences::*letter;      // the letter in force, "a" to "z" or empty
    const QString* file;               // its letter file
    QString Preferences::*firstOther;  // the other two functions' letters, in the order they
    QString Preferences::*secondOther; // are compared
    const char* field; // its field, "Okay" button and old-value property on the shortcut window
    const char* okButton;
    const char* oldValue;
    const char* deleted;      // message when the user deletes the shortcut
    const char* confirmation; // followed by the letter
    const char* purpose;      // what the shortcut does, for the message that it cannot work
};

// Print a selection, display/hide Vellora, save the Clipboard to the PrintBoard.
const Function& print();
const Function& display();
const Function& save();

// The run whose preferences hold the letters and whose commands the shortcuts trigger; a new
// run hands over its own.
void use(Session& session);
Session& session();

// The letter of function in force, and the two it is compared with.
QString& letter(const Function& function);
const QString& firstOther(const Function& function);
const QString& secondOther(const Function& function);

// Looks the letter up in the key-code table, ignoring case; returns its virtual key code, or -1
// for an empty text or anything but one letter from a to z.
int keyCodeOf(const QString& letter);

// The modifier value of every shortcut: Control and Option (Ctrl and Alt) together.
int modifiers();

} // namespace Shortcuts

#pragma once

#include <QString>

// The three system-wide shortcuts, Ctrl+Alt plus a letter the user chooses: one row each, read
// by the hot-key window that registers them and by the window that sets their letters.
namespace Shortcuts {

struct Function {
    const char* control; // the hot-key control on Window2
    const char* id;      // passed unchanged at registration
    QString* letter;     // the letter in force, "a" to "z" or empty
    int* keyCode;        // its virtual key code, set by the registration step
    const QString* file; // its letter file
    QString* firstOther; // the other two functions' letters, in the order they are compared
    QString* secondOther;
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

// Looks the letter up in the key-code table, ignoring case; returns its virtual key code, or -1
// for an empty text or anything but one letter from a to z.
int keyCodeOf(const QString& letter);

// The modifier value of every shortcut: Control and Option (Ctrl and Alt) together.
int modifiers();

} // namespace Shortcuts

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A chord: keys (X keysym names such as "Control_L", "c") pressed in order and released in the
// reverse order.
struct KeyChord {
    QStringList keys;
    bool operator==(const KeyChord& other) const { return keys == other.keys; }
};

// What kind of window a chord goes to: a terminal's copy key is Ctrl+Shift+C, because Ctrl+C
// interrupts the program running in it.
enum class WindowKind { Terminal, Browser, Other };

namespace KeyChords {

// Returns the copy command for a window of that kind: Ctrl+Shift+C for a terminal, Ctrl+C for
// every other.
QList<KeyChord> copy(WindowKind kind);

// Returns the browser's "focus the address bar, copy, leave" keys: Ctrl+L, Ctrl+C, Escape.
QList<KeyChord> copyAddress();

} // namespace KeyChords

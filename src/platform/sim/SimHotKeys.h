#pragma once

#include "../HotKeys.h"

#include <QSet>

// A keyboard for the tests that behaves as the desktop's grabs do: a press of a grabbed
// combination starts it, repeats while it is held change nothing, and the release of its key
// ends it, whichever modifiers are still down then. Other programs may hold combinations.
class SimHotKeys final : public HotKeys {
public:
    // The user presses the key with these modifiers held (each press of a held key is a repeat).
    void pressHotKey(int modifiers, int keyCode);
    // The user lets go of the key.
    void releaseHotKey(int keyCode);
    // Another program holds the combination from now on.
    void holdElsewhere(int modifiers, int keyCode);
    // Returns whether this application has grabbed the combination.
    bool grabbed(int modifiers, int keyCode) const;

protected:
    HotKeyResult grab(int modifiers, int keyCode) override;
    void ungrab(int modifiers, int keyCode) override;

private:
    using Combination = QPair<int, int>; // modifiers, key code
    QSet<Combination> m_grabbed;
    QSet<Combination> m_elsewhere;
    QSet<Combination> m_down; // grabbed combinations pressed and not yet released
};

// Installs a fresh simulated keyboard and returns it.
SimHotKeys& installSimHotKeys();

/*
 * Keeps one shared table from combination to the control holding it, installed once for the run.
 * take() first gives back what the control held, refuses invalid combinations and ones another
 * live control holds, then asks the desktop through grab(); releases are routed by released() to
 * the holder, or beep while the application waits.
 */
#include "HotKeys.h"

#include "Desktop.h"
#include "GlobalHotKey.h"
#include "KeyCodes.h"

namespace {

std::unique_ptr<HotKeys> g_hotKeys;

// Modifiers in the high 32 bits, key code in the low: Control|Option (0x0C) with key 0x41 gives
// 0x0000000C00000041.
quint64 combination(int modifiers, int keyCode) {
    return (quint64(quint32(modifiers)) << 32) | quint32(keyCode);
}

} // namespace

HotKeys::~HotKeys() = default;

HotKeyResult HotKeys::take(GlobalHotKey& owner, int modifiers, int keyCode) {
    giveBack(owner);
    const int both = Control | Option;
    // At least one modifier, none but Control and Option, and a key with a keysym.
    if (modifiers == 0 || (modifiers & ~both) != 0 || KeyCodes::keysymFor(keyCode) == 0)
        return HotKeyResult::Unavailable;
    const quint64 key = combination(modifiers, keyCode);
    // A desktop lets a program grab its own combination twice and keeps one grab: letting go
    // for one control would silently end the other's.
    if (m_owners.value(key))
        return HotKeyResult::HeldElsewhere;
    const HotKeyResult result = grab(modifiers, keyCode);
    if (result == HotKeyResult::Registered)
        m_owners.insert(key, &owner);
    return result;
}

void HotKeys::giveBack(const GlobalHotKey& owner) {
    for (auto it = m_owners.begin(); it != m_owners.end(); ++it) {
        if (it.value() == &owner) {
            // Unpacks the key the way combination() packed it.
            ungrab(int(it.key() >> 32), int(it.key() & 0xffffffffu));
            m_owners.erase(it);
            return;
        }
    }
}

void HotKeys::released(int modifiers, int keyCode, bool whileWaiting) {
    // Null when no control holds it or the holder was destroyed.
    GlobalHotKey* owner = m_owners.value(combination(modifiers, keyCode));
    if (!owner)
        return;
    if (whileWaiting) {
        desktop().beep();
        return;
    }
    Q_EMIT owner->HotKeyReleased(keyCode);
}

bool HotKeys::applicationWaits() {
    return desktopInstalled() && desktop().waitUnderWay();
}

HotKeys& hotKeys() {
    Q_ASSERT_X(g_hotKeys, "hotKeys()", "used before the platform's start-up installed them");
    return *g_hotKeys;
}

bool hotKeysInstalled() {
    return bool(g_hotKeys);
}

void installHotKeys(std::unique_ptr<HotKeys> keys) {
    g_hotKeys = std::move(keys);
}

/*
 * Simulates system-wide grabs with three sets: combinations this application grabbed, those held
 * by other programs, and grabbed ones currently pressed. A press adds to the down set only when
 * the combination is grabbed, so a repeat changes nothing. A release matches by key code alone and
 * reports the combination.
 */
#include "SimHotKeys.h"

void SimHotKeys::pressHotKey(int modifiers, int keyCode) {
    const Combination c{modifiers, keyCode};
    if (m_grabbed.contains(c))
        m_down.insert(c);
}

void SimHotKeys::releaseHotKey(int keyCode) {
    // Only the first match is released; if two held combinations share a key, QSet's unspecified
    // order decides which.
    for (auto it = m_down.begin(); it != m_down.end(); ++it) {
        if (it->second == keyCode) {
            const Combination c = *it;
            m_down.erase(it);
            released(c.first, c.second, applicationWaits());
            return;
        }
    }
}

void SimHotKeys::holdElsewhere(int modifiers, int keyCode) {
    m_elsewhere.insert({modifiers, keyCode});
}

bool SimHotKeys::grabbed(int modifiers, int keyCode) const {
    return m_grabbed.contains({modifiers, keyCode});
}

HotKeyResult SimHotKeys::grab(int modifiers, int keyCode) {
    const Combination c{modifiers, keyCode};
    if (m_elsewhere.contains(c))
        return HotKeyResult::HeldElsewhere;
    m_grabbed.insert(c);
    return HotKeyResult::Registered;
}

void SimHotKeys::ungrab(int modifiers, int keyCode) {
    m_grabbed.remove({modifiers, keyCode});
    // Also drops it from the down set, so a later release reports nothing.
    m_down.remove({modifiers, keyCode});
}

SimHotKeys& installSimHotKeys() {
    auto keys = std::make_unique<SimHotKeys>();
    SimHotKeys& sim = *keys;
    installHotKeys(std::move(keys));
    return sim;
}

#include "HotKeys.h"

#include "GlobalHotKey.h"
#include "KeyCodes.h"
#include "x11/X11HotKeys.h"

#include <QGuiApplication>
#include <QtDebug>

namespace {

std::unique_ptr<HotKeys> g_hotKeys;

quint64 combination(int modifiers, int keyCode) {
    return (quint64(quint32(modifiers)) << 32) | quint32(keyCode);
}

// A desktop without system-wide key grabs: every registration is refused.
class NoHotKeys final : public HotKeys {
protected:
    HotKeyResult grab(int, int) override {
        static bool told = false;
        if (!told) {
            told = true;
            qWarning("System-wide keyboard shortcuts need an X11 desktop; they are off.");
        }
        return HotKeyResult::Unavailable;
    }
    void ungrab(int, int) override {}
};

} // namespace

HotKeys::~HotKeys() = default;

HotKeyResult HotKeys::take(GlobalHotKey& owner, int modifiers, int keyCode) {
    giveBack(owner);
    const int both = Control | Option;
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
            ungrab(int(it.key() >> 32), int(it.key() & 0xffffffffu));
            m_owners.erase(it);
            return;
        }
    }
}

void HotKeys::released(int modifiers, int keyCode) {
    if (GlobalHotKey* owner = m_owners.value(combination(modifiers, keyCode)))
        Q_EMIT owner->HotKeyReleased(keyCode);
}

HotKeys& hotKeys() {
    if (!g_hotKeys) {
        std::unique_ptr<HotKeys> x11;
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            x11 = X11HotKeys::create();
        g_hotKeys = x11 ? std::move(x11) : std::make_unique<NoHotKeys>();
    }
    return *g_hotKeys;
}

void installHotKeys(std::unique_ptr<HotKeys> keys) {
    g_hotKeys = std::move(keys);
}

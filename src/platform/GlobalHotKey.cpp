#include "GlobalHotKey.h"

GlobalHotKey::GlobalHotKey(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

GlobalHotKey::~GlobalHotKey() {
    UnregisterHotkey();
}

bool GlobalHotKey::RegisterHotKey(const QString& signature, const QString& id, int keyCode,
                                  int modifiers) {
    m_signature = signature;
    m_id = id;
    m_registration = hotKeys().take(*this, modifiers, keyCode);
    m_registered = m_registration == HotKeyResult::Registered;
    return m_registered;
}

void GlobalHotKey::UnregisterHotkey() {
    if (!m_registered)
        return;
    m_registered = false;
    // At the end of a run the hot keys may be gone before the last control.
    if (hotKeysInstalled())
        hotKeys().giveBack(*this);
}

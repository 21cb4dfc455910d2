#pragma once

#include "HotKeys.h"

#include <QObject>
#include <QString>

// A system-wide hot key as a control on a window: while it is registered, releasing its
// combination anywhere on the desktop raises HotKeyReleased, also while the application is
// hidden or not in front. The control's objectName is its name.
class GlobalHotKey final : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKey(const QString& name, QObject* parent = nullptr);
    // Gives the combination back to the desktop.
    ~GlobalHotKey() override;

    // Returns the modifier value of the Control key (Ctrl).
    static int GetControlKeyValue() { return HotKeys::Control; }
    // Returns the modifier value of the Option key (Alt).
    static int GetOptionKeyValue() { return HotKeys::Option; }

    // Registers the virtual key code with modifiers (a sum of the values above) system-wide,
    // replacing this control's earlier combination; returns whether it is registered now, and
    // registration() tells why not. The signature and id are kept as given.
    bool RegisterHotKey(const QString& signature, const QString& id, int keyCode, int modifiers);

    // Removes this control's registration; harmless when there is none.
    void UnregisterHotkey();

    // Returns the outcome of the last registration; Unavailable before the first one.
    HotKeyResult registration() const { return m_registration; }
    // Returns whether a combination is registered now.
    bool isRegistered() const { return m_registered; }
    QString signature() const { return m_signature; }
    QString id() const { return m_id; }

Q_SIGNALS:
    // The registered combination was released: once per release, however long it was held,
    // except a release while the application waits, which only beeps (see HotKeys). The value
    // is the registered virtual key code.
    void HotKeyReleased(int keyCode);

private:
    QString m_signature;
    QString m_id;
    HotKeyResult m_registration = HotKeyResult::Unavailable;
    bool m_registered = false;
};

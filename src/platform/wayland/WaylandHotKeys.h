#pragma once

#include "../HotKeys.h"

#include <QString>
#include <memory>

class GlobalShortcuts;

// System-wide hot keys on a Wayland desktop, lent by the desktop's own service (sway's bindings,
// KDE's kglobalaccel, the GlobalShortcuts portal): no program may grab keys there. A combination
// the service refuses counts as held elsewhere, so the user is told as on X11; without any
// service every registration is unavailable, which the start-up message tells.
class WaylandHotKeys final : public HotKeys {
public:
    // Returns the hot keys through the service this desktop offers (asked over the session bus
    // and sway's socket, which may take a few seconds); program is what sway's bindings run with
    // "--press ID".
    static std::unique_ptr<WaylandHotKeys> create(const QString& program);
    ~WaylandHotKeys() override;

    QString mechanism() const override;
    bool pressedFromOutside(const QString& id) override;

    // Returns the id a combination is registered under ("ctrl-alt-p"), or an empty text for one
    // the services cannot take (not Ctrl+Alt with a letter or digit).
    static QString idOf(int modifiers, int keyCode);

protected:
    HotKeyResult grab(int modifiers, int keyCode) override;
    void ungrab(int modifiers, int keyCode) override;

private:
    WaylandHotKeys(std::unique_ptr<GlobalShortcuts> shortcuts, const QString& unavailable);

    std::unique_ptr<GlobalShortcuts> m_shortcuts;
    QString m_unavailable; // why there are none, told once
};

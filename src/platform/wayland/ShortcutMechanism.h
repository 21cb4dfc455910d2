#pragma once

#include "CompositorFamily.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

class GlobalShortcuts;

// The ways a Wayland desktop lends a program system-wide shortcuts.
enum class ShortcutMechanism {
    SwayIpc,      // bindings added over sway's socket, running this program with --press ID
    KGlobalAccel, // KDE's shortcut service over D-Bus
    Portal,       // the GlobalShortcuts portal
    None,         // the user binds the keys to the command in the desktop's own settings
};

// What this desktop offers for them.
struct ShortcutOffers {
    bool swayIpc = false;      // sway answers on $SWAYSOCK
    bool kglobalaccel = false; // org.kde.kglobalaccel is running on the session bus
    bool portal = false;       // the portal offers GlobalShortcuts
};

// Returns the mechanism for a desktop of that family with those offers. KDE's own service comes
// before the portal on KDE (it needs no dialog, tells who holds the keys, and Plasma 5.27's
// portal binds nothing); sway's bindings before the portal on wlroots; GNOME has the portal only
// (from GNOME 48). kglobalaccel counts on KDE alone: started elsewhere it cannot see the keys.
ShortcutMechanism chooseShortcutMechanism(CompositorFamily family, const ShortcutOffers& offers);

// Returns the mechanism's name for logs ("sway IPC", "kglobalaccel", "GlobalShortcuts portal",
// "none").
QString shortcutMechanismName(ShortcutMechanism mechanism);

// Returns what the user can do where the mechanism is None, for a message; empty otherwise.
QString withoutShortcuts(CompositorFamily family, const ShortcutOffers& offers);

// Returns what this desktop offers: sway answering at swaySocket (empty: $SWAYSOCK),
// kglobalaccel and the portal on bus (which may start the portal). Takes up to a few seconds
// when the portal is slow to start.
ShortcutOffers probeShortcutOffers(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                   const QString& swaySocket = {});

// Who the shortcuts are for.
struct ShortcutOwner {
    QString appId;        // the desktop file's name without .desktop (the portal's app id)
    QString name;         // the program's name in the desktop's shortcut settings
    QString pressProgram; // the program sway's bindings run with --press ID (an absolute path)
};

// Returns the shortcuts of that mechanism, or nullptr with the reason in error (None always).
std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(
    ShortcutMechanism mechanism, const ShortcutOwner& owner, QString* error = nullptr,
    const QDBusConnection& bus = QDBusConnection::sessionBus(), const QString& swaySocket = {});

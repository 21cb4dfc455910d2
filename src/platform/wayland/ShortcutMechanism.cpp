/*
 * Picks the system-wide shortcut mechanism for a desktop and builds it. probeShortcutOffers tests
 * sway's socket, kglobalaccel and the portal, chooseShortcutMechanism turns the family and those
 * offers into one mechanism, withoutShortcuts explains what the user can do when none is found,
 * and createGlobalShortcuts builds the chosen one.
 */
#include "ShortcutMechanism.h"

#include "KGlobalAccelShortcuts.h"
#include "PortalShortcuts.h"
#include "SwayIpc.h"
#include "SwayShortcuts.h"

#include <QDBusConnectionInterface>

ShortcutMechanism chooseShortcutMechanism(CompositorFamily family, const ShortcutOffers& offers) {
    // Each family tries its own preferred way first and then falls through to the portal. For
    // example, Kde without kglobalaccel but with the portal gives Portal, while Gnome with only
    // swayIpc gives None.
    switch (family) {
    case CompositorFamily::Kde:
        if (offers.kglobalaccel)
            return ShortcutMechanism::KGlobalAccel;
        break;
    case CompositorFamily::Gnome:
        break;
    case CompositorFamily::Wlroots:
    // Other is treated like wlroots: sway's IPC is tried first.
    case CompositorFamily::Other:
        if (offers.swayIpc)
            return ShortcutMechanism::SwayIpc;
        break;
    }
    return offers.portal ? ShortcutMechanism::Portal : ShortcutMechanism::None;
}

QString shortcutMechanismName(ShortcutMechanism mechanism) {
    switch (mechanism) {
    case ShortcutMechanism::SwayIpc:
        return QStringLiteral("sway IPC");
    case ShortcutMechanism::KGlobalAccel:
        return QStringLiteral("kglobalaccel");
    case ShortcutMechanism::Portal:
        return QStringLiteral("GlobalShortcuts portal");
    case ShortcutMechanism::None:
        break;
    }
    return QStringLiteral("none");
}

QString withoutShortcuts(CompositorFamily family, const ShortcutOffers& offers) {
    // Empty whenever some mechanism was chosen.
    if (chooseShortcutMechanism(family, offers) != ShortcutMechanism::None)
        return QString();
    switch (family) {
    case CompositorFamily::Gnome:
        return QStringLiteral("GNOME lends programs no system-wide shortcut before its "
                              "GlobalShortcuts portal (GNOME 48): add a custom shortcut in "
                              "Settings, Keyboard, that runs the command");
    case CompositorFamily::Kde:
        return QStringLiteral("neither kglobalaccel nor the GlobalShortcuts portal is on the "
                              "session bus: add a custom shortcut in System Settings that runs "
                              "the command");
    case CompositorFamily::Wlroots:
    case CompositorFamily::Other:
        break;
    }
    // Also covers Wlroots and Other.
    return QStringLiteral("the compositor offers neither sway's IPC nor the GlobalShortcuts "
                          "portal: bind the keys to the command in its configuration");
}

ShortcutOffers probeShortcutOffers(const QDBusConnection& bus, const QString& swaySocket) {
    ShortcutOffers offers;
    // Opens a connection and drops it at once; the offer counts only if sway answered the
    // GetVersion request.
    offers.swayIpc = bool(SwayIpc::connect(swaySocket));
    // Without a bus interface, kglobalaccel stays false.
    if (bus.isConnected() && bus.interface())
        offers.kglobalaccel =
            bus.interface()->isServiceRegistered(QStringLiteral("org.kde.kglobalaccel"));
    // Can block for up to 10 s while the portal starts.
    offers.portal = bus.isConnected() && PortalShortcuts::portalVersion(bus) > 0;
    return offers;
}

std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutMechanism mechanism,
                                                       const ShortcutOwner& owner, QString* error,
                                                       const QDBusConnection& bus,
                                                       const QString& swaySocket) {
    switch (mechanism) {
    case ShortcutMechanism::SwayIpc:
        return SwayShortcuts::create(owner.pressProgram, error, swaySocket);
    case ShortcutMechanism::KGlobalAccel:
        return KGlobalAccelShortcuts::create(owner.appId, owner.name, error, bus);
    case ShortcutMechanism::Portal:
        return PortalShortcuts::create(owner.appId, error, bus);
    case ShortcutMechanism::None:
        break;
    }
    // Reached for None, and for any value outside the cases above.
    if (error)
        *error = QStringLiteral("no mechanism for system-wide shortcuts was chosen");
    return nullptr;
}

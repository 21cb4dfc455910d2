/*
 * Names the compositor family from the list of Wayland globals it offers. Each family is tried
 * against a fixed set of interface names, and the first match wins. The result can then be turned
 * into a short label.
 */
#include "CompositorFamily.h"

namespace {

bool offersAny(const QStringList& interfaces, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (interfaces.contains(QLatin1String(name)))
            return true;
    return false;
}

} // namespace

CompositorFamily compositorFamilyOf(const QStringList& interfaces) {
    // KWin hides its privileged protocols from a program it does not trust, but not the rest.
    if (offersAny(interfaces, {"org_kde_plasma_window_management", "org_kde_kwin_fake_input",
                               "org_kde_plasma_shell", "org_kde_plasma_virtual_desktop_management",
                               "kde_output_device_v2"}))
        return CompositorFamily::Kde;
    // This is tried after KDE, so a compositor that offers both KDE and wlroots globals counts as
    // Kde.
    if (offersAny(interfaces, {"zwlr_foreign_toplevel_manager_v1", "zwlr_data_control_manager_v1",
                               "zwp_virtual_keyboard_manager_v1"}))
        return CompositorFamily::Wlroots;
    // Only a compositor with none of the globals above can come out as Gnome.
    if (offersAny(interfaces, {"gtk_shell1"}))
        return CompositorFamily::Gnome;
    return CompositorFamily::Other;
}

QString compositorFamilyName(CompositorFamily family) {
    switch (family) {
    case CompositorFamily::Wlroots:
        return QStringLiteral("wlroots");
    case CompositorFamily::Kde:
        return QStringLiteral("KDE");
    case CompositorFamily::Gnome:
        return QStringLiteral("GNOME");
    case CompositorFamily::Other:
        break;
    }
    // Reached for Other, and for any value outside the four named ones.
    return QStringLiteral("other");
}

#pragma once

#include <QString>
#include <QStringList>

// The kind of Wayland compositor, told by the globals it offers: each family gives Vellora its
// steps through different protocols, and the environment's desktop names say nothing reliable
// about a nested or headless session.
enum class CompositorFamily {
    Wlroots, // sway and friends: foreign-toplevel, wlr data-control, virtual keyboard
    Kde,     // KWin: plasma window management, fake input, plasma shell
    Gnome,   // mutter: none of those; gtk_shell1
    Other,
};

// Returns the family of a compositor that offers these global interfaces (their names, in any
// order): KDE's own protocols win over the wlroots ones KWin offers too; mutter is known by
// gtk_shell1; Other when none of them fits.
CompositorFamily compositorFamilyOf(const QStringList& interfaces);

// Returns the family's name for logs and skip reasons ("wlroots", "KDE", "GNOME", "other").
QString compositorFamilyName(CompositorFamily family);

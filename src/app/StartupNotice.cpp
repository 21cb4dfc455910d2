/*
 * Builds the start-up messages about what cannot work on this platform. waylandAbilities sorts the
 * six desktop abilities and the shortcut service into a "can" list and a "cannot" list, and joins
 * each list into one sentence with sentenceOf. It then adds notes for KWin and for printing a
 * selection. desktopLimits chooses by platform: on Wayland it gives nothing when allThere holds,
 * else waylandAbilities' text. Another non-X11 platform gets a fixed text, and X11 inside a
 * Wayland session gets the XWayland text. kAlwaysWorks ends every message.
 */
#include "StartupNotice.h"

#include <QStringList>

namespace {

const QString kAlwaysWorks = QStringLiteral(
    "Print and Clear (the Clipboard), Save to PrintBoard, drag-and-drop onto Vellora and the "
    "PrintBoard work as usual.");

struct Ability {
    bool there;
    const char* what;
};

// Joins the parts with "; " and puts "; and " before the last one: ["a","b","c"] gives "a; b; and
// c", ["a","b"] gives "a; and b", ["a"] gives "a", and an empty list gives an empty text.
QString sentenceOf(const QStringList& parts) {
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral("; ")) + QStringLiteral("; and ") +
           parts.back();
}

// desktopLimits stays silent on Wayland only when every flag tested here is set and a shortcut
// service is named. An ability added to the table in waylandAbilities must be added here too.
bool allThere(const DesktopAbilities& a, const QString& shortcuts) {
    return a.seesFrontWindow && a.bringsWindowBack && a.postsCopyKeys && a.readsClipboard &&
           a.keepsClipboardAfterQuit && a.keepsPaletteOnTop && !shortcuts.isEmpty();
}

} // namespace

QString waylandAbilities(const DesktopAbilities& a, const QString& shortcuts) {
    const Ability abilities[] = {
        {a.seesFrontWindow, "see which application is in front"},
        {a.bringsWindowBack, "bring your application forward again after a print"},
        {a.postsCopyKeys, "ask the application in front to copy what you selected"},
        {a.readsClipboard, "keep your Clipboard during a print and give it back in every format"},
        {a.keepsClipboardAfterQuit, "leave what it gave back on the Clipboard after it quits"},
        {a.keepsPaletteOnTop, "keep its palette above your windows without taking the focus"},
    };
    QStringList can, cannot;
    // Each ability goes into exactly one list, in table order, so both sentences name the
    // abilities in that order.
    for (const Ability& ability : abilities)
        (ability.there ? can : cannot) << QString::fromLatin1(ability.what);
    // An empty service name means no service lends the shortcuts. It then goes under "cannot",
    // with advice to bind a "--press" command instead; otherwise the service is named under "can".
    if (shortcuts.isEmpty())
        cannot << QStringLiteral(
            "register its system-wide shortcuts: bind \"vellora --press no-stamp\" (or "
            "another command that \"vellora --help\" lists) to a key in your desktop's "
            "keyboard settings instead");
    else
        can << QStringLiteral("register its system-wide shortcuts (through %1)").arg(shortcuts);

    const QString compositor =
        a.compositor.isEmpty() ? QStringLiteral("an unknown compositor") : a.compositor;
    QString text =
        QStringLiteral("Vellora runs natively in this Wayland session (%1).").arg(compositor);
    if (!can.isEmpty())
        text += QStringLiteral("  Here it can %1.").arg(sentenceOf(can));
    if (!cannot.isEmpty())
        text += QStringLiteral("  The compositor does not let it %1.").arg(sentenceOf(cannot));
    // KWin lends its window list and posted keys only to a program its installed entry names.
    if (a.compositor == QLatin1String("KWin") && (!a.seesFrontWindow || !a.postsCopyKeys))
        text += QStringLiteral("  KWin lends the rest only to an installed Vellora (its package, "
                               "or \"make install\"), started from where it was installed.");
    // Printing a selection needs both the posted copy keys and the Clipboard reading, so losing
    // either one disables all three stamp commands.
    if (!a.postsCopyKeys || !a.readsClipboard)
        text += QStringLiteral("  So No Stamp, W/Date Stamp and W/Date+Note cannot print what "
                               "you select.");
    return text + QStringLiteral("  ") + kAlwaysWorks;
}

QString desktopLimits(const QString& platform, const QString& sessionType,
                      const DesktopAbilities& abilities, const QString& shortcuts) {
    // Wayland's message has detail, so the log text and this notice share one builder.
    if (platform.startsWith(QLatin1String("wayland")))
        return allThere(abilities, shortcuts) ? QString() : waylandAbilities(abilities, shortcuts);
    // Any platform other than Wayland and xcb, for example offscreen or a framebuffer, lacks the
    // window and key access X11 gives.
    if (platform != QLatin1String("xcb")) {
        return QStringLiteral(
                   "Vellora is not running on an X11 display here (Qt's \"%1\" platform): it "
                   "cannot see which application is in front or ask it to copy, so No Stamp, "
                   "W/Date Stamp, W/Date+Note and the system-wide shortcuts cannot print what you "
                   "select.  ")
                   .arg(platform) +
               kAlwaysWorks;
    }
    // Through XWayland only X11 applications can be seen and asked to copy.
    if (sessionType == QLatin1String("wayland")) {
        return QStringLiteral(
                   "This desktop session is a Wayland session, which Vellora reaches through "
                   "X11.  ") +
               kAlwaysWorks +
               QStringLiteral(
                   "  Printing what you select in another application (No Stamp, W/Date Stamp, "
                   "W/Date+Note) and the system-wide shortcuts work with X11 applications only; "
                   "in Wayland applications they do nothing.  Without the X11 display "
                   "(QT_QPA_PLATFORM=wayland) Vellora runs natively on Wayland.");
    }
    // An X11 session, or one whose type is not set, has nothing missing.
    return QString();
}

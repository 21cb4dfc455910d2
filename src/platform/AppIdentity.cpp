/*
 * Turns a process name and window class into a creator key. Members of the first, second and third
 * lists map to the kFirefox, kWebKitBrowsers and kFileManager constants, and any other program
 * maps to its lowercased class, or to its name when the class is empty. browserOf() maps a creator
 * key to a Browser value, and isTerminal() checks the same name and class against a list of
 * terminal programs.
 */
#include "AppIdentity.h"

#include "SameText.h"

#include <QStringList>

namespace {

bool inFamily(const QString& name, const QString& windowClass, const QStringList& family) {
    // Only the caller's strings are lowercased, so the list entries must stay lowercase. Either
    // the name or the class is enough: a class of "Firefox" becomes "firefox" and matches.
    return family.contains(name.toLower()) || family.contains(windowClass.toLower());
}

} // namespace

namespace AppIdentity {

// Only the two browser keys give a Browser value; kFileManager and any fallback creator give None.
Browser browserOf(const QString& creator) {
    if (sameText(creator, QLatin1String(kWebKitBrowsers)))
        return Browser::WebKit;
    if (sameText(creator, QLatin1String(kFirefox)))
        return Browser::Firefox;
    return Browser::None;
}

QString creatorFor(const QString& name, const QString& windowClass) {
    // The lists are built once, on the first call.
    static const QStringList firefox = {QStringLiteral("firefox"), QStringLiteral("firefox-esr"),
                                        QStringLiteral("navigator")};
    static const QStringList safari = {
        QStringLiteral("epiphany"),      QStringLiteral("org.gnome.epiphany"),
        QStringLiteral("chromium"),      QStringLiteral("chromium-browser"),
        QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")};
    static const QStringList finder = {
        QStringLiteral("nautilus"),   QStringLiteral("org.gnome.nautilus"),
        QStringLiteral("thunar"),     QStringLiteral("pcmanfm"),
        QStringLiteral("pcmanfm-qt"), QStringLiteral("caja"),
        QStringLiteral("nemo"),       QStringLiteral("dolphin")};
    // The lists are tried in order, and the first one that matches decides.
    if (inFamily(name, windowClass, firefox))
        return QString::fromLatin1(kFirefox);
    if (inFamily(name, windowClass, safari))
        return QString::fromLatin1(kWebKitBrowsers);
    if (inFamily(name, windowClass, finder))
        return QString::fromLatin1(kFileManager);
    // Example: name "gedit" with class "Gedit" gives "gedit"; with an empty class, the name
    // "Gedit" also gives "gedit". When both are empty, the result is an empty string.
    return windowClass.isEmpty() ? name.toLower() : windowClass.toLower();
}

bool isTerminal(const QString& name, const QString& windowClass) {
    static const QStringList terminals = {QStringLiteral("xterm"),
                                          QStringLiteral("uxterm"),
                                          QStringLiteral("gnome-terminal"),
                                          QStringLiteral("gnome-terminal-server"),
                                          QStringLiteral("konsole"),
                                          QStringLiteral("xfce4-terminal"),
                                          QStringLiteral("terminator"),
                                          QStringLiteral("tilix"),
                                          QStringLiteral("alacritty"),
                                          QStringLiteral("kitty"),
                                          QStringLiteral("urxvt"),
                                          QStringLiteral("rxvt"),
                                          QStringLiteral("lxterminal"),
                                          QStringLiteral("mate-terminal"),
                                          QStringLiteral("qterminal"),
                                          QStringLiteral("st-256color"),
                                          QStringLiteral("foot"),
                                          QStringLiteral("terminology"),
                                          QStringLiteral("org.gnome.console"),
                                          QStringLiteral("kgx"),
                                          QStringLiteral("wezterm"),
                                          QStringLiteral("sakura")};
    // Whole names only: "xterm-256color" matches no entry, while "st-256color" is listed as it
    // stands.
    return inFamily(name, windowClass, terminals);
}

} // namespace AppIdentity

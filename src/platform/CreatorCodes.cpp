/*
 * Gives desktop applications the old desktop's creator codes and links each browser code to the
 * script that asks it for its page address. One table holds those browser-and-script pairs:
 * addressScriptFor reads it from code to script, and browserOfScript reads it back from script to
 * code. forWindowClass and isTerminal compare the lower-cased WM_CLASS name and class with fixed
 * lists of lower-case entries. forWindowClass checks the families in order (Firefox, then Safari,
 * then Finder) and otherwise falls back to the class itself.
 */
#include "CreatorCodes.h"

#include "SameText.h"

#include <QStringList>

namespace {

// One pairing of a browser's creator code with the name of its address script.
struct AddressScript {
    const char* browser;
    const char* script;
};

// The one place that says which script asks which browser for its page address.
constexpr AddressScript kAddressScripts[] = {
    {CreatorCodes::Safari, "GetSafariURL2"},
    {CreatorCodes::Firefox, "GetFireFoxURL"},
};

// The lists hold lower-case entries only, so lowering both inputs makes the match ignore case; a
// match on either the name or the class is enough, e.g. name "Navigator" with class "Firefox-esr"
// matches the Firefox list.
bool inFamily(const QString& name, const QString& windowClass, const QStringList& family) {
    return family.contains(name.toLower()) || family.contains(windowClass.toLower());
}

} // namespace

namespace CreatorCodes {

// The creator is compared with sameText, so the code's case of letters may differ from the
// table's.
QString addressScriptFor(const QString& creator) {
    for (const AddressScript& a : kAddressScripts)
        if (sameText(creator, QLatin1String(a.browser)))
            return QString::fromLatin1(a.script);
    // Any creator not in the table gives an empty text, Finder's code included.
    return QString();
}

// Unlike addressScriptFor, this compares with ==, so the script name must match the table letter
// for letter.
QString browserOfScript(const QString& script) {
    for (const AddressScript& a : kAddressScripts)
        if (script == QLatin1String(a.script))
            return QString::fromLatin1(a.browser);
    return QString();
}

QString forWindowClass(const QString& name, const QString& windowClass) {
    // These names give Firefox's code, and through addressScriptFor the script "GetFireFoxURL".
    static const QStringList firefox = {QStringLiteral("firefox"), QStringLiteral("firefox-esr"),
                                        QStringLiteral("navigator")};
    // The WebKit and Blink browsers share Safari's code, so Epiphany and the Chromium family are
    // all asked through "GetSafariURL2".
    static const QStringList safari = {
        QStringLiteral("epiphany"),      QStringLiteral("org.gnome.epiphany"),
        QStringLiteral("chromium"),      QStringLiteral("chromium-browser"),
        QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")};
    static const QStringList finder = {
        QStringLiteral("nautilus"),   QStringLiteral("org.gnome.nautilus"),
        QStringLiteral("thunar"),     QStringLiteral("pcmanfm"),
        QStringLiteral("pcmanfm-qt"), QStringLiteral("caja"),
        QStringLiteral("nemo"),       QStringLiteral("dolphin")};
    if (inFamily(name, windowClass, firefox))
        return QString::fromLatin1(Firefox);
    if (inFamily(name, windowClass, safari))
        return QString::fromLatin1(Safari);
    if (inFamily(name, windowClass, finder))
        return QString::fromLatin1(Finder);
    // The class is preferred over the name: name "gimp-2.10" with class "Gimp" gives "gimp". An
    // empty class falls back to the lowered name, and both empty gives an empty text.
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
    // The same either-name-or-class rule applies: a window whose class is "kitty" counts as a
    // terminal whatever its name.
    return inFamily(name, windowClass, terminals);
}

} // namespace CreatorCodes

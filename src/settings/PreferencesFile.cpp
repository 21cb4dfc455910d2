/*
 * Maps the Preferences record onto its settings files and back. Each enumerated choice has a fixed
 * spelling in a table, so the file's text and the choice convert in both directions. read asks
 * Settings for whichever spelling a file holds and falls back to a default for each preference.
 * write stores the display, drop, shortcut and narrow-Drawer choices; the three letters are not
 * written here.
 */
#include "PreferencesFile.h"

#include "Settings.h"

namespace PreferencesFile {

namespace {

// A choice and its spelling in its file.
template <class Choice> struct Spelling {
    Choice choice;
    const char* value;
};
// readValue compares spellings ignoring letter case and returns the first match, so the entries
// must differ by more than case for the table order not to matter.
const Spelling<DisplayMode> kDisplayValues[] = {{DisplayMode::DesktopPrinter, "IconifyTrue"},
                                                {DisplayMode::Drawer, "DrawerWindowTrue"},
                                                {DisplayMode::FullDisplay, "MainDisplayTrue"}};
const Spelling<DropAction> kDropValues[] = {{DropAction::NoStamp, "No Stamp"},
                                            {DropAction::WithStamp, "With Stamp"},
                                            {DropAction::WithNote, "With Note"}};

// Returns the choice file holds, or otherwise when it holds none of them.
template <class Choice, size_t N>
Choice readChoice(const QString& file, const Spelling<Choice> (&spellings)[N], Choice otherwise) {
    QStringList values;
    for (const Spelling<Choice>& s : spellings)
        values << QString::fromLatin1(s.value);
    // One read tries every spelling. When held is empty, because the file is missing or foreign,
    // the second loop matches nothing and otherwise is returned; a file holding "drawerwindowtrue"
    // comes back as "DrawerWindowTrue", which is Drawer.
    const auto held = Settings::readValue(file, values);
    for (const Spelling<Choice>& s : spellings) {
        if (held && *held == QLatin1String(s.value))
            return s.choice;
    }
    return otherwise;
}

} // namespace

QString dropValue(DropAction action) {
    for (const Spelling<DropAction>& d : kDropValues) {
        if (d.choice == action)
            return QString::fromLatin1(d.value);
    }
    // Only reached for a value outside kDropValues.
    return QString();
}

Preferences read() {
    Preferences p;
    p.startIn = readChoice(Settings::DisplayPreference, kDisplayValues, DisplayMode::Unset);
    p.drawerOpensNarrow =
        Settings::holds(Settings::MinimizedDrawer, QStringLiteral("DWMinimizeTrue"));
    p.shortcutsEnabled = Settings::shortcutsEnabled();
    // A missing, empty or garbled file would leave drops doing nothing without a word.
    p.dropAction = readChoice(Settings::DragAndDrop, kDropValues, DropAction::NoStamp);
    // An invalid or unreadable letter file comes out as the empty string, the same as an empty
    // file that means no letter.
    p.printShortcut = Settings::readLetter(Settings::PrintingHotkey).value_or(QString());
    p.showHideShortcut = Settings::readLetter(Settings::DisplayHotkey).value_or(QString());
    p.saveShortcut = Settings::readLetter(Settings::SaveHotkey).value_or(QString());
    return p;
}

void write(const Preferences& p) {
    // When startIn is Unset no entry matches, so the display file is left as it was.
    for (const Spelling<DisplayMode>& d : kDisplayValues) {
        if (d.choice == p.startIn)
            Settings::writeValue(Settings::DisplayPreference, QString::fromLatin1(d.value));
    }
    Settings::writeValue(Settings::DragAndDrop, dropValue(p.dropAction));
    Settings::writeValue(Settings::Shortcuts, p.shortcutsEnabled
                                                  ? QStringLiteral("KsEnabledTrue")
                                                  : QStringLiteral("KsEnabledFalse"));
    Settings::writeValue(Settings::MinimizedDrawer, p.drawerOpensNarrow
                                                        ? QStringLiteral("DWMinimizeTrue")
                                                        : QStringLiteral("DWMinimizeFalse"));
}

} // namespace PreferencesFile

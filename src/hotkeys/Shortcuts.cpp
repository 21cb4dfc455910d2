/*
 * Holds the three shortcut rows and the session they act on. Each row is a function-local static,
 * so every call returns the same object. Other code compares rows by address, which depends on
 * that. A row's letters are member pointers into Preferences, resolved against the session given
 * to use, so that session must be set before any letter is read.
 */
#include "Shortcuts.h"

#include "core/Session.h"
#include "platform/GlobalHotKey.h"
#include "platform/KeyCodes.h"
#include "settings/Settings.h"

namespace Shortcuts {

namespace {
Session* g_session = nullptr;
} // namespace

void use(Session& session) {
    g_session = &session;
}

Session& session() {
    // Debug builds stop here if use has not been called; release builds would dereference a null
    // pointer.
    Q_ASSERT(g_session);
    return *g_session;
}

// Resolves the row's member pointer against the session's preferences; for print() this is
// preferences.printShortcut. The reference is returned, so assigning to it changes the preference.
QString& letter(const Function& function) {
    return session().preferences.*function.letter;
}

const QString& firstOther(const Function& function) {
    return session().preferences.*function.firstOther;
}

const QString& secondOther(const Function& function) {
    return session().preferences.*function.secondOther;
}

const Function& print() {
    // The print row compares its letter first with the display letter, then with the save letter.
    static const Function f{"GlobalHotKey1",
                            "Print",
                            &Preferences::printShortcut,
                            &Settings::PrintingHotkey,
                            &Preferences::showHideShortcut,
                            &Preferences::saveShortcut,
                            "PrintKeyboardShortcutEditField",
                            "PrintShortcutOKPushButton",
                            "OldPrintLetter",
                            "You have deleted your keyboard shortcut for printing.",
                            "Your keyboard shortcut for printing a selection is Option-Control-",
                            "printing a selection"};
    return f;
}

const Function& display() {
    static const Function f{
        "GlobalHotKey3",
        "ContextualDisplay",
        &Preferences::showHideShortcut,
        &Settings::DisplayHotkey,
        &Preferences::printShortcut,
        &Preferences::saveShortcut,
        "CMKeyBoardShortcutEditField",
        "CMShortcutOKPushButtonPushButton",
        "OldShowHideLetter",
        "You have deleted your keyboard shortcut for toggling the visibility of Vellora.",
        "Your keyboard shortcut for displaying/hiding Vellora is Option-Control-",
        "displaying/hiding Vellora"};
    return f;
}

const Function& save() {
    static const Function f{
        "GlobalHotKeySave",
        "Save",
        &Preferences::saveShortcut,
        &Settings::SaveHotkey,
        &Preferences::showHideShortcut,
        &Preferences::printShortcut,
        "ClipboardToPrintBoardEditField",
        "SaveClipToPrintOKPushButton",
        "OldSaveLetter",
        "You have deleted your keyboard shortcut for saving the contents of the "
        "Clipboard to the PrintBoard.",
        "Your keyboard shortcut for saving the contents of the Clipboard to the "
        "PrintBoard is Option-Control-",
        "saving the Clipboard to the PrintBoard"};
    return f;
}

int keyCodeOf(const QString& letter) {
    // Accepts exactly one character with a code no higher than 0x7f: "ab" and "" give -1, and so
    // does "é".
    if (letter.size() != 1 || letter.at(0).unicode() > 0x7f)
        return -1;
    return KeyCodes::forLetter(letter.at(0).toLatin1());
}

int modifiers() {
    // The Control and Option values are added to make the one modifier value shared by all three
    // shortcuts.
    return GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue();
}

} // namespace Shortcuts

#include "Shortcuts.h"

#include "core/Module1.h"
#include "platform/GlobalHotKey.h"
#include "platform/KeyCodes.h"
#include "settings/Settings.h"

namespace Shortcuts {

const Function& print() {
    static const Function f{"GlobalHotKey1",
                            "Print",
                            &Module1::PKS,
                            &Module1::PKSValue,
                            &Settings::PrintingHotkey,
                            &Module1::HSKS,
                            &Module1::SKS,
                            "PrintKeyboardShortcutEditField",
                            "PrintShortcutOKPushButton",
                            "OldPKS",
                            "You have deleted your keyboard shortcut for printing.",
                            "Your keyboard shortcut for printing a selection is Option-Control-",
                            "printing a selection"};
    return f;
}

const Function& display() {
    static const Function f{
        "GlobalHotKey3",
        "ContextualDisplay",
        &Module1::HSKS,
        &Module1::HSKSValue,
        &Settings::DisplayHotkey,
        &Module1::PKS,
        &Module1::SKS,
        "CMKeyBoardShortcutEditField",
        "CMShortcutOKPushButtonPushButton",
        "OldHSKS",
        "You have deleted your keyboard shortcut for toggling the visibility of Vellora.",
        "Your keyboard shortcut for displaying/hiding Vellora is Option-Control-",
        "displaying/hiding Vellora"};
    return f;
}

const Function& save() {
    static const Function f{
        "GlobalHotKeySave",
        "Save",
        &Module1::SKS,
        &Module1::SKSValue,
        &Settings::SaveHotkey,
        &Module1::HSKS,
        &Module1::PKS,
        "ClipboardToPrintBoardEditField",
        "SaveClipToPrintOKPushButton",
        "OldSKS",
        "You have deleted your keyboard shortcut for saving the contents of the "
        "Clipboard to the PrintBoard.",
        "Your keyboard shortcut for saving the contents of the Clipboard to the "
        "PrintBoard is Option-Control-",
        "saving the Clipboard to the PrintBoard"};
    return f;
}

int keyCodeOf(const QString& letter) {
    if (letter.size() != 1 || letter.at(0).unicode() > 0x7f)
        return -1;
    return KeyCodes::forLetter(letter.at(0).toLatin1());
}

int modifiers() {
    return GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue();
}

} // namespace Shortcuts

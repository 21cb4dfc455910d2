#include "app/PressCommand.h"
#include "platform/HotKeys.h"
#include "platform/KeyCodes.h"
#include "platform/wayland/WaylandHotKeys.h"

#include <gtest/gtest.h>

namespace {

// sway's bindings run "vellora --press ID" with the id the hot keys registered: every
// Ctrl+Alt+letter must come back as a name --press takes, and to the same combination.
TEST(PressCommand, EveryShortcutIdTheHotKeysRegisterIsAPressName) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        SCOPED_TRACE(letter);
        const QString id =
            WaylandHotKeys::idOf(HotKeys::Control | HotKeys::Option, KeyCodes::forLetter(letter));
        EXPECT_EQ(id, QStringLiteral("ctrl-alt-") + QLatin1Char(letter));
        EXPECT_TRUE(PressCommand::isShortcut(id));
        EXPECT_TRUE(PressCommand::refusal(id).isEmpty());
    }
}

// Only Ctrl+Alt with a letter or digit can be lent by the desktops' services.
TEST(PressCommand, CombinationsTheServicesCannotTakeHaveNoId) {
    const int p = KeyCodes::forLetter('p');
    struct Row {
        const char* name;
        int modifiers;
        int keyCode;
    } rows[] = {
        {"CtrlOnly", HotKeys::Control, p},
        {"AltOnly", HotKeys::Option, p},
        {"NoModifiers", 0, p},
        {"LeftArrow", HotKeys::Control | HotKeys::Option, 123},
        {"UnknownCode", HotKeys::Control | HotKeys::Option, 999},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(WaylandHotKeys::idOf(r.modifiers, r.keyCode).isEmpty());
    }
}

} // namespace

#include "platform/wayland/KeyChords.h"
#include "platform/wayland/XkbKeymap.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

KeyChord chord(std::initializer_list<const char*> keys) {
    KeyChord c;
    for (const char* key : keys)
        c.keys << QString::fromLatin1(key);
    return c;
}

TEST(KeyChords, CopyCommandByWindowKind) {
    EXPECT_EQ(KeyChords::copy(WindowKind::Terminal),
              QList<KeyChord>({chord({"Control_L", "Shift_L", "c"})}));
    EXPECT_EQ(KeyChords::copy(WindowKind::Browser), QList<KeyChord>({chord({"Control_L", "c"})}));
    EXPECT_EQ(KeyChords::copy(WindowKind::Other), QList<KeyChord>({chord({"Control_L", "c"})}));
    EXPECT_EQ(
        KeyChords::copyAddress(),
        QList<KeyChord>({chord({"Control_L", "l"}), chord({"Control_L", "c"}), chord({"Escape"})}));
}

// The posted codes are evdev codes of the layout's keys: the same letter sits on another key
// on another layout.
TEST(XkbKeymap, FindsTheEvdevCodeOfEachKeysymOnTheLayout) {
    struct Case {
        const char* layout;
        const char* keysym;
        int evdev;
    };
    const Case cases[] = {
        {"us", "Control_L", KEY_LEFTCTRL},
        {"us", "Shift_L", KEY_LEFTSHIFT},
        {"us", "Alt_L", KEY_LEFTALT},
        {"us", "c", KEY_C},
        {"us", "l", KEY_L},
        {"us", "p", KEY_P},
        {"us", "Escape", KEY_ESC},
        {"us", "Return", KEY_ENTER},
        {"de", "z", KEY_Y},
        {"de", "y", KEY_Z},
        {"fr", "a", KEY_Q},
        {"fr", "c", KEY_C},
        {"us", "udiaeresis", -1},
        {"us", "NoSuchKey", -1},
    };
    for (const Case& c : cases) {
        const auto keymap = XkbKeymap::fromNames(QString::fromLatin1(c.layout));
        ASSERT_TRUE(keymap) << c.layout;
        EXPECT_EQ(keymap->evdevCodeOf(QString::fromLatin1(c.keysym)), c.evdev)
            << c.layout << " " << c.keysym;
    }
}

// mutter takes keysyms rather than keys: the names of the chords as libxkbcommon reads them.
TEST(XkbKeymap, NamesKeysymsWithoutALayout) {
    struct Case {
        const char* name;
        quint32 keysym;
    };
    const Case cases[] = {
        {"Control_L", 0xffe3}, {"Shift_L", 0xffe1},  {"Alt_L", 0xffe9}, {"c", 0x63}, {"C", 0x43},
        {"Escape", 0xff1b},    {"udiaeresis", 0xfc}, {"NoSuchKey", 0},  {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XkbKeymap::keysymOf(QString::fromLatin1(c.name)), c.keysym) << c.name;
}

TEST(XkbKeymap, ModifiersFollowTheHeldKeys) {
    const auto keymap = XkbKeymap::fromNames(QStringLiteral("us"));
    ASSERT_TRUE(keymap);
    const quint32 shift = 1, control = 4; // the core modifiers' bits in every xkb keymap
    EXPECT_TRUE(keymap->updateKey(KEY_LEFTCTRL, true));
    EXPECT_EQ(keymap->modifiers().depressed, control);
    EXPECT_TRUE(keymap->updateKey(KEY_LEFTSHIFT, true));
    EXPECT_EQ(keymap->modifiers().depressed, control | shift);
    EXPECT_FALSE(keymap->updateKey(KEY_C, true)) << "a letter sets no modifier";
    keymap->updateKey(KEY_C, false);
    keymap->updateKey(KEY_LEFTSHIFT, false);
    keymap->updateKey(KEY_LEFTCTRL, false);
    EXPECT_EQ(keymap->modifiers().depressed, 0u);
}

// A keymap handed over as text (the seat's, or ours to the compositor) finds the same keys.
TEST(XkbKeymap, ComesBackFromItsText) {
    const auto german = XkbKeymap::fromNames(QStringLiteral("de"));
    ASSERT_TRUE(german);
    const QByteArray text = german->text();
    EXPECT_TRUE(text.startsWith("xkb_keymap")) << text.left(40).constData();
    EXPECT_TRUE(text.endsWith('\0')) << "the protocols want the NUL";
    const auto again = XkbKeymap::fromText(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->evdevCodeOf(QStringLiteral("z")), KEY_Y);
    EXPECT_EQ(again->evdevCodeOf(QStringLiteral("Control_L")), KEY_LEFTCTRL);
    EXPECT_FALSE(XkbKeymap::fromText("xkb_keymap { not a keymap"));
}

} // namespace

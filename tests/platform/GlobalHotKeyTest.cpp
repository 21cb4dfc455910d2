/*
 * Exercises GlobalHotKey against the simulated hot-key backend. Each fixture test installs
 * SimHotKeys in SetUp, drives presses and releases through it, and counts HotKeyReleased signals
 * with a QSignalSpy. A control has to be registered for Ctrl+Alt plus a letter before the
 * simulator's presses reach it, and registration() reports Registered, HeldElsewhere or
 * Unavailable. A gesture table runs one test body over several key sequences, each with the number
 * of signals it must raise. The remaining tests check how unregistering, re-registering,
 * destruction and a second control on the same combination move or keep the simulator's grab.
 */
#include "platform/GlobalHotKey.h"
#include "platform/Backends.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimHotKeys.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The modifier value used by every registration and matching press here: the Control value plus
// the Option value, so a press carrying only one of them does not match.
const int kCtrlAlt = GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue();
const int kP = KeyCodes::forLetter('p');
const int kS = KeyCodes::forLetter('s');

class GlobalHotKeyTest : public ::testing::Test {
protected:
    // installSimHotKeys returns a reference, and its address is kept so each test can press keys
    // and ask what is grabbed.
    void SetUp() override { keys = &installSimHotKeys(); }
    // Passing nullptr after every test leaves no backend behind for the next test, which installs
    // its own in SetUp.
    void TearDown() override { installHotKeys(nullptr); }

    // Registers the control as the application does: unregister, then Ctrl+Alt+letter.
    static bool registerLetter(GlobalHotKey& control, char letter) {
        control.UnregisterHotkey();
        // RegisterHotKey's result is returned unchanged, so a caller can assert success or expect
        // a refusal.
        return control.RegisterHotKey(QStringLiteral("Test"), QStringLiteral("Print"),
                                      KeyCodes::forLetter(letter), kCtrlAlt);
    }

    SimHotKeys* keys = nullptr;
};

// One parameter of HotKeyGestureTest: a name that becomes the test's suffix, a sequence of
// simulated key events, and how many HotKeyReleased signals that sequence must raise on a control
// registered for Ctrl+Alt+P.
struct Gesture {
    const char* name;
    std::function<void(SimHotKeys&)> act;
    int releases;
};

// Lets googletest print a failing parameter by its name instead of the raw bytes of the struct and
// its std::function.
void PrintTo(const Gesture& gesture, std::ostream* os) {
    *os << gesture.name;
}

class HotKeyGestureTest : public GlobalHotKeyTest, public ::testing::WithParamInterface<Gesture> {};

// Registers Ctrl+Alt+P, runs the gesture, then checks how many releases were signalled and that
// every signal carries P's key code as its first argument.
TEST_P(HotKeyGestureTest, RaisesHotKeyReleasedOncePerRealRelease) {
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    ASSERT_TRUE(registerLetter(control, 'p'));
    EXPECT_EQ(control.registration(), HotKeyResult::Registered);
    // Made after registering, so the spy counts only what the gesture raises.
    QSignalSpy released(&control, &GlobalHotKey::HotKeyReleased);

    GetParam().act(*keys);

    // ASSERT, so the per-signal argument checks run only when the count is right.
    ASSERT_EQ(released.count(), GetParam().releases);
    for (const QList<QVariant>& arguments : released)
        EXPECT_EQ(arguments.at(0).toInt(), kP);
}

// The last argument names each case after its Gesture, e.g.
// Gestures/HotKeyGestureTest.RaisesHotKeyReleasedOncePerRealRelease/Tap.
INSTANTIATE_TEST_SUITE_P(
    Gestures, HotKeyGestureTest,
    ::testing::Values(Gesture{"Tap",
                              [](SimHotKeys& k) {
                                  k.pressHotKey(kCtrlAlt, kP);
                                  k.releaseHotKey(kP);
                              },
                              1},
                      Gesture{"HeldKeyRepeats",
                              [](SimHotKeys& k) {
                                  // Twenty presses with no release stand for a held key repeating,
                                  // and only the one real release may be signalled.
                                  for (int i = 0; i < 20; ++i)
                                      k.pressHotKey(kCtrlAlt, kP);
                                  k.releaseHotKey(kP);
                              },
                              1},
                      Gesture{"ModifiersLetGoFirst",
                              [](SimHotKeys& k) {
                                  // The hold starts with Ctrl and Alt down, the later press with
                                  // modifiers 0 belongs to the same hold, and the release still
                                  // raises exactly one signal.
                                  k.pressHotKey(kCtrlAlt, kP);
                                  k.pressHotKey(0, kP); // repeats after Ctrl and Alt went up
                                  k.releaseHotKey(kP);
                              },
                              1},
                      Gesture{"TwoTaps",
                              [](SimHotKeys& k) {
                                  for (int i = 0; i < 2; ++i) {
                                      k.pressHotKey(kCtrlAlt, kP);
                                      k.releaseHotKey(kP);
                                  }
                              },
                              2},
                      Gesture{"OtherModifiers",
                              [](SimHotKeys& k) {
                                  // Modifiers 0, Control alone and Option alone: none equals
                                  // kCtrlAlt, so none of the three releases is signalled.
                                  for (int modifiers : {0, GlobalHotKey::GetControlKeyValue(),
                                                        GlobalHotKey::GetOptionKeyValue()}) {
                                      k.pressHotKey(modifiers, kP);
                                      k.releaseHotKey(kP);
                                  }
                              },
                              0},
                      Gesture{"OtherLetter",
                              [](SimHotKeys& k) {
                                  k.pressHotKey(kCtrlAlt, kS);
                                  k.releaseHotKey(kS);
                              },
                              0},
                      Gesture{"ReleaseWithoutPress", [](SimHotKeys& k) { k.releaseHotKey(kP); },
                              0}),
    [](const ::testing::TestParamInfo<Gesture>& p) { return std::string(p.param.name); });

// Unregistering with nothing registered, and unregistering twice, must not fail, and afterward the
// combination is neither registered nor grabbed and a tap raises nothing.
TEST_F(GlobalHotKeyTest, UnregisterIsHarmlessAndEndsTheHotKey) {
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    control.UnregisterHotkey(); // nothing registered yet
    ASSERT_TRUE(registerLetter(control, 'p'));
    QSignalSpy released(&control, &GlobalHotKey::HotKeyReleased);

    control.UnregisterHotkey();
    control.UnregisterHotkey();
    keys->pressHotKey(kCtrlAlt, kP);
    keys->releaseHotKey(kP);

    EXPECT_FALSE(control.isRegistered());
    EXPECT_FALSE(keys->grabbed(kCtrlAlt, kP));
    EXPECT_EQ(released.count(), 0);
}

// Registering S on a control that holds P, without unregistering, gives up P's grab. A P release
// from a press made under the old registration and a fresh P tap raise nothing, and an S tap
// raises one signal with S's code.
TEST_F(GlobalHotKeyTest, NewLetterReplacesTheOldCombination) {
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    ASSERT_TRUE(registerLetter(control, 'p'));
    keys->pressHotKey(kCtrlAlt, kP); // held while the letter changes
    QSignalSpy released(&control, &GlobalHotKey::HotKeyReleased);

    // Straight from one letter to the next, without unregistering in between.
    ASSERT_TRUE(
        control.RegisterHotKey(QStringLiteral("Test"), QStringLiteral("Print"), kS, kCtrlAlt));
    // Ends the press made before the letter changed, and this must not be signalled for the new
    // combination.
    keys->releaseHotKey(kP);
    keys->pressHotKey(kCtrlAlt, kP);
    keys->releaseHotKey(kP);
    EXPECT_FALSE(keys->grabbed(kCtrlAlt, kP));
    EXPECT_EQ(released.count(), 0);

    keys->pressHotKey(kCtrlAlt, kS);
    keys->releaseHotKey(kS);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), kS);
}

// holdElsewhere marks Ctrl+Alt+P as taken by another program. Registering P then fails with
// HeldElsewhere and a P tap raises nothing, but the same control can still register S.
TEST_F(GlobalHotKeyTest, CombinationHeldByAnotherProgramIsReportedAndNeverFires) {
    keys->holdElsewhere(kCtrlAlt, kP);
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    QSignalSpy released(&control, &GlobalHotKey::HotKeyReleased);

    EXPECT_FALSE(registerLetter(control, 'p'));
    EXPECT_EQ(control.registration(), HotKeyResult::HeldElsewhere);
    EXPECT_FALSE(control.isRegistered());
    keys->pressHotKey(kCtrlAlt, kP);
    keys->releaseHotKey(kP);
    EXPECT_EQ(released.count(), 0);

    // Another letter is still free.
    EXPECT_TRUE(registerLetter(control, 's'));
}

// The user may give two functions the same letter: the second must not take the first's grab
// with it when it lets go.
TEST_F(GlobalHotKeyTest, SameCombinationOnTwoControlsStaysWithTheFirst) {
    // The first control takes Ctrl+Alt+P, and the second, asking for the same combination, is
    // refused with HeldElsewhere and is never signalled.
    GlobalHotKey first(QStringLiteral("GlobalHotKey1"));
    QSignalSpy firstReleased(&first, &GlobalHotKey::HotKeyReleased);
    ASSERT_TRUE(registerLetter(first, 'p'));
    {
        GlobalHotKey second(QStringLiteral("GlobalHotKeySave"));
        QSignalSpy secondReleased(&second, &GlobalHotKey::HotKeyReleased);
        EXPECT_FALSE(registerLetter(second, 'p'));
        EXPECT_EQ(second.registration(), HotKeyResult::HeldElsewhere);
        keys->pressHotKey(kCtrlAlt, kP);
        keys->releaseHotKey(kP);
        EXPECT_EQ(secondReleased.count(), 0);
        // Unregistering the refused control, and its destruction at the end of the block, must
        // leave first's grab in place.
        second.UnregisterHotkey();
    }
    keys->pressHotKey(kCtrlAlt, kP);
    keys->releaseHotKey(kP);
    // Two: the tap inside the block and the one after it, both delivered to first.
    EXPECT_EQ(firstReleased.count(), 2);
    EXPECT_TRUE(keys->grabbed(kCtrlAlt, kP));
}

// Destroying a registered control releases its grab, so the simulator reports H free and a new
// control can register it.
TEST_F(GlobalHotKeyTest, DestroyedControlGivesItsCombinationBack) {
    {
        GlobalHotKey control(QStringLiteral("GlobalHotKey3"));
        ASSERT_TRUE(registerLetter(control, 'h'));
    }
    EXPECT_FALSE(keys->grabbed(kCtrlAlt, KeyCodes::forLetter('h')));
    GlobalHotKey next(QStringLiteral("GlobalHotKey3"));
    EXPECT_TRUE(registerLetter(next, 'h'));
}

// Each row, tried in turn on one control, has either a key code outside the letters or modifiers
// other than kCtrlAlt, and each must be refused with Unavailable.
TEST_F(GlobalHotKeyTest, CombinationsOutsideCtrlAltLetterAreUnavailable) {
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    const struct {
        int keyCode;
        int modifiers;
    } cases[] = {{-1, kCtrlAlt}, {999, kCtrlAlt}, {kP, 0}, {kP, 0x100}};
    for (const auto& c : cases) {
        EXPECT_FALSE(control.RegisterHotKey(QStringLiteral("Test"), QStringLiteral("Print"),
                                            c.keyCode, c.modifiers))
            << c.keyCode << " " << c.modifiers;
        EXPECT_EQ(control.registration(), HotKeyResult::Unavailable);
    }
}

// Has no fixture, so the backend is the one hotKeysForPlatform returns instead of the simulator.
// Registration then reports Unavailable, and unregistering afterward is still allowed.
TEST(GlobalHotKeyOffscreen, WithoutADesktopThatGrabsRegistrationIsUnavailable) {
    // What the platform's start-up installs where Qt does not run on X11.
    installHotKeys(hotKeysForPlatform());
    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    EXPECT_FALSE(
        control.RegisterHotKey(QStringLiteral("Test"), QStringLiteral("Print"), kP, kCtrlAlt));
    EXPECT_EQ(control.registration(), HotKeyResult::Unavailable);
    control.UnregisterHotkey();
}

} // namespace

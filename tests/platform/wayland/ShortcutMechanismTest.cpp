/*
 * Checks, over a table of desktops, which shortcut mechanism chooseShortcutMechanism picks from a
 * compositor family and three offer flags, and that withoutShortcuts gives advice text exactly
 * when the choice is None. A second test checks that the advice names where each family binds
 * keys. The table fixes the precedence: wlroots and other compositors prefer sway's IPC to the
 * portal, KDE prefers kglobalaccel to the portal and ignores a sway socket, and GNOME uses only
 * the portal.
 */
#include "platform/wayland/ShortcutMechanism.h"

#include <gtest/gtest.h>

namespace {

using F = CompositorFamily;
using M = ShortcutMechanism;

struct MechanismCase {
    const char* desktop;
    CompositorFamily family;
    ShortcutOffers offers; // sway IPC, kglobalaccel, portal
    ShortcutMechanism mechanism;
};

class ShortcutMechanismTest : public testing::TestWithParam<MechanismCase> {};

TEST_P(ShortcutMechanismTest, IsChosenByFamilyAndOffers) {
    const MechanismCase& c = GetParam();
    EXPECT_EQ(shortcutMechanismName(chooseShortcutMechanism(c.family, c.offers)),
              shortcutMechanismName(c.mechanism))
        << c.desktop;
    // The user is told a way out exactly when there is no mechanism.
    EXPECT_EQ(withoutShortcuts(c.family, c.offers).isEmpty(), c.mechanism != M::None) << c.desktop;
}

// Rows where an offer is present but ignored, such as kglobalaccel on GNOME or on other
// compositors and a sway socket under KDE, pin down that the family, not only the offers, decides
// the result.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ShortcutMechanismTest,
    testing::Values(
        MechanismCase{"sway", F::Wlroots, {true, false, false}, M::SwayIpc},
        MechanismCase{"sway with a portal too", F::Wlroots, {true, false, true}, M::SwayIpc},
        MechanismCase{"a wlroots compositor with a portal (Hyprland)",
                      F::Wlroots,
                      {false, false, true},
                      M::Portal},
        MechanismCase{
            "a wlroots compositor with neither", F::Wlroots, {false, false, false}, M::None},
        MechanismCase{
            "Plasma 5.27 (its portal binds nothing)", F::Kde, {false, true, true}, M::KGlobalAccel},
        MechanismCase{"KWin without a portal", F::Kde, {false, true, false}, M::KGlobalAccel},
        MechanismCase{"KWin without kglobalaccel", F::Kde, {false, false, true}, M::Portal},
        MechanismCase{"KWin with neither", F::Kde, {false, false, false}, M::None},
        MechanismCase{"KWin with a stale SWAYSOCK", F::Kde, {true, true, false}, M::KGlobalAccel},
        MechanismCase{"GNOME 48 and later", F::Gnome, {false, false, true}, M::Portal},
        MechanismCase{"GNOME 43 (Debian 12)", F::Gnome, {false, false, false}, M::None},
        MechanismCase{
            "GNOME with KDE's daemon started on its bus", F::Gnome, {false, true, false}, M::None},
        MechanismCase{
            "another compositor speaking sway's IPC", F::Other, {true, false, true}, M::SwayIpc},
        MechanismCase{"another compositor with a portal", F::Other, {false, true, true}, M::Portal},
        MechanismCase{"another compositor with nothing", F::Other, {false, true, false}, M::None}));

// The empty brace list leaves every offer false, so each family gets its no-mechanism advice,
// checked here only for one key word naming the place to bind keys.
TEST(ShortcutMechanism, WithoutAnyTheUserIsToldWhereToBindTheKeys) {
    EXPECT_TRUE(withoutShortcuts(F::Gnome, {}).contains(QLatin1String("Settings")));
    EXPECT_TRUE(withoutShortcuts(F::Kde, {}).contains(QLatin1String("System Settings")));
    EXPECT_TRUE(withoutShortcuts(F::Wlroots, {}).contains(QLatin1String("configuration")));
}

} // namespace

#include "platform/wayland/CompositorFamily.h"

#include <gtest/gtest.h>

namespace {

struct FamilyCase {
    const char* compositor;
    QStringList globals;
    CompositorFamily family;
};

QStringList list(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name);
    return out;
}

class CompositorFamilyTest : public testing::TestWithParam<FamilyCase> {};

TEST_P(CompositorFamilyTest, IsToldByTheOfferedGlobals) {
    EXPECT_EQ(compositorFamilyOf(GetParam().globals), GetParam().family) << GetParam().compositor;
}

// The sets are trimmed from what sway 1.7, KWin 5.27 and mutter 43 offered in the test runs.
INSTANTIATE_TEST_SUITE_P(
    Globals, CompositorFamilyTest,
    testing::Values(
        FamilyCase{"sway",
                   list({"wl_compositor", "wl_seat", "zwlr_layer_shell_v1",
                         "org_kde_kwin_server_decoration_manager", "zwlr_data_control_manager_v1",
                         "zwlr_foreign_toplevel_manager_v1", "zwp_virtual_keyboard_manager_v1"}),
                   CompositorFamily::Wlroots},
        FamilyCase{"wlroots with only a virtual keyboard",
                   list({"wl_seat", "zwp_virtual_keyboard_manager_v1"}), CompositorFamily::Wlroots},
        FamilyCase{"KWin, to a trusted program",
                   list({"wl_seat", "zwlr_layer_shell_v1", "zwlr_data_control_manager_v1",
                         "org_kde_plasma_window_management", "org_kde_kwin_fake_input",
                         "org_kde_plasma_shell"}),
                   CompositorFamily::Kde},
        FamilyCase{"KWin, to any program (its privileged protocols hidden)",
                   list({"wl_seat", "zwlr_layer_shell_v1", "zwlr_data_control_manager_v1",
                         "org_kde_plasma_shell", "kde_output_device_v2"}),
                   CompositorFamily::Kde},
        FamilyCase{"KWin with fake input alone", list({"org_kde_kwin_fake_input"}),
                   CompositorFamily::Kde},
        FamilyCase{"mutter",
                   list({"wl_compositor", "wl_seat", "xdg_wm_base", "gtk_shell1",
                         "gtk_primary_selection_device_manager"}),
                   CompositorFamily::Gnome},
        FamilyCase{"weston",
                   list({"wl_compositor", "wl_seat", "xdg_wm_base", "weston_desktop_shell"}),
                   CompositorFamily::Other},
        FamilyCase{"nothing", QStringList(), CompositorFamily::Other}));

TEST(CompositorFamilyName, NamesEachFamily) {
    EXPECT_EQ(compositorFamilyName(CompositorFamily::Wlroots), QStringLiteral("wlroots"));
    EXPECT_EQ(compositorFamilyName(CompositorFamily::Kde), QStringLiteral("KDE"));
    EXPECT_EQ(compositorFamilyName(CompositorFamily::Gnome), QStringLiteral("GNOME"));
    EXPECT_EQ(compositorFamilyName(CompositorFamily::Other), QStringLiteral("other"));
}

} // namespace

/*
 * Runs end-to-end checks of a Wayland session against live compositors. Each SessionCase names a
 * compositor, the flag passed to connect, the compositor family expected and whether each of the
 * clipboard, toplevel and keyboard layers must build there. SetUp starts the case's compositor
 * before each test connects. A second fixture ends a sway compositor in the middle of a wait and
 * checks that the session notices at once.
 */
#include "WaylandE2eTest.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/wayland/WaylandKeyboard.h"
#include "platform/wayland/WaylandToplevels.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

// One row of the table in INSTANTIATE_TEST_SUITE_P. The last three flags must match, in order,
// whether WaylandClipboard::create, WaylandToplevels::create and WaylandKeyboard::create return an
// object.
struct SessionCase {
    PrivateWaylandDesktop::Compositor compositor;
    bool trusted; // on KWin: named in an installed .desktop file
    CompositorFamily family;
    bool clipboard, windows, keys; // which steps the layer can take there
};

// gtest finds this overload by argument lookup in this namespace when it prints a case. It appends
// ", trusted" only when c.trusted is set, so KWin's two rows print differently.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << PrivateWaylandDesktop::nameOf(c.compositor).toStdString()
         << (c.trusted ? ", trusted" : "");
}

// Instance names must be unique, and only KWin appears twice. So only its row with c.trusted false
// gets a suffix, giving "KWin" and "KWinUntrusted"; Sway stays "Sway" whatever its flag is.
std::string caseName(const testing::TestParamInfo<SessionCase>& info) {
    const bool kwin = info.param.compositor == PrivateWaylandDesktop::Compositor::KWin;
    return PrivateWaylandDesktop::nameOf(info.param.compositor).toStdString() +
           (kwin && !info.param.trusted ? "Untrusted" : "");
}

// What the layer finds on each compositor, and the reason it gives for a step it cannot take.
class WaylandSessionE2eTest : public WaylandE2eTest,
                              public testing::WithParamInterface<SessionCase> {
protected:
    void SetUp() override { startCompositor(GetParam().compositor); }
};

TEST_P(WaylandSessionE2eTest, TellsTheFamilyAndWhichStepsItCanTake) {
    const SessionCase& c = GetParam();
    // Only the argument to connect separates the two KWin rows. The expected results show that
    // without it KWin still gives the clipboard but neither windows nor keys.
    const auto session = connect(c.trusted);
    ASSERT_TRUE(session);
    // On a wrong family, the failure message lists every interface the session saw, joined by
    // spaces.
    EXPECT_EQ(session->family(), c.family)
        << session->interfaces().join(QLatin1Char(' ')).toStdString();

    // One error string serves all three creates: each must leave it empty on success and fill it
    // on refusal. The clear between steps is needed because a first refusal's text would otherwise
    // fail the next step's isEmpty check.
    QString error;
    EXPECT_EQ(bool(WaylandClipboard::create(*session, &error)), c.clipboard) << error.toStdString();
    EXPECT_EQ(error.isEmpty(), c.clipboard) << "a refusal says why";
    error.clear();
    EXPECT_EQ(bool(WaylandToplevels::create(*session, &error)), c.windows) << error.toStdString();
    EXPECT_EQ(error.isEmpty(), c.windows);
    error.clear();
    EXPECT_EQ(bool(WaylandKeyboard::create(*session, &error)), c.keys) << error.toStdString();
    EXPECT_EQ(error.isEmpty(), c.keys);
}

using C = PrivateWaylandDesktop::Compositor;
INSTANTIATE_TEST_SUITE_P(
    Compositors, WaylandSessionE2eTest,
    testing::Values(SessionCase{C::Sway, false, CompositorFamily::Wlroots, true, true, true},
                    SessionCase{C::KWin, true, CompositorFamily::Kde, true, true, true},
                    SessionCase{C::KWin, false, CompositorFamily::Kde, true, false, false},
                    SessionCase{C::Mutter, false, CompositorFamily::Gnome, false, false, false}),
    caseName);

// A compositor that goes ends every wait at once, whichever it is.
class WaylandDisconnectTest : public WaylandE2eTest {
protected:
    void SetUp() override { startCompositor(Compositor::Sway); }
};

TEST_F(WaylandDisconnectTest, AWaitEndsWhenTheCompositorGoes) {
    const auto session = connect();
    ASSERT_TRUE(session);
    // The spy is made before the compositor ends, so the single disconnected emission is counted.
    QSignalSpy gone(session.get(), &WaylandSession::disconnected);
    m_desktop.endCompositor();
    QElapsedTimer clock;
    clock.start();
    // The predicate never holds, so only a broken connection can end this wait before 10 s. The 5
    // s bound on the clock tells that case apart from the wait running to its deadline.
    EXPECT_FALSE(session->waitUntil([] { return false; }, 10000));
    EXPECT_LT(clock.elapsed(), 5000) << "the wait ran to its deadline";
    EXPECT_TRUE(session->broken());
    EXPECT_EQ(gone.count(), 1);
    // Once the session is broken, a roundtrip fails as well instead of waiting out its second.
    EXPECT_FALSE(session->roundtrip(1000));
}

} // namespace

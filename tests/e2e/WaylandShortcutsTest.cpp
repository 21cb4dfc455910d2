/*
 * Checks the system-wide shortcut mechanisms against live compositors. ShortcutOffersTest probes
 * which of sway IPC, kglobalaccel and the portal each desktop offers, and which mechanism
 * chooseShortcutMechanism picks from the family and those offers. The other fixtures each drive
 * one mechanism end to end. They register a chord, post it through WaylandKeyboard or ask the
 * portal, and check what is told. They then give the chord back and check that it is told no more,
 * or that another client can take it.
 */
#include "WaylandE2eTest.h"
#include "platform/wayland/KGlobalAccelShortcuts.h"
#include "platform/wayland/PortalShortcuts.h"
#include "platform/wayland/ShortcutMechanism.h"
#include "platform/wayland/SwayShortcuts.h"
#include "platform/wayland/WaylandKeyboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {

using Compositor = PrivateWaylandDesktop::Compositor;

// Ctrl+Alt+P as a single chord. Every registration below asks for letter 'p' or 'P', and the
// expected refusal texts name Ctrl+Alt+P, so this chord is the one that fires them.
const QList<KeyChord> kCtrlAltP = {chordOf({"Control_L", "Alt_L", "p"})};

// What each desktop offers for system-wide shortcuts, with its portal running, and the
// mechanism chosen from it.
struct OffersCase {
    Compositor compositor;
    // Expected flags in the order swayIpc, kglobalaccel, portal, which matches the brace lists in
    // the instantiation below.
    ShortcutOffers offers;
    ShortcutMechanism mechanism;
};

void PrintTo(const OffersCase& c, std::ostream* out) {
    *out << PrivateWaylandDesktop::nameOf(c.compositor).toStdString();
}

// Each compositor appears once in the table, so its name alone makes a distinct test name.
std::string offersCaseName(const testing::TestParamInfo<OffersCase>& c) {
    return PrivateWaylandDesktop::nameOf(c.param.compositor).toStdString();
}

class ShortcutOffersTest : public WaylandE2eTest, public testing::WithParamInterface<OffersCase> {};

TEST_P(ShortcutOffersTest, AreFoundOnTheDesktopAndChooseTheMechanism) {
    const OffersCase& c = GetParam();
    startCompositor(c.compositor);
    // startCompositor can mark the test skipped; returning here keeps the body from running
    // without a compositor.
    if (IsSkipped())
        return;
    // startPortal returns an empty text on success and a reason otherwise, and that reason becomes
    // the skip message.
    const QString portal = m_desktop.startPortal();
    if (!portal.isEmpty())
        GTEST_SKIP() << portal.toStdString();
    const auto session = connect();
    ASSERT_TRUE(session);
    // The probe uses the bus and sway's socket, not the Wayland session; the session is needed
    // only for its family.
    const ShortcutOffers offers = probeShortcutOffers(bus(), m_desktop.swaySocket());
    EXPECT_EQ(offers.swayIpc, c.offers.swayIpc);
    EXPECT_EQ(offers.kglobalaccel, c.offers.kglobalaccel);
    EXPECT_EQ(offers.portal, c.offers.portal);
    // The mechanisms are compared by name, so a mismatch prints readable names instead of enum
    // values.
    EXPECT_EQ(shortcutMechanismName(chooseShortcutMechanism(session->family(), offers)),
              shortcutMechanismName(c.mechanism));
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, ShortcutOffersTest,
    testing::Values(
        // xdg-desktop-portal runs with no backend on sway.
        OffersCase{Compositor::Sway, {true, false, false}, ShortcutMechanism::SwayIpc},
        // kglobalaccel runs inside KWin 5.27; KDE's portal backend offers GlobalShortcuts.
        OffersCase{Compositor::KWin, {false, true, true}, ShortcutMechanism::KGlobalAccel},
        // GNOME 43's portal backend has no GlobalShortcuts.
        OffersCase{Compositor::Mutter, {false, false, false}, ShortcutMechanism::None}),
    offersCaseName);

// KDE's own service, inside KWin, with the chord posted through fake input.
class KGlobalAccelTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::KWin);
        if (IsSkipped())
            return;
        // The session connects with the privileged flag because the session table shows KWin
        // refusing the keyboard without it.
        m_session = connect(true);
        ASSERT_TRUE(m_session);
        QString error;
        m_keyboard = WaylandKeyboard::create(*m_session, &error);
        ASSERT_TRUE(m_keyboard) << error.toStdString();
    }

    // The keyboard was created from *m_session, so it is released first. Both are released before
    // the base class's TearDown runs.
    void TearDown() override {
        m_keyboard.reset();
        m_session.reset();
        WaylandE2eTest::TearDown();
    }

    // Creates a client with the given component and display name on the test bus. A failure is
    // recorded but is not fatal, so callers assert on the returned pointer.
    std::unique_ptr<KGlobalAccelShortcuts> shortcutsOf(const QString& component,
                                                       const QString& name) {
        QString error;
        auto shortcuts = KGlobalAccelShortcuts::create(component, name, &error, bus());
        EXPECT_TRUE(shortcuts) << error.toStdString();
        return shortcuts;
    }

    std::unique_ptr<WaylandSession> m_session;
    std::unique_ptr<WaylandKeyboard> m_keyboard;
};

TEST_F(KGlobalAccelTest, TheChordIsToldPressedAndReleasedUntilGivenBack) {
    ASSERT_TRUE(openInEditor(kGtkEditor, "text"));
    auto shortcuts = shortcutsOf(QStringLiteral("org.vellora.Vellora"), QStringLiteral("Vellora"));
    ASSERT_TRUE(shortcuts);
    // registerShortcut returns an empty text on success and a reason on refusal.
    ASSERT_EQ(shortcuts->registerShortcut(QStringLiteral("print-nostamp"), QLatin1Char('p'),
                                          QStringLiteral("Print without stamp")),
              QString());
    QSignalSpy activated(shortcuts.get(), &GlobalShortcuts::activated);
    QSignalSpy released(shortcuts.get(), &GlobalShortcuts::released);
    ASSERT_TRUE(m_keyboard->post(kCtrlAltP));
    // The release may already have arrived during post, so the count is checked before waiting.
    // The activation is then read without a wait, because it must have come with or before the
    // release.
    ASSERT_TRUE(released.count() == 1 || released.wait(5000)) << "no release was told";
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toString(), QStringLiteral("print-nostamp"));
    EXPECT_EQ(released.first().first().toString(), QStringLiteral("print-nostamp"));

    // Another program is told who holds the keys, and gets them once they are given back.
    auto other = shortcutsOf(QStringLiteral("other"), QStringLiteral("Other Program"));
    ASSERT_TRUE(other);
    // An uppercase 'P' from another component asks for the same chord as 'p'. The refusal names
    // the holder's description and its component's display name.
    const QString why =
        other->registerShortcut(QStringLiteral("act"), QLatin1Char('P'), QStringLiteral("Act"));
    EXPECT_EQ(why, QStringLiteral("Ctrl+Alt+P is held by \"Print without stamp\" of Vellora"));
    EXPECT_TRUE(other->registered().isEmpty());
    shortcuts->unregisterShortcut(QStringLiteral("print-nostamp"));
    // Once the first client unregisters, the same chord is free for the other component, and an
    // empty description is accepted.
    EXPECT_EQ(other->registerShortcut(QStringLiteral("act"), QLatin1Char('p'), QString()),
              QString());
    QSignalSpy otherReleased(other.get(), &GlobalShortcuts::released);
    ASSERT_TRUE(m_keyboard->post(kCtrlAltP));
    ASSERT_TRUE(otherReleased.count() == 1 || otherReleased.wait(5000));
    // activated still counts only the first press, so the second post reached only the other
    // client.
    EXPECT_EQ(activated.count(), 1) << "a shortcut given back is told no more";
}

// The GlobalShortcuts portal of Plasma 5.27 (xdg-desktop-portal-kde) answers an unsandboxed
// program's BindShortcuts with no shortcut bound, and opens its shortcut settings instead.
class KdePortalTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::KWin);
        if (IsSkipped())
            return;
        const QString portal = m_desktop.startPortal();
        if (!portal.isEmpty())
            GTEST_SKIP() << portal.toStdString();
    }
};

TEST_F(KdePortalTest, BindsNothingAndSaysSo) {
    // The portal on this desktop is expected to report version 1.
    EXPECT_EQ(PortalShortcuts::portalVersion(bus()), 1u);
    QString error;
    auto shortcuts = PortalShortcuts::create(QStringLiteral("org.vellora.Vellora"), &error, bus());
    ASSERT_TRUE(shortcuts) << error.toStdString();
    const QString why =
        shortcuts->registerShortcut(QStringLiteral("print-nostamp"), QLatin1Char('p'), QString());
    // Only the opening of the refusal is fixed; the rest of the text is left free.
    EXPECT_TRUE(why.startsWith(QLatin1String("the portal bound nothing for Ctrl+Alt+P")))
        << why.toStdString();
    EXPECT_TRUE(shortcuts->registered().isEmpty());
}

// sway's bindings run the program with --press and the id, wherever it is installed.
class SwayShortcutsTest : public WaylandE2eTest {
protected:
    void SetUp() override {
        startCompositor(Compositor::Sway);
        if (IsSkipped())
            return;
        // The folder name holds spaces, parentheses, a comma and an ampersand, so the binding only
        // works if it passes the program's path through intact.
        const QString folder = m_desktop.home() + QStringLiteral("/my programs (2), & more");
        ASSERT_TRUE(QDir().mkpath(folder));
        m_program = folder + QStringLiteral("/vellora");
        m_ran = m_desktop.home() + QStringLiteral("/ran");
        QFile script(m_program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends each argument followed by '|' to the ran file. A run with --press and
        // print-nostamp therefore leaves exactly "--press|print-nostamp|".
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" >> '%1'\n").arg(m_ran).toUtf8());
        script.close();
        // Owner read and execute only, which is enough for sway to run the script as this user.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    QByteArray ran() const {
        QFile file(m_ran);
        // A missing file reads as empty, so ran() can be polled before the binding ever fires.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_program;
    QString m_ran;
};

TEST_F(SwayShortcutsTest, TheBindingRunsTheProgramWithItsIdUntilGivenBack) {
    ASSERT_TRUE(openInEditor(kGtkEditor, "text"));
    QString error;
    auto shortcuts = SwayShortcuts::create(m_program, &error, m_desktop.swaySocket());
    ASSERT_TRUE(shortcuts) << error.toStdString();
    ASSERT_EQ(
        shortcuts->registerShortcut(QStringLiteral("print-nostamp"), QLatin1Char('p'), QString()),
        QString());
    // Within one client, a second id on a held chord is refused with the holder's id, not its
    // description.
    EXPECT_EQ(shortcuts->registerShortcut(QStringLiteral("board"), QLatin1Char('P'), QString()),
              QStringLiteral("Ctrl+Alt+P is held by this program's \"print-nostamp\""));

    auto session = connect();
    ASSERT_TRUE(session);
    auto keyboard = WaylandKeyboard::create(*session, &error);
    ASSERT_TRUE(keyboard) << error.toStdString();
    ASSERT_TRUE(keyboard->post(kCtrlAltP));
    EXPECT_TRUE(waitUntil([&] { return ran() == "--press|print-nostamp|"; }, 5000))
        << "ran: " << ran().toStdString();

    shortcuts->unregisterShortcut(QStringLiteral("print-nostamp"));
    // The file is removed so that any later run would recreate it. holdsFor then checks for 1.5 s
    // that it stays absent after the chord is posted again.
    QFile::remove(m_ran);
    ASSERT_TRUE(keyboard->post(kCtrlAltP));
    EXPECT_TRUE(holdsFor([&] { return !QFileInfo::exists(m_ran); }, 1500));
}

} // namespace

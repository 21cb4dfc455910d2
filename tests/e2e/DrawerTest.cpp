/*
 * Drives the Drawer, a window that the program under test docks at the bottom edge of the private
 * desktop's 800-pixel-high screen, under four window managers through a parameterised fixture.
 * Each test opens it from the palette's context menu and waits for its 4-pixel content strip at
 * the edge. It then moves the pointer, drags or drops with xdotool and checks the content area's
 * top and height: 798 and 4 at rest, 685 and 115 when raised. The fixture's window manager comes
 * from the test parameter, so E2eTest's setup starts the desktop under that manager before each
 * test.
 */
#include "E2eTest.h"

#include <QThread>

namespace {

// One parameter of the suite: name labels the instance and its screenshot, and manager picks the
// window manager the desktop starts with.
struct DrawerCase {
    const char* name;
    PrivateDesktop::WindowManager manager;
    // Whether the Drawer has the manager's title bar: where the manager would pull it back onto
    // the screen it is a dock, which has none.
    bool titleBar;
};

// Lets googletest print a case by its name alone in failure messages.
void PrintTo(const DrawerCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kScreenHeight = 800; // the private desktop's screen
// At rest only the top 2 rows of the 4-pixel strip lie on screen: 800 - 2 = 798, so the other 2
// rows hang below the edge.
constexpr int kRestTop = kScreenHeight - 2;
// Raised, the content area is 115 pixels high and its top sits at 800 - 115 = 685, so its bottom
// meets the screen's edge.
constexpr int kExtendedTop = kScreenHeight - 115;

// The Drawer at the bottom edge of the private screen, under each window manager.
class DrawerOnTheEdge : public E2eTest, public ::testing::WithParamInterface<DrawerCase> {
protected:
    // Overrides the fixture's choice so that startDesktop starts this case's manager.
    PrivateDesktop::WindowManager windowManager() const override { return GetParam().manager; }

    // Switches to the Drawer with View > Drawer from the palette's menu; returns its window.
    PrivateDesktop::WindowId openDrawer() {
        // A right click (button 3) at the centre of the 1x1 rect at 8,64 on the palette opens its
        // context menu; the 700 ms wait lets the menu appear before keys go to it.
        desk.movePointer(onPalette(QRect(8, 64, 1, 1)));
        desk.xdotool({QStringLiteral("click"), QStringLiteral("3")});
        QThread::msleep(700);
        // File, Edit, View; then the View menu's Desktop Printer, Drawer.
        for (const char* key : {"Down", "Down", "Down", "Right", "Down", "Return"}) {
            desk.xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
            // Pauses between keys so that each one lands on the menu state left by the one before.
            QThread::msleep(150);
        }
        // Found by elimination: a window of the same process, not the palette, whose content is 4
        // pixels high, which is the Drawer at rest; if several match, the last one listed wins.
        PrivateDesktop::WindowId drawer = 0;
        const qint64 pid = vellora->processId();
        waitUntil(
            [&] {
                for (PrivateDesktop::WindowId w : desk.visibleWindows(QStringLiteral("vellora"))) {
                    if (w != paletteWindow && desk.windowPid(w) == pid &&
                        desk.clientGeometry(w).height() == 4)
                        drawer = w;
                }
                return drawer != 0;
            },
            20000);
        // Returns 0 when none appears within 20 seconds; callers assert on that.
        return drawer;
    }

    // Waits until the Drawer's content area has this top and height; fails with where it is.
    void expectDrawerAt(PrivateDesktop::WindowId drawer, int top, int height, const char* when) {
        // Declared outside the lambda so the failure message reports the last geometry seen.
        QRect at;
        EXPECT_TRUE(waitUntil(
            [&] {
                at = desk.clientGeometry(drawer);
                return at.top() == top && at.height() == height;
            },
            10000))
            << when << ": the Drawer is at " << at.x() << "," << at.y() << " " << at.width() << "x"
            << at.height();
    }

    // Returns xprop's raw output for one property of the window, decoded as UTF-8; the tests only
    // search it for atom names.
    QString property(PrivateDesktop::WindowId window, const QString& name) const {
        return QString::fromUtf8(desk.run(QStringLiteral("xprop"),
                                          {QStringLiteral("-id"), QString::number(window), name})
                                     .out);
    }

    // The middle of the strip that shows at rest.
    QPoint onTheStrip(PrivateDesktop::WindowId drawer) const {
        // The screen's last row, y = 799, lies inside the strip's on-screen part (rows 798 and
        // 799), horizontally centred on the Drawer.
        return QPoint(desk.clientGeometry(drawer).center().x(), kScreenHeight - 1);
    }
};

// Checks that the Drawer replaces the palette, stays above other windows without a maximise
// action, rises and falls twice with the pointer and never takes activation.
TEST_P(DrawerOnTheEdge, ThePointerOnTheStripRaisesTheDrawerAndMovingAwayLowersIt) {
    const PrivateDesktop::WindowId drawer = openDrawer();
    ASSERT_NE(drawer, 0u) << "View > Drawer showed no Drawer";
    // Opening the Drawer hides the palette; indexOf < 0 means the palette is no longer among the
    // visible windows.
    EXPECT_TRUE(waitUntil(
        [&] { return desk.visibleWindows(QStringLiteral("vellora")).indexOf(paletteWindow) < 0; },
        10000))
        << "the palette still shows";
    ASSERT_NO_FATAL_FAILURE(expectDrawerAt(drawer, kRestTop, 4, "at rest"));
    desk.parkPointer();
    // The picture covers the bottom 200 rows of a 1280-wide area and is named after the window
    // manager.
    EXPECT_TRUE(desk.screenshot(
        artifact(QStringLiteral("drawer-at-rest-%1.png").arg(QString::fromLatin1(GetParam().name))),
        QRect(0, kScreenHeight - 200, 1280, 200)));

    const QString state = property(drawer, QStringLiteral("_NET_WM_STATE"));
    EXPECT_TRUE(state.contains(QLatin1String("_NET_WM_STATE_ABOVE"))) << state.toStdString();
    const QString actions = property(drawer, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")))
        << actions.toStdString();

    // Recorded before hovering so that the end of the test can check the hover left activation
    // where it was.
    const PrivateDesktop::WindowId active = desk.activeWindow();
    // Two rounds catch a Drawer that rises once but does not respond after lowering.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        desk.movePointer(onTheStrip(drawer));
        expectDrawerAt(drawer, kExtendedTop, 115, "over the strip");
        desk.movePointer(QPoint(200, 200));
        expectDrawerAt(drawer, kRestTop, 4, "after the pointer left");
    }
    EXPECT_EQ(desk.activeWindow(), active) << "the Drawer took the activation";
}

// Only for managers with a title bar: after a drag of 400 pixels up, the Drawer must settle back
// at the edge while keeping the sideways part of the move.
TEST_P(DrawerOnTheEdge, DraggedUpByItsTitleBarTheCollapsedDrawerGoesBackToTheEdge) {
    if (!GetParam().titleBar)
        GTEST_SKIP() << "the Drawer is a dock under " << GetParam().name << ", without a title bar";
    const PrivateDesktop::WindowId drawer = openDrawer();
    ASSERT_NE(drawer, 0u) << "View > Drawer showed no Drawer";
    ASSERT_NO_FATAL_FAILURE(expectDrawerAt(drawer, kRestTop, 4, "at rest"));
    const int left = desk.clientGeometry(drawer).left();
    // On the title bar of both window managers that give it one (openbox's is 20 pixels high,
    // xfwm4's 29).
    const QPoint grip(left + 70, kRestTop - 8);
    ASSERT_TRUE(desk.movePointer(grip));
    QThread::msleep(200);
    desk.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Ten steps of 5 left and 40 up end 50 pixels left and 400 up from the grip; moving in steps
    // makes the manager see a drag rather than a jump.
    for (int step = 1; step <= 10; ++step) {
        desk.movePointer(grip - QPoint(5 * step, 40 * step));
        QThread::msleep(60);
    }
    desk.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // Moving the pointer away lets the Drawer lower to its rest state before the check.
    desk.movePointer(QPoint(200, 200));
    expectDrawerAt(drawer, kRestTop, 4, "after the drag");
    EXPECT_LT(desk.clientGeometry(drawer).left(), left) << "the drag moved it sideways too";
}

// A drag on the Drawer's own background moves it sideways only: 150 pixels left, with the top
// unchanged.
TEST_P(DrawerOnTheEdge, DraggedSidewaysByItsBackgroundTheDrawerKeepsToTheEdge) {
    const PrivateDesktop::WindowId drawer = openDrawer();
    ASSERT_NE(drawer, 0u) << "View > Drawer showed no Drawer";
    ASSERT_NO_FATAL_FAILURE(expectDrawerAt(drawer, kRestTop, 4, "at rest"));
    const int left = desk.clientGeometry(drawer).left();
    // The strip at the very bottom is the Drawer's own background, below its tab panel, before
    // and after it slides up.
    const QPoint grip(left + 120, kScreenHeight - 1);
    ASSERT_TRUE(desk.movePointer(grip));
    // Hovering raises the Drawer first, so the press lands on the raised Drawer.
    ASSERT_NO_FATAL_FAILURE(expectDrawerAt(drawer, kExtendedTop, 115, "over the strip"));
    desk.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // A hand drifts upward as it drags: only the sideways part moves the Drawer.
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 15 left and 3 up add up to 150 left and 30 up; the checks below expect
        // exactly 150 left and the raised top of 685.
        desk.movePointer(grip - QPoint(15 * step, 3 * step));
        QThread::msleep(60);
    }
    desk.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return desk.clientGeometry(drawer).left() == left - 150; }, 5000))
        << "dragged 150 pixels to the left, it is at " << desk.clientGeometry(drawer).left()
        << " from " << left;
    expectDrawerAt(drawer, kExtendedTop, 115, "after the drag");
    desk.movePointer(QPoint(200, 200));
    expectDrawerAt(drawer, kRestTop, 4, "after the pointer left");
    // Lowering keeps the new horizontal place.
    EXPECT_EQ(desk.clientGeometry(drawer).left(), left - 150);
}

// The drop point is one row above onTheStrip, y = 798, which is still inside the strip at rest.
TEST_P(DrawerOnTheEdge, TextDroppedOnTheStripIsPrinted) {
    const QString lines = QStringLiteral("Dropped on the Drawer\nfrom the editor");
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(lines));
    const PrivateDesktop::WindowId drawer = openDrawer();
    ASSERT_NE(drawer, 0u) << "View > Drawer showed no Drawer";
    ASSERT_NO_FATAL_FAILURE(expectDrawerAt(drawer, kRestTop, 4, "at rest"));
    // The editor is made active again so that ctrl+a selects its text.
    ASSERT_TRUE(desk.activate(editorWindow));
    desk.key(QStringLiteral("ctrl+a"));
    // The PDFs already present, so that the one this print writes can be told apart.
    const QSet<QString> before = pdfFiles();

    desk.drag(desk.clientGeometry(editorWindow).topLeft() + QPoint(40, 60),
              onTheStrip(drawer) - QPoint(0, 1));

    EXPECT_EQ(printThroughTheDialog(before), lines.split(QLatin1Char('\n')));
    desk.movePointer(QPoint(200, 200));
    expectDrawerAt(drawer, kRestTop, 4, "after the drop, the pointer gone");
}

// Each instance is named after its case, so test names end in /openbox, /xfwm4, /metacity or
// /kwin_x11.
INSTANTIATE_TEST_SUITE_P(
    Managers, DrawerOnTheEdge,
    ::testing::Values(DrawerCase{"openbox", PrivateDesktop::WindowManager::Openbox, true},
                      DrawerCase{"xfwm4", PrivateDesktop::WindowManager::Xfwm4, true},
                      DrawerCase{"metacity", PrivateDesktop::WindowManager::Metacity, false},
                      DrawerCase{"kwin_x11", PrivateDesktop::WindowManager::KWinX11, false}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace

#include "DrawerSupport.h"

#include "platform/Clock.h"
#include "platform/Timer.h"
#include "preferences/PreferencesWindow.h"

namespace {

struct Widths {
    const char* name;
    bool minimised;     // the preference as the Drawer opens
    bool boxOnly;       // the preference is only ticked in the open Preferences window
    int collapsedWidth; // after sliding back down
};

class DrawerSlides : public DrawerTest, public ::testing::WithParamInterface<Widths> {};

QList<int> steps(int from, int to) {
    QList<int> tops;
    for (int top = from; from > to ? top > to : top < to;) {
        top += from > to ? -2 : 2;
        tops << (from > to ? qMax(top, to) : qMin(top, to));
    }
    return tops;
}

TEST_P(DrawerSlides, UpAndDownInFiftySevenStepsToTheExactEnds) {
    const Widths& r = GetParam();
    session().preferences.drawerOpensNarrow = r.minimised;
    DrawerWindow& w = viewDrawer();
    if (r.boxOnly) {
        PreferencesWindow& prefs = PreferencesWindow::instance();
        prefs.show();
        prefs.MinDrawerWindowCheckBox->click();
    }
    ASSERT_EQ(w.Top(), sh() - 2);
    ASSERT_EQ(w.height(), 4);
    ASSERT_EQ(w.width(), r.collapsedWidth) << "the box takes effect at once";

    enter();
    EXPECT_EQ(w.size(), QSize(240, 115)) << "grown and widened before the first step";
    EXPECT_EQ(w.Top(), sh() - 2);
    const QList<int> up = slide();
    EXPECT_EQ(up.size(), 57);
    EXPECT_EQ(up, steps(sh() - 2, sh() - 115));
    EXPECT_EQ(w.Top(), sh() - 115);
    EXPECT_EQ(w.size(), QSize(240, 115));

    enter(); // once more over the open Drawer: nothing starts
    EXPECT_EQ(DrawerWindow::instance().slideUpTimer->mode(), Timer::ModeOff);

    leave();
    const QList<int> down = slide();
    EXPECT_EQ(down.size(), 57);
    EXPECT_EQ(down, steps(sh() - 115, sh() - 2));
    EXPECT_EQ(w.Top(), sh() - 2);
    EXPECT_EQ(w.size(), QSize(r.collapsedWidth, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, DrawerSlides,
    ::testing::Values(Widths{"wide", false, false, 240}, Widths{"minimised", true, false, 82},
                      Widths{"ticked in the open Preferences", false, true, 82}),
    [](const auto& row) {
        std::string n = row.param.name;
        for (char& c : n)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// A clock whose timers fire late, as on a busy machine.
class LateClock final : public Clock {
public:
    LateClock(ManualClock& inner, int lateMs) : m_inner(inner), m_lateMs(lateMs) {}
    QDateTime now() const override { return m_inner.now(); }
    quint64 schedule(int delayMs, std::function<void()> fn) override {
        return m_inner.schedule(delayMs + m_lateMs, std::move(fn));
    }
    void cancel(quint64 handle) override { m_inner.cancel(handle); }

private:
    ManualClock& m_inner;
    int m_lateMs;
};

// Each step goes where the time since the slide began says, so late timers make up the steps
// they missed: the slide ends on time, in steps of 2 pixels, at the exact ends.
TEST_F(DrawerTest, ASlideWhoseTimersFireLateStillEndsOnTime) {
    DrawerWindow& w = viewDrawer();
    for (const int lateMs : {4, 10, 25}) {
        SCOPED_TRACE(lateMs);
        LateClock late(clock, lateMs);
        Clock::install(&late);
        const QDateTime start = clock.now();
        enter();
        for (int i = 0; i < 2000 && w.Top() != sh() - 115; ++i) {
            clock.advance(1);
            EXPECT_TRUE((sh() - 2 - w.Top()) % 2 == 0 || w.Top() == sh() - 115) << w.Top();
        }
        const qint64 took = start.msecsTo(clock.now());
        Clock::install(&clock);
        EXPECT_EQ(w.Top(), sh() - 115);
        // 57 steps of 3 ms, and at most one firing's lateness beyond.
        EXPECT_LE(took, 57 * 3 + lateMs + 1);
        leave();
        clock.advance(1000);
        EXPECT_EQ(w.Top(), sh() - 2);
    }
}

TEST_F(DrawerTest, EnteringWhileItRetractsReversesAtOnceAndTheOtherWayRound) {
    DrawerWindow& w = viewDrawer();
    enter();
    clock.advance(30);
    ASSERT_EQ(w.Top(), sh() - 22);
    leave();
    EXPECT_EQ(DrawerWindow::instance().slideUpTimer->mode(), Timer::ModeOff);
    clock.advance(3);
    EXPECT_EQ(w.Top(), sh() - 20) << "the next step goes down";
    clock.advance(9);
    EXPECT_EQ(w.Top(), sh() - 14);
    enter();
    EXPECT_EQ(DrawerWindow::instance().slideDownTimer->mode(), Timer::ModeOff);
    clock.advance(3);
    EXPECT_EQ(w.Top(), sh() - 16) << "and up again";
    const QList<int> rest = slide();
    EXPECT_EQ(rest.last(), sh() - 115);
    EXPECT_EQ(rest.size(), 50);
}

TEST_F(DrawerTest, ALeaveWithThePointerStillOnTheWindowOrItsTitleBarWaitsForThePointerToGo) {
    DrawerWindow& w = viewDrawer();
    enter();
    slide();
    // Some window managers report a leave as the window grows, and the title bar is theirs.
    leave(w.geometry().center());
    clock.advance(200);
    EXPECT_EQ(w.Top(), sh() - 115);
    QCursor::setPos(0, 0);
    clock.advance(50);
    EXPECT_NE(DrawerWindow::instance().slideDownTimer->mode(), Timer::ModeOff);
    slide();
    EXPECT_EQ(w.Top(), sh() - 2);
    EXPECT_EQ(w.height(), 4);
}

TEST_F(DrawerTest, UserDragsAreClampedBetweenTheTwoRestingPlaces) {
    struct Row {
        const char* name;
        bool extended;
        int dy;         // from the screen's bottom edge
        int expectedDy; // the same after the clamps
    };
    const Row rows[] = {
        {"collapsed, up the screen", false, -300, -2},
        {"collapsed, a little up", false, -50, -2},
        {"collapsed, below the edge", false, 40, -2},
        {"extended, higher than its place", true, -300, -115},
        {"extended, within the range", true, -60, -60},
        {"extended, below the edge", true, 10, -2},
    };
    DrawerWindow& w = viewDrawer();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.extended) {
            enter();
            slide();
        }
        dragTo(QPoint(300, sh() + r.dy));
        EXPECT_EQ(w.Top(), sh() + r.expectedDy);
        EXPECT_EQ(w.Left(), 300) << "moving sideways is free";
        leave();
        slide();
    }
}

// Some window managers ignore the corrections while they move the window themselves (the user
// drags it by its title bar): the Drawer stops asking at once, and asks again once the moves stop.
TEST_F(DrawerTest, ACorrectionIgnoredWhileTheWindowManagerMovesItIsMadeWhenTheMovesStop) {
    DrawerWindow& w = viewDrawer();
    // The window manager never reports the Drawer at its corrected place.
    struct Unconfirmed : QObject {
        int restTop;
        explicit Unconfirmed(int top) : restTop(top) {}
        bool eventFilter(QObject* watched, QEvent* e) override {
            return e->type() == QEvent::Move &&
                   static_cast<QWidget*>(watched)->geometry().y() == restTop;
        }
    } unconfirmed(sh() - 2);
    w.installEventFilter(&unconfirmed);
    for (int move = 0; move < 8; ++move) {
        dragTo(QPoint(300 - move, sh() - 300 - move)); // the correction is overruled each time
        clock.advance(60);
    }
    EXPECT_EQ(w.Top(), sh() - 300 - 7) << "no correction while the moves go on";
    clock.advance(300);
    EXPECT_EQ(w.Top(), sh() - 2);
    EXPECT_EQ(w.Left(), 293);
}

} // namespace

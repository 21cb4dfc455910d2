#pragma once

#include "core/Preferences.h"
#include "platform/Timer.h"

#include <QPointer>

class QWidget;
struct Preferences;

// The Drawer's slide: up into full view while the pointer is over it, back down to the strip at
// the bottom edge when it leaves, 2 pixels every 3 milliseconds from the moment the slide began
// (a timer that fires late makes up the steps it missed). It
// moves any top-level window, and keeps its top between the two resting places (the clamps of
// Moved), for the timers' own steps at once and for every other move when moved() is called.
class DrawerSlide final {
public:
    static constexpr int kStep = 2;
    static constexpr int kPeriodMs = 3;
    static constexpr int kExtendedHeight = 115;
    static constexpr int kCollapsedHeight = 4;
    static constexpr int kWideWidth = 240;
    static constexpr int kNarrowWidth = 82;
    // The visible part of the content at rest.
    static constexpr int kStrip = 2;

    // The timers' actions become the two slide steps; the window stays the caller's. The
    // preferences say whether the collapsed Drawer is the narrow one.
    DrawerSlide(QWidget& window, Timer& up, Timer& down, const Preferences& preferences);
    ~DrawerSlide();
    DrawerSlide(const DrawerSlide&) = delete;
    DrawerSlide& operator=(const DrawerSlide&) = delete;

    // The window's top when collapsed and when extended, for the main screen's height.
    static int restTop();
    static int extendedTop();

    // The pointer came onto the window: it grows, a narrow Drawer widens, and it slides up.
    void pointerEntered();
    // The pointer left the window: it slides down.
    void pointerLeft();

    // Applies the clamps of Moved after a move that is not the slide's own (a drag by the
    // title bar, the window manager placing the window). Returns whether it moved the window.
    bool moved();

    // Asks for the window's place again, clamped, even where the window already reports it: Qt
    // takes a request for the place before the window manager has answered it.
    void placeAgain();

    // Whether the window stands where the clamps of Moved would not leave it (never while a
    // slide runs: its steps are clamped as they are made).
    bool misplaced() const;

    // Whether a slide is running.
    bool sliding() const;

    // Gives a window a new content rectangle that the user cannot resize.
    static void setFrame(QWidget& window, int left, int top, int width, int height);

private:
    void upStep();
    void downStep();
    // A slide starts from the window's top now.
    void beginSlide();
    // How far the slide should have gone by now.
    int distanceDue() const;
    // Moves the window's top, clamped at once: the platform reports the window's own moves
    // late, or not at all.
    void setTop(int top);
    int clamped(int top) const;
    // Whether the narrow width applies to the collapsed Drawer.
    bool minimised() const { return m_preferences.drawerOpensNarrow; }

    QWidget& m_window;
    Timer& m_up;
    Timer& m_down;
    QPointer<Timer> m_timers[2];
    const Preferences& m_preferences;
    // The top the slide last asked for: the window's own geometry may still report an older
    // step while the window manager catches up.
    int m_top = 0;
    int m_slideFrom = 0;
    qint64 m_slideStartMs = 0;
};

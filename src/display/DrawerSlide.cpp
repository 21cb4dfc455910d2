#include "DrawerSlide.h"

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Timer.h"

#include <QRegion>
#include <QWidget>
#include <algorithm>

DrawerSlide::DrawerSlide(QWidget& window, Timer& up, Timer& down, const Preferences& preferences)
    : m_window(window), m_up(up), m_down(down), m_timers{&up, &down}, m_preferences(preferences) {
    m_top = window.geometry().y();
    m_up.setAction([this] { upStep(); });
    m_down.setAction([this] { downStep(); });
}

DrawerSlide::~DrawerSlide() {
    // The timers are the window's, which may go first.
    for (const QPointer<Timer>& t : m_timers) {
        if (t) {
            t->setMode(Timer::ModeOff);
            t->setAction([] {});
        }
    }
}

int DrawerSlide::restTop() {
    return desktop().screenSize().height() - kStrip;
}

int DrawerSlide::extendedTop() {
    return desktop().screenSize().height() - kExtendedHeight;
}

void DrawerSlide::setFrame(QWidget& window, int left, int top, int width, int height) {
    // A fixed size: the window manager offers no resizing of a window that slides.
    window.setFixedSize(width, height);
    window.setGeometry(left, top, width, height);
}

bool DrawerSlide::sliding() const {
    return m_up.mode() != Timer::ModeOff || m_down.mode() != Timer::ModeOff;
}

void DrawerSlide::pointerEntered() {
    const QRect r = m_window.geometry();
    if (!sliding())
        m_top = r.y();
    if (r.height() != kExtendedHeight) {
        setFrame(m_window, r.x(), m_top, r.width(), kExtendedHeight);
        // Drag sources that cache our input shape (GTK's) only look again after a shape
        // change; without one, a drag that came onto the strip is lost once the window grows.
        m_window.setMask(QRegion(m_window.rect()));
        m_window.clearMask();
    }
    if (m_top == extendedTop())
        return;
    if (m_window.width() == kNarrowWidth)
        setFrame(m_window, r.x(), m_top, kWideWidth, kExtendedHeight);
    m_down.setMode(Timer::ModeOff);
    beginSlide();
    m_up.setMode(Timer::ModeSingle);
}

void DrawerSlide::pointerLeft() {
    if (!sliding())
        m_top = m_window.geometry().y();
    if (m_top == restTop())
        return;
    m_up.setMode(Timer::ModeOff);
    beginSlide();
    m_down.setMode(Timer::ModeSingle);
}

void DrawerSlide::beginSlide() {
    m_slideStartMs = Clock::current().now().toMSecsSinceEpoch();
    m_slideFrom = m_top;
}

int DrawerSlide::distanceDue() const {
    // A step for each period since the slide began, so that a timer that fires late makes the
    // steps it missed at once and the slide still ends on time; one step at least per firing.
    const qint64 elapsed = Clock::current().now().toMSecsSinceEpoch() - m_slideStartMs;
    const qint64 steps = std::max<qint64>(1, elapsed / kPeriodMs);
    return int(std::min<qint64>(steps * kStep, kExtendedHeight * 2));
}

void DrawerSlide::upStep() {
    if (m_top == extendedTop()) {
        m_up.setMode(Timer::ModeOff);
        return;
    }
    setTop(std::max(extendedTop(), std::min(m_top - kStep, m_slideFrom - distanceDue())));
    if (m_up.mode() != Timer::ModeMultiple)
        m_up.setMode(Timer::ModeMultiple);
}

void DrawerSlide::downStep() {
    if (m_top != restTop()) {
        setTop(std::min(restTop(), std::max(m_top + kStep, m_slideFrom + distanceDue())));
        if (m_down.mode() != Timer::ModeMultiple)
            m_down.setMode(Timer::ModeMultiple);
        return;
    }
    const int width = minimised() ? kNarrowWidth : m_window.width();
    m_down.setMode(Timer::ModeOff);
    setFrame(m_window, m_window.geometry().x(), m_top, width, kCollapsedHeight);
}

int DrawerSlide::clamped(int top) const {
    if (m_window.height() == kCollapsedHeight && top != restTop())
        top = restTop();
    if (top < extendedTop())
        top = extendedTop();
    if (top > restTop())
        top = restTop();
    return top;
}

void DrawerSlide::setTop(int top) {
    m_top = clamped(top);
    const QRect r = m_window.geometry();
    m_window.setGeometry(r.x(), m_top, r.width(), r.height());
}

void DrawerSlide::placeAgain() {
    if (sliding())
        return;
    const QRect r = m_window.geometry();
    m_top = clamped(r.y());
    // A request for no change would not be sent.
    m_window.setGeometry(r.x(), m_top - 1, r.width(), r.height());
    m_window.setGeometry(r.x(), m_top, r.width(), r.height());
}

bool DrawerSlide::misplaced() const {
    // While sliding, the window may still report an earlier step.
    if (sliding())
        return false;
    const int top = m_window.geometry().y();
    return clamped(top) != top;
}

bool DrawerSlide::moved() {
    if (sliding())
        return false;
    const bool correct = misplaced();
    setTop(m_window.geometry().y());
    return correct;
}

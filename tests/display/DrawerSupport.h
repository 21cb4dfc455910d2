#pragma once

#include "VelloraTest.h"

#include "display/DrawerSlide.h"
#include "display/DrawerWindow.h"
#include "display/FullDisplay.h"
#include "platform/Timer.h"

#include <QApplication>

#include <QCursor>
#include <QEnterEvent>
#include <QMoveEvent>

// Windows closed so far are deleted, as the event loop would have done by now.
inline void closedWindowsGo() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Drawer shown as View > Drawer shows it, with the pointer moved onto it and away by the
// events the window gets.
class DrawerTest : public VelloraTest {
protected:
    void SetUp() override {
        VelloraTest::SetUp();
        settle(); // the start-up second passes
        closedWindowsGo();
    }
    int sh() { return sim().screenSize().height(); }
    int sw() { return sim().screenSize().width(); }
    DrawerWindow& drawer() { return DrawerWindow::instance(); }
    DrawerWindow& viewDrawer() {
        displays().viewDrawer();
        return drawer();
    }
    void enter() {
        QEnterEvent e(QPointF(10, 1), QPointF(10, 1), QPointF(drawer().Left() + 10, sh() - 1));
        QApplication::sendEvent(&drawer(), &e);
    }
    // The window reports a leave; the pointer is then at pointer.
    void leave(QPoint pointer = QPoint(0, 0)) {
        QCursor::setPos(pointer);
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&drawer(), &e);
    }
    // The user drags the window by its title bar to this content position; the platform reports
    // the move.
    void dragTo(QPoint position) {
        drawer().setGeometry(QRect(position, drawer().size()));
        QCoreApplication::processEvents();
    }
    // Runs the clock one timer period at a time until both slide timers are off; returns the
    // tops the window took on the way, one per step that moved it.
    QList<int> slide() {
        QList<int> tops;
        for (int i = 0;
             i < 200 && (DrawerWindow::instance().slideUpTimer->mode() != Timer::ModeOff ||
                         DrawerWindow::instance().slideDownTimer->mode() != Timer::ModeOff);
             ++i) {
            const int before = drawer().Top();
            clock.advance(3);
            if (drawer().Top() != before)
                tops << drawer().Top();
        }
        return tops;
    }
};

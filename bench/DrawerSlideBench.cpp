// One slide of the Drawer on the real timers: 57 steps of 2 pixels, each 3 ms after the last, so
// its wall time has a floor of 171 ms; what lies above it is the timers' lateness and the moves.

#include "display/DrawerSlide.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Timer.h"
#include "platform/sim/SimDesktop.h"

#include <QCoreApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

void runUntilOff(const Timer& timer) {
    while (timer.mode() != Timer::ModeOff)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_DrawerSlide(benchmark::State& state) {
    const bool up = state.range(0) == 1;
    Clock& previous = Clock::current();
    Clock::install(nullptr); // the wall clock and real timers
    if (!desktopInstalled())
        installDesktop(std::make_unique<SimDesktop>());
    QWidget window;
    Timer upTimer(QStringLiteral("DrawerWindowUpTimer"), 3);
    Timer downTimer(QStringLiteral("DrawerWindowDownTimer"), 3);
    DrawerSlide::setFrame(window, 300, DrawerSlide::restTop(), DrawerSlide::kWideWidth,
                          DrawerSlide::kCollapsedHeight);
    window.show();
    const Preferences preferences;
    DrawerSlide slide(window, upTimer, downTimer, preferences);
    int steps = 0;
    for (auto _ : state) {
        if (!up) {
            state.PauseTiming();
            slide.pointerEntered();
            runUntilOff(upTimer);
            state.ResumeTiming();
        }
        const int from = window.geometry().y();
        if (up) {
            slide.pointerEntered();
            runUntilOff(upTimer);
        } else {
            slide.pointerLeft();
            runUntilOff(downTimer);
        }
        steps = (std::abs(window.geometry().y() - from) + 1) / DrawerSlide::kStep;
        if (up) {
            state.PauseTiming();
            slide.pointerLeft();
            runUntilOff(downTimer);
            state.ResumeTiming();
        }
    }
    state.counters["steps"] = steps;
    Clock::install(&previous);
}

} // namespace

BENCHMARK(BM_DrawerSlide)
    ->ArgName("up")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

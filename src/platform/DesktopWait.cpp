#include "DesktopWait.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// Often enough that a wait ends close to its condition, rarely enough not to flood the X server.
constexpr int kPollMs = 10;
int g_waits = 0; // nested waits under way
} // namespace

bool waitingForTheDesktop() {
    return g_waits > 0;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    if (done())
        return true;
    QEventLoop loop;
    bool held = false;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            held = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(ms);
    ++g_waits;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --g_waits;
    return held;
}

/*
 * Provides the two clocks. SystemClock runs each call on a single-shot precise QTimer kept by
 * handle so cancel can stop it. ManualClock keeps calls in a list with virtual due times, which
 * advance and runUntilIdle run in order of due time, then handle.
 */
#include "Clock.h"

#include <QTimer>
#include <algorithm>
#include <map>

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    quint64 schedule(int delayMs, std::function<void()> fn) override {
        const quint64 id = m_nextId++;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // The handle is erased and the timer released before fn runs, so fn may schedule again,
        // and a later cancel of this handle finds nothing.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
            m_timers.erase(id);
            timer->deleteLater();
            fn();
        });
        m_timers[id] = timer;
        // Negative delays run at the next turn of the event loop.
        timer->start(std::max(0, delayMs));
        return id;
    }

    void cancel(quint64 handle) override {
        auto it = m_timers.find(handle);
        if (it == m_timers.end())
            return;
        it->second->stop();
        it->second->deleteLater();
        m_timers.erase(it);
    }

private:
    quint64 m_nextId = 1;
    std::map<quint64, QTimer*> m_timers;
};

Clock* g_installed = nullptr;

} // namespace

Clock& Clock::current() {
    // Never destroyed: its timers may still wait when the program ends, and Qt's objects must
    // not be torn down after the application object has gone.
    static SystemClock* const system = new SystemClock;
    return g_installed ? *g_installed : *system;
}

void Clock::install(Clock* clock) {
    g_installed = clock;
}

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start)) {}

ManualClock::~ManualClock() {
    // Uninstalls itself so current() does not return a destroyed clock.
    if (g_installed == this)
        g_installed = nullptr;
}

QDateTime ManualClock::now() const {
    return m_start.addMSecs(m_elapsed);
}

quint64 ManualClock::schedule(int delayMs, std::function<void()> fn) {
    const quint64 id = m_nextId++;
    // Due times are virtual milliseconds since start; at 500 elapsed, schedule(200) is due at 700.
    m_entries.push_back({m_elapsed + std::max(0, delayMs), id, std::move(fn)});
    return id;
}

void ManualClock::cancel(quint64 handle) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [handle](const Entry& e) { return e.id == handle; }),
                    m_entries.end());
}

bool ManualClock::runNextDue(qint64 limit) {
    auto it =
        std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            // Equal due times run in scheduling order, since ids only grow.
            return a.due != b.due ? a.due < b.due : a.id < b.id;
        });
    if (it == m_entries.end() || it->due > limit)
        return false;
    Entry entry = std::move(*it);
    m_entries.erase(it);
    // Time moves to the due time before fn runs, so now() inside fn reads that time.
    m_elapsed = std::max(m_elapsed, entry.due);
    entry.fn();
    return true;
}

void ManualClock::advance(qint64 ms) {
    const qint64 target = m_elapsed + ms;
    while (runNextDue(target)) {
    }
    // Ends at the target even when the last call fell earlier: advance(1000) with one call due at
    // 300 runs it at 300 and leaves 1000 elapsed.
    m_elapsed = target;
}

qint64 ManualClock::runUntilIdle(qint64 maxMs) {
    const qint64 start = m_elapsed;
    while (runNextDue(start + maxMs)) {
    }
    return m_elapsed - start;
}

int ManualClock::pending() const {
    return int(m_entries.size());
}

#include "DBusSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

namespace DBusSignals {

void take(const QList<QObject*>& receivers) {
    for (QObject* receiver : receivers)
        QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
}

bool waitUntil(const QList<QObject*>& receivers, const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        take(receivers);
        if (done())
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Qt's D-Bus thread queues the signals; nothing here can wake on them.
        QThread::msleep(5);
    }
}

} // namespace DBusSignals

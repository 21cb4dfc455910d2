#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that end a program when its session ends or its user stops it (SIGTERM, SIGHUP,
// SIGINT), delivered as a Qt signal on the event loop rather than in a signal handler, where
// nothing but writing a byte is safe. A second one that arrives before the first has been
// handled ends the program at once, as if none were caught, so that a program that does not
// get to handle it can still be stopped.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    // Catches the signals while it lives (one at a time), but for one the program was started to
    // ignore (nohup); the previous handlers come back after.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    // One of the signals arrived; signalNumber says which.
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

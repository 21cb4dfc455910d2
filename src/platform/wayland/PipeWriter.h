#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

class QSocketNotifier;
class QTimer;

// Writes bytes to a pipe that another program reads, a piece whenever it can take one, from
// Qt's event loop: a slow or stopped reader never holds the program.
class PipeWriter final : public QObject {
    Q_OBJECT
public:
    // Takes fd over (made non-blocking), writes what the pipe takes now and the rest from the
    // event loop, and closes it; gives up and closes it when the reader takes nothing for
    // idleMs. Returns the writer, whose finished() (told from the event loop) the caller may
    // still connect; it deletes itself when done, and parent ending first ends the transfer.
    static PipeWriter* start(int fd, const QByteArray& bytes, QObject* parent, int idleMs = 30000);
    ~PipeWriter() override;

Q_SIGNALS:
    // Every byte was written (true) or the reader went away or stalled (false).
    void finished(bool complete);

private:
    PipeWriter(int fd, const QByteArray& bytes, QObject* parent, int idleMs);
    void writeSome();
    void finish(bool complete);

    int m_fd;
    QByteArray m_bytes;
    qsizetype m_written = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer* m_idle;
};

#include "PipeWriter.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A reader that closes its end early must cost an EPIPE, not the process: Qt's own sockets
// ignore SIGPIPE the same way, and a program that set a handler of its own keeps it.
void ignoreBrokenPipes() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);
}

} // namespace

PipeWriter* PipeWriter::start(int fd, const QByteArray& bytes, QObject* parent, int idleMs) {
    ignoreBrokenPipes();
    auto* writer = new PipeWriter(fd, bytes, parent, idleMs);
    // What the pipe takes goes at once: a reader may wait for it while this thread does not
    // return to its event loop yet.
    writer->writeSome();
    return writer;
}

PipeWriter::PipeWriter(int fd, const QByteArray& bytes, QObject* parent, int idleMs)
    : QObject(parent), m_fd(fd), m_bytes(bytes), m_idle(new QTimer(this)) {
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PipeWriter::writeSome);
    m_idle->setSingleShot(true);
    m_idle->setInterval(idleMs);
    connect(m_idle, &QTimer::timeout, this, [this] { finish(false); });
}

PipeWriter::~PipeWriter() {
    m_notifier.reset();
    if (m_fd >= 0)
        close(m_fd);
}

void PipeWriter::writeSome() {
    while (m_written < m_bytes.size()) {
        const ssize_t put =
            write(m_fd, m_bytes.constData() + m_written, size_t(m_bytes.size() - m_written));
        if (put > 0) {
            m_written += put;
            m_idle->start();
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EAGAIN) {
            m_notifier->setEnabled(true);
            if (!m_idle->isActive())
                m_idle->start();
            return;
        }
        finish(false);
        return;
    }
    finish(true);
}

void PipeWriter::finish(bool complete) {
    m_notifier.reset();
    m_idle->stop();
    close(m_fd);
    m_fd = -1;
    // Told from the event loop, so a caller of start() that connects afterwards still hears it.
    QMetaObject::invokeMethod(
        this,
        [this, complete] {
            Q_EMIT finished(complete);
            deleteLater();
        },
        Qt::QueuedConnection);
}

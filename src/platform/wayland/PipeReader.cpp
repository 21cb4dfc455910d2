#include "PipeReader.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace PipeReader {

Outcome readAll(int fd, int silenceMs, int leftMs, QByteArray& bytes) {
    QElapsedTimer start, progress;
    start.start();
    progress.start();
    char chunk[65536];
    for (;;) {
        const qint64 wait =
            std::min<qint64>(silenceMs - progress.elapsed(), leftMs - start.elapsed());
        if (wait <= 0)
            return start.elapsed() >= leftMs ? Outcome::OutOfTime : Outcome::Silent;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(wait));
        if (ready < 0 && errno != EINTR)
            return Outcome::Failed;
        if (ready <= 0)
            continue;
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return Outcome::Complete;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return Outcome::Failed;
        }
        bytes.append(chunk, qsizetype(got));
        progress.restart();
    }
}

} // namespace PipeReader

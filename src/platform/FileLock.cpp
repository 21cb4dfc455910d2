#include "FileLock.h"

#include "Files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether fd is still the file at path: a holder removes the lock file as it lets go, so a
// waiter that opened it before may hold the lock of a file nobody else will see.
bool stillThere(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(const QString& relativePath, int timeoutMs) {
    const QString target = Files::resolve(relativePath);
    if (target.isEmpty()) {
        m_failure = QStringLiteral("its name is not allowed");
        return;
    }
    m_path = target + QStringLiteral(".lock");
    const QByteArray path = QFile::encodeName(m_path);
    QElapsedTimer waited;
    waited.start();
    int pauseMs = 1;
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            m_failure = errno == EACCES || errno == EPERM || errno == EROFS
                            ? QStringLiteral("Vellora has no permission to change it")
                            : QStringLiteral("its lock file \"%1\" cannot be made")
                                  .arg(QFile::decodeName(path).section(QLatin1Char('/'), -1));
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillThere(fd, path)) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        ::close(fd);
        if (waited.elapsed() >= timeoutMs) {
            m_failure = QStringLiteral("another copy of Vellora kept it busy for more than %1 "
                                       "seconds")
                            .arg(timeoutMs / 1000);
            return;
        }
        // Short at first: another copy's append is usually over in milliseconds.
        QThread::msleep(unsigned(pauseMs));
        pauseMs = std::min(pauseMs * 2, 50);
    }
}

FileLock::~FileLock() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that no one takes the lock of a file that is going.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

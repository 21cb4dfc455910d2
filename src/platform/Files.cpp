/*
 * Resolves ":"-separated paths under the application folder, tells what is at a path, reads only
 * ordinary files opened without waiting, and writes through QSaveFile, which replaces the file
 * only on commit. The failures of openOrdinary, the readers, writeAll, replaceTail and remove go
 * through fail() into one shared text that lastFailure() returns, worded by causeOf from errno.
 * g_folder and g_writesFail are set by tests before the calls they affect.
 */
#include "Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Empty means relative paths resolve against the executable's folder.
QString g_folder;
// When set, writeAll and replaceTail fail at once as a full disk would, before touching anything.
bool g_writesFail = false;
// Cleared at the start of openOrdinary, writeAll, replaceTail and remove; fail() sets it.
QString g_failure;

constexpr qint64 kMegabyte = 1024 * 1024;

// Errors it has no words for return fallback; callers pass an empty fallback only for errors that
// do have words here.
QString causeOf(int error, const QString& fallback) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EISDIR:
        return QStringLiteral("a folder is in its place");
    case EACCES:
    case EPERM:
        return QStringLiteral("Vellora has no permission to change it");
    case EROFS:
        return QStringLiteral("the disk it is on cannot be written to");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder that holds it is missing");
    default:
        return fallback;
    }
}

// Returns false so that a caller can end with "return fail(...)".
bool fail(const QString& why) {
    g_failure = why;
    return false;
}

const QString kNotOrdinary = QStringLiteral(
    "it is not an ordinary file (a folder, a device, a pipe, or a link to one or to nothing), "
    "so Vellora leaves it as it is");

// What is at path: an ordinary file (or a link to one), nothing, or anything else.
Files::Kind kindAt(const QString& path) {
    // resolve gives an empty path for a refused name, which counts as missing.
    if (path.isEmpty())
        return Files::Kind::Missing;
    // lstat looks at a link itself and stat at what it points to: a link whose target is gone
    // passes the first and fails the second.
    struct stat link {};
    if (::lstat(QFile::encodeName(path).constData(), &link) != 0)
        return Files::Kind::Missing;
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return Files::Kind::Other; // a link to nothing
    return S_ISREG(target.st_mode) ? Files::Kind::Regular : Files::Kind::Other;
}

// Reads or refuses path; it never waits on a pipe.
std::optional<QByteArray> read(const QString& relativePath, qint64 maxBytes, bool whole) {
    // Records the limit in whole megabytes, so 1.5 MB reads as 1.
    auto tooLarge = [maxBytes] {
        fail(QStringLiteral("it is larger than the limit of %1 MB").arg(maxBytes / kMegabyte));
        return std::nullopt;
    };
    QFile file;
    if (!Files::openOrdinary(relativePath, file))
        return std::nullopt;
    // A file already too large is refused before anything is read.
    if (whole && file.size() > maxBytes)
        return tooLarge();
    // The buffer is sized by the file, not by the limit: a read of a few bytes would otherwise
    // take hundreds of megabytes for a moment (and under the sanitizers fill them). One byte
    // more tells a file that grew since, which is read on to the limit.
    const qint64 limit = whole ? maxBytes + 1 : maxBytes;
    const qint64 size = file.size();
    // With whole, maxBytes 10 and size 4, limit is 11 and 5 bytes are asked for; if the file grew
    // to 20 since, 5 come back, 6 more are read to reach 11, and 11 > 10 refuses it.
    QByteArray bytes = file.read(std::min(limit, size + 1));
    if (file.error() == QFileDevice::NoError && bytes.size() > size && bytes.size() < limit)
        bytes += file.read(limit - bytes.size());
    if (file.error() != QFileDevice::NoError) {
        // errno picks the words when it names a known cause, the fallback otherwise.
        fail(causeOf(errno, QStringLiteral("it could not be read")));
        return std::nullopt;
    }
    // Catches the file that grew past maxBytes after its size was checked.
    if (whole && bytes.size() > maxBytes)
        return tooLarge();
    return bytes;
}
} // namespace

namespace Files {

QString applicationFolder() {
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::applicationDirPath();
}

void setApplicationFolder(const QString& folder) {
    g_folder = folder;
}

// With folder "/app", ":A::B" gives "/app/A/B" (empty parts are skipped); "A:B" does not start
// with ":" and is returned as it is; any "..", "." or "/" part gives an empty path, which callers
// treat as a refused or missing name.
QString resolve(const QString& relativePath) {
    if (!relativePath.startsWith(QLatin1Char(':')))
        return relativePath;
    QString path = applicationFolder();
    const QStringList parts = relativePath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // A component never climbs out of the application's folder.
        if (part == QLatin1String("..") || part == QLatin1String(".") ||
            part.contains(QLatin1Char('/')))
            return QString();
        path += QLatin1Char('/') + part;
    }
    return path;
}

Kind kind(const QString& relativePath) {
    return kindAt(resolve(relativePath));
}

// Looks before opening, so that a folder or pipe is reported by kind rather than by an open error.
bool openOrdinary(const QString& relativePath, QFile& file) {
    g_failure.clear();
    const QString path = resolve(relativePath);
    const Kind found = kindAt(path);
    if (found == Kind::Missing)
        return fail(QStringLiteral("it is missing"));
    if (found != Kind::Regular)
        return fail(kNotOrdinary);
    // Without waiting, and checked again once open: the file may have been swapped for a pipe
    // since it was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    // fstat on the open descriptor sees what was actually opened, whatever replaced the name after
    // kindAt.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        // Saved before close, which may change errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        // An fd that opened but is not regular means the file was swapped; a failed open is worded
        // by its errno.
        return fail(fd >= 0 ? kNotOrdinary
                            : causeOf(error, QStringLiteral("it could not be opened")));
    }
    // With AutoCloseHandle the QFile owns fd from here; only a failed open leaves it to be closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("it could not be opened"));
    }
    return true;
}

// Two missing files compare equal, as both are default Identities.
bool Identity::operator==(const Identity& other) const {
    return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
           device == other.device && inode == other.inode;
}

// stat follows a link, so the identity is its target's; modifiedNs of 2 s and 5 ns is 2000000005.
Identity identity(const QString& relativePath) {
    const QString path = resolve(relativePath);
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Identity{};
    return Identity{true, qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_dev),
                    quint64(st.st_ino)};
}

QString lastFailure() {
    return g_failure;
}

bool exists(const QString& relativePath) {
    const QString path = resolve(relativePath);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool folderExists(const QString& relativePath) {
    const QString path = resolve(relativePath);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Refuses a file above maxBytes, where readStart returns its first maxBytes bytes.
std::optional<QByteArray> readAll(const QString& relativePath, qint64 maxBytes) {
    return read(relativePath, maxBytes, true);
}

std::optional<QByteArray> readStart(const QString& relativePath, qint64 maxBytes) {
    return read(relativePath, maxBytes, false);
}

std::optional<QByteArray> readEnd(const QString& relativePath, qint64 maxBytes) {
    QFile file;
    if (!openOrdinary(relativePath, file))
        return std::nullopt;
    // Size 100 and maxBytes 30 start at 70 and read 30 bytes; size 10 starts at 0 and reads all.
    const qint64 start = std::max<qint64>(0, file.size() - maxBytes);
    if (!file.seek(start))
        return fail(QStringLiteral("it could not be read")), std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("it could not be read")), std::nullopt;
    return bytes;
}

// Also -1 for a refused name or for anything but a file.
qint64 size(const QString& relativePath) {
    const QString path = resolve(relativePath);
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() ? info.size() : -1;
}

// Checks run in this order: refused name, test failure, folder in place, other kinds, missing
// parent folder; a missing file itself is created.
bool writeAll(const QString& relativePath, const QByteArray& bytes) {
    g_failure.clear();
    const QString path = resolve(relativePath);
    if (path.isEmpty())
        return fail(QStringLiteral("its name is not allowed"));
    if (g_writesFail)
        return fail(causeOf(ENOSPC, QString()));
    const QFileInfo info(path);
    // Tested before kindAt so that a folder gets its own words rather than kNotOrdinary's.
    if (info.isDir())
        return fail(causeOf(EISDIR, QString()));
    // QSaveFile follows a link and renames its new file over the target, whatever it is.
    if (kindAt(path) == Kind::Other)
        return fail(kNotOrdinary);
    if (!info.dir().exists())
        return fail(causeOf(ENOENT, QString()));
    // QSaveFile writes a new file beside the target and commit() renames it over; cancelWriting()
    // drops it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(causeOf(errno, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Kept before cancelWriting(), which may change errno.
        const int error = errno;
        file.cancelWriting();
        return fail(causeOf(error, file.errorString()));
    }
    if (!file.commit())
        return fail(causeOf(errno, file.errorString()));
    return true;
}

// Needs the old file to be an ordinary one; a keep beyond its present size means it shrank since
// the caller measured it.
bool replaceTail(const QString& relativePath, qint64 keep, const QByteArray& tail) {
    g_failure.clear();
    if (g_writesFail)
        return fail(causeOf(ENOSPC, QString()));
    QFile old;
    if (!openOrdinary(relativePath, old))
        return false;
    if (keep < 0 || keep > old.size())
        return fail(QStringLiteral("it changed while it was being written"));
    // old stays open as the source of the kept bytes while the new file is written.
    QSaveFile file(resolve(relativePath));
    if (!file.open(QIODevice::WriteOnly))
        return fail(causeOf(errno, file.errorString()));
    const auto cancel = [&file](int error) {
        file.cancelWriting();
        return fail(causeOf(error, file.errorString()));
    };
    // In the kernel, without a copy in memory; a file system that cannot gets it by blocks.
    loff_t in = 0;
    // Explicit offsets: copy_file_range and pwrite advance these, never the file positions.
    loff_t out = 0;
    // A copy shorter than asked just loops on from the advanced offsets.
    while (in < keep) {
        const ssize_t copied =
            ::copy_file_range(old.handle(), &in, file.handle(), &out, size_t(keep - in), 0);
        if (copied > 0)
            continue;
        // The source ended before keep: it shrank while being copied.
        if (copied == 0)
            return fail(QStringLiteral("it changed while it was being written"));
        // These errors mean this file system cannot copy in the kernel; the loop below goes on by
        // blocks from the offsets already reached, so nothing copied is copied twice.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return cancel(errno);
        QByteArray block(qint64(4) * kMegabyte, Qt::Uninitialized);
        while (in < keep) {
            const ssize_t got = ::pread(old.handle(), block.data(),
                                        size_t(std::min<qint64>(block.size(), keep - in)), in);
            // A read of 0 is an early end of file, reported as EIO.
            if (got <= 0)
                return cancel(got < 0 ? errno : EIO);
            if (::pwrite(file.handle(), block.constData(), size_t(got), out) != got)
                return cancel(errno);
            in += got;
            out += got;
        }
    }
    // The seek is needed because the copies above never moved the file position; the tail goes
    // right after the kept bytes.
    if (!file.seek(keep) || file.write(tail) != tail.size() || !file.flush())
        return cancel(errno);
    if (!file.commit())
        return fail(causeOf(errno, file.errorString()));
    return true;
}

bool remove(const QString& relativePath) {
    g_failure.clear();
    const QString path = resolve(relativePath);
    const Kind found = kindAt(path);
    if (found != Kind::Regular)
        return fail(found == Kind::Missing ? QStringLiteral("it is missing") : kNotOrdinary);
    QFile file(path);
    // fail() returns false, so the expression is false with the cause recorded.
    return file.remove() || fail(causeOf(errno, file.errorString()));
}

void setWritesFail(bool fail) {
    g_writesFail = fail;
}

bool writesFail() {
    return g_writesFail;
}

QString cause(int error, const QString& fallback) {
    return causeOf(error, fallback);
}

} // namespace Files

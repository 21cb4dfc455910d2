#include "OutputFile.h"

#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Keeps the error number of the first write that failed: by the time the file is finished,
// later calls have left their own in errno.
template <class File> class KeepsWriteError final : public File {
public:
    using File::File;
    int writeError = 0;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 written = File::writeData(data, length);
        if (written < 0 && writeError == 0)
            writeError = errno != 0 ? errno : EIO;
        return written;
    }
};

using NewFile = KeepsWriteError<QSaveFile>;
using StreamFile = KeepsWriteError<QFile>;

int writeErrorOf(QFileDevice& file, bool replaces) {
    return replaces ? static_cast<NewFile&>(file).writeError
                    : static_cast<StreamFile&>(file).writeError;
}

} // namespace

OutputFile::OutputFile(const QString& path) : m_path(path) {}

OutputFile::~OutputFile() = default;

bool OutputFile::open() {
    const QFileInfo info(m_path);
    struct stat target {};
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        return fail(EISDIR, QString());
    // A device or a pipe is written into; a new file renamed over it would take its place.
    m_replaces = !exists || S_ISREG(target.st_mode);
    if (!m_replaces && !S_ISCHR(target.st_mode) && !S_ISFIFO(target.st_mode))
        return fail(0, QStringLiteral("it is not a file, a terminal or a pipe"));
    if (m_replaces && !info.dir().exists())
        return fail(ENOENT, QString());
    if (m_replaces) {
        auto file = std::make_unique<NewFile>(m_path);
        // Never straight into the old file: a failure would leave it half written.
        file->setDirectWriteFallback(false);
        m_file = std::move(file);
    } else {
        m_file = std::make_unique<StreamFile>(m_path);
    }
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(errno, m_file->errorString());
    return true;
}

QIODevice& OutputFile::device() {
    return *m_file;
}

bool OutputFile::commit() {
    auto giveUp = [this](int error) {
        const QString why = m_file->errorString();
        if (m_replaces)
            static_cast<NewFile&>(*m_file).cancelWriting();
        m_file.reset();
        return fail(error, why);
    };
    if (Files::writesFail())
        return giveUp(ENOSPC);
    const bool flushed = m_file->flush();
    const int flushError = errno;
    if (const int error = writeErrorOf(*m_file, m_replaces); error != 0)
        return giveUp(error);
    if (!flushed)
        return giveUp(flushError);
    if (m_replaces) {
        if (!static_cast<NewFile&>(*m_file).commit())
            return fail(errno, m_file->errorString());
    } else {
        m_file->close();
    }
    return true;
}

bool OutputFile::fail(int error, const QString& fallback) {
    m_error = error;
    m_failure = Files::cause(error, fallback.isEmpty() ? QStringLiteral("it could not be written")
                                                       : fallback);
    return false;
}

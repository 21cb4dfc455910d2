#pragma once

#include <QString>

// Serialises the writers of one file among processes: an advisory lock (flock) on a file
// "<name>.lock" beside it. The kernel lets go of the lock when its holder ends, however it ends,
// so a killed copy never blocks the others; the holder removes the lock file when it lets go.
class FileLock final {
public:
    // Takes the lock of the file at relativePath (":"-separated), waiting at most timeoutMs while
    // another process holds it. locked() then says whether it was taken and failure() why not.
    FileLock(const QString& relativePath, int timeoutMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return m_fd >= 0; }
    // Why the lock was not taken ("another copy of Vellora kept it busy"), in the words of the
    // save messages; empty when it was.
    QString failure() const { return m_failure; }

    // How long a writer waits for another one.
    static constexpr int kWaitMs = 15000;

private:
    int m_fd = -1;
    QString m_path;
    QString m_failure;
};

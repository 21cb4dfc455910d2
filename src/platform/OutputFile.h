#pragma once

#include <QString>
#include <memory>

class QFileDevice;
class QIODevice;

// A file that output is written to in pieces. Where an ordinary file is, or nothing, a new file
// takes its place only once it is written whole, so that a failure leaves the old one as it was;
// a device or a pipe (a terminal, standard output) is written into as it is.
class OutputFile final {
public:
    explicit OutputFile(const QString& path);
    // Gives up a file that was not committed: the old one stays.
    ~OutputFile();

    // Opens the file; false (error() and failure() say why) when it cannot be written.
    bool open();

    // Where the output goes once the file is open.
    QIODevice& device();

    // Finishes the file; false (error() and failure() say why, the old file stays) when any of
    // its writes failed.
    bool commit();

    // The system's error number of the failure (0 when it has none) and its cause in the words
    // of the messages ("the disk is full").
    int error() const { return m_error; }
    QString failure() const { return m_failure; }

private:
    bool fail(int error, const QString& fallback);

    QString m_path;
    std::unique_ptr<QFileDevice> m_file;
    bool m_replaces = false;
    int m_error = 0;
    QString m_failure;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Files addressed by paths relative to the application's folder, ":" between the components
// (":Vellora Resources:Vellora KS"). Writers replace a file atomically: a failed write leaves
// the previous file whole.
namespace Files {

// Returns the folder that holds the executable (or the folder a test set).
QString applicationFolder();

// Makes relative paths resolve against folder instead of the executable's (tests).
void setApplicationFolder(const QString& folder);

// Returns the absolute path of a ":"-separated relative path; an absolute path is returned as is.
QString resolve(const QString& relativePath);

// What is at a path: nothing, an ordinary file (or a link to one), or anything else (a folder,
// a pipe, a device, a link to one or to nothing), which is never read or replaced.
enum class Kind { Missing, Regular, Other };
Kind kind(const QString& relativePath);

// Opens an ordinary file (or a link to one) for reading without ever waiting on a pipe; returns
// false (lastFailure() says why) when it is missing, anything else, or cannot be opened.
bool openOrdinary(const QString& relativePath, QFile& file);

// What tells one version of a file from another: another program's save changes it.
struct Identity {
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const Identity& other) const;
    bool operator!=(const Identity& other) const { return !(*this == other); }
};
Identity identity(const QString& relativePath);

// Returns why the last read, write or removal failed ("the disk is full", "a folder is in its
// place"), or an empty text when it succeeded.
QString lastFailure();

// Returns whether the file exists (and is a file).
bool exists(const QString& relativePath);

// Returns whether the folder exists.
bool folderExists(const QString& relativePath);

// Returns the whole content, or nothing when the file is missing, not an ordinary file,
// unreadable or larger than maxBytes (lastFailure() says which). Never blocks on a pipe.
std::optional<QByteArray> readAll(const QString& relativePath, qint64 maxBytes);

// Returns at most the first maxBytes bytes, or nothing when the file is missing or unreadable.
std::optional<QByteArray> readStart(const QString& relativePath, qint64 maxBytes);

// Returns at most the last maxBytes bytes, or nothing when the file is missing or unreadable.
std::optional<QByteArray> readEnd(const QString& relativePath, qint64 maxBytes);

// Returns the file's size in bytes, or -1 when it is missing.
qint64 size(const QString& relativePath);

// Writes bytes as a new file that replaces any old ordinary file; returns false (old file kept,
// lastFailure() says why) on failure. Anything but an ordinary file is left as it is.
bool writeAll(const QString& relativePath, const QByteArray& bytes);

// Writes a new file of the first keep bytes of the ordinary file there followed by tail, which
// replaces it as writeAll does. The kept bytes are copied without passing through memory, so
// that growing a large file costs what is added. False (old file kept) on failure.
bool replaceTail(const QString& relativePath, qint64 keep, const QByteArray& tail);

// Removes the file; returns false when it could not be removed.
bool remove(const QString& relativePath);

// Makes every following write fail, as a full disk would (tests).
void setWritesFail(bool fail);

// Returns whether writes are made to fail (tests): every writer honours it.
bool writesFail();

// Returns the cause of a failed system call with error number error in the words of the
// messages ("the disk is full"), or fallback for an error they have no words for.
QString cause(int error, const QString& fallback);

} // namespace Files

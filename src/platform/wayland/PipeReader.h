#pragma once

#include <QByteArray>

// Reads a pipe to its end with poll, never waiting past its bounds: a Clipboard owner that
// stopped answering must not freeze the reader.
namespace PipeReader {

enum class Outcome {
    Complete,  // the writer closed the pipe; every byte is in
    Silent,    // nothing arrived for silenceMs
    OutOfTime, // the writer kept sending past leftMs
    Failed,    // the pipe could not be read
};

// Appends what arrives on fd to bytes until the writer closes it, nothing arrives for silenceMs,
// or leftMs pass in all. Does not close fd.
Outcome readAll(int fd, int silenceMs, int leftMs, QByteArray& bytes);

} // namespace PipeReader

#pragma once

#include "ClipboardFormats.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

// How long a read of another program's Clipboard waits: a format whose owner says nothing for
// silenceMs is given up, and the whole read ends after totalMs.
struct ClipboardReadLimits {
    int silenceMs = 2000;
    int totalMs = 10000;
};

enum class ClipboardReadStatus {
    Read,     // formats holds every format offered (but those in skipped)
    Empty,    // nobody owns the Clipboard
    TimedOut, // the owner was silent on a text format, or the read ran past totalMs
    Broken,   // the way to the compositor is gone
};

struct ClipboardReadResult {
    ClipboardReadStatus status = ClipboardReadStatus::Broken;
    ClipboardContents formats; // in the order the owner offered them
    QStringList skipped;       // non-text formats the owner was silent on
};

// The one bounded read of a Clipboard's formats, whichever way the bytes come (a data-control
// pipe, mutter's SelectionRead): the owner is a program that may hang, so it never holds the
// reader past its limits.
namespace ClipboardRead {

// What asking the owner for one format gave: a readable fd, which the reader closes, or the
// status the read ends with.
struct Opened {
    int fd = -1;
    ClipboardReadStatus failure = ClipboardReadStatus::Broken;
};

// Returns every format worth reading of those offered (ClipboardFormats::toRead), each asked
// through open and read to its end within limits, counted from since: a silent non-text format
// is skipped; a silent text format or the total bound ends the read as TimedOut, with no
// formats; a format that cannot be opened ends it with that status.
ClipboardReadResult readFormats(const QStringList& offered, const ClipboardReadLimits& limits,
                                const QElapsedTimer& since,
                                const std::function<Opened(const QString& mime)>& open);

// Returns a Clipboard this program holds as a read of it: its formats worth reading, as held.
ClipboardReadResult ownCopy(const ClipboardContents& held);

} // namespace ClipboardRead

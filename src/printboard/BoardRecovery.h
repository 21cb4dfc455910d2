#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The copy of the PrintBoard's unsaved changes, ":Vellora Resources:PrintBoard (unsaved
// changes)" beside the board, in the board's own format. The window writes it a few seconds
// after the user stops typing, and at once when the session ends, so that a run that ends
// without asking (the session's end, the X server gone) loses none of them; a save, or closing
// without saving, removes it. The next start offers it.
namespace BoardRecovery {

inline const QString kFile = QStringLiteral(":Vellora Resources:PrintBoard (unsaved changes)");

// How long after the last change the copy is written.
constexpr int kDelayMs = 3000;

// Writes html, the whole board with the changes, as the copy, replacing the last one atomically,
// with the version of the board file it was made from; false when it could not be written.
bool write(const QString& html);

// Removes the copy, if there is one.
void discard();

// At start: when a copy is there, asks the user whether to recover it. Recover opens the
// PrintBoard with it as unsaved changes; Discard removes it; closing the question keeps it for
// the next start. A copy that cannot be opened is set aside with a message.
void offerAtStart();

// The copy's bytes, for the window that opens it; the version of the board file it was made from
// becomes the one a save may replace without asking. Nothing when it cannot be read.
std::optional<QByteArray> take();

} // namespace BoardRecovery

#pragma once

#include <QString>

class ClipboardSnapshot;

// The keeper is a small program of Vellora's own that serves a Clipboard Vellora gives back to
// the user, so that it stays on the Clipboard when Vellora quits, is killed or crashes. One runs
// at a time: it ends when another program (another keeper too) takes the Clipboard.
namespace ClipboardKeeper {

// Returns the keeper program installed beside this executable, or an empty text when there is
// none (a test binary, or a broken install).
QString program();

// Starts program with backend ("x11", or "wayland" for data-control) as its argument, hands it
// snapshot and waits until it owns the Clipboard; returns false, with nothing changed, when it
// could not start, refused the formats or did not take the Clipboard within about two seconds.
bool handOver(const QString& program, const QString& backend, const ClipboardSnapshot& snapshot);

} // namespace ClipboardKeeper

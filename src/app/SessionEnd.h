#pragma once

class QObject;

// The end of the user's session (or a stop from a terminal): SIGTERM, SIGHUP and SIGINT end
// Vellora promptly and without asking, as a session's end expects, after the PrintBoard's
// unsaved changes have been copied for the next start.
namespace SessionEnd {

// Catches the signals for the rest of the run (the catcher belongs to owner).
void install(QObject* owner);

// What a caught signal does: keeps the board's changes and quits.
void end();

} // namespace SessionEnd

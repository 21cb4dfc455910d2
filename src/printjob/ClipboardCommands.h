#pragma once

class JobContext;
class MainPalette;

// "Print" and "Clear" under Clipboard Functions.
namespace ClipboardCommands {

// Prints what the Clipboard holds, leaving the Clipboard as it is; refused with a beep while a
// job is under way.
void printClipboard(const JobContext& jobs);

// Empties the Clipboard; refused with a beep while a job is under way.
void clearClipboard(const JobContext& jobs);

// At quit: gives back the user's Clipboard a job still borrows, and hands what Vellora itself
// holds on the Clipboard (a copy made in one of its windows) to the desktop, so that it
// outlives Vellora.
void handOverAtQuit();

// Connects the main window's two buttons.
void install(MainPalette& window, const JobContext& jobs);

} // namespace ClipboardCommands

#pragma once

class JobContext;
class MainPalette;

// "Save to PrintBoard": adds what the Clipboard holds to the closed PrintBoard's file.
namespace SaveToPrintBoard {

// Connects the main window's "Save to PrintBoard" button.
void install(MainPalette& window, JobContext& jobs);

// Adds what the Clipboard holds to the PrintBoard file; refused with a beep while a job is
// under way.
void run(JobContext& jobs);

} // namespace SaveToPrintBoard

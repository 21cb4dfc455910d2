#pragma once

class JobContext;
class Vellora1;

// "Save to PrintBoard": adds what the Clipboard holds to the closed PrintBoard's file.
namespace SaveToPrintBoard {

// Connects the main window's "Save to PrintBoard" button.
void install(Vellora1& window, JobContext& jobs);

// Adds what the Clipboard holds to the PrintBoard file; refused with a beep while a job is
// under way.
void run(JobContext& jobs);

} // namespace SaveToPrintBoard

#pragma once

class Vellora1;
struct JobFields;

// "Save to PrintBoard": adds what the Clipboard holds to the closed PrintBoard's file.
namespace SaveToPrintBoard {

void install(Vellora1& window);

void run(const JobFields& fields);

} // namespace SaveToPrintBoard

#pragma once

#include <QString>

// The program: brings up the platform, the application object with its menus and the main
// window, then runs the event loop; returns its exit code.
int runVellora(int argc, char** argv);

class Session;

// The start-up sequence after QApplication exists (tests run it on the simulated desktop);
// returns the run's shared state, which lives until the next start.
Session& startVellora();

#pragma once

class Vellora1;

// Connects every subsystem to the main window's controls and timers, and gives the window what
// it does beyond them when it opens, closes and quits.
void wireMainWindow(Vellora1& window);

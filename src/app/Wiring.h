#pragma once

class Session;
class MainPalette;

// Connects every subsystem to the main window's controls and timers, and gives the window what
// it does beyond them when it opens, closes and quits; each part gets the run's session.
void wireMainWindow(MainPalette& window, Session& session);

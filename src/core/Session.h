#pragma once

#include "Commands.h"
#include "DisplayState.h"
#include "Preferences.h"
#include "UserWindow.h"

// What the parts of one run share, typed: start-up makes one for the run and hands it to every
// part it installs, so that nothing reaches for state of its own accord.
class Session final {
public:
    Commands commands;
    UserWindow userWindow;
    Preferences preferences;
    DisplayState display;
};

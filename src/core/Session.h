#pragma once

#include "UserWindow.h"

// What the parts of one run share, typed: start-up makes one for the run and hands it to every
// part it installs, so that nothing reaches for state of its own accord.
class Session final {
public:
    UserWindow userWindow;
};

#pragma once

#include <functional>

// Waits for the desktop (the window manager, the user's hands, another application's Clipboard)
// while Qt goes on with everything but the user's input: done() is asked every few
// milliseconds until it holds or ms milliseconds have passed. Returns whether it held.
//
// Clicks and keys stay queued until the wait ends, so a job that waits here is not re-entered
// from a button of its own window.
bool waitUntil(const std::function<bool()>& done, int ms);

// Returns whether a waitUntil() is under way: what runs now (a timer, a socket) runs in the
// middle of the step that waits.
bool waitingForTheDesktop();

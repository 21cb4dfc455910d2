#pragma once

#include "platform/KeeperPayload.h"

#include <memory>
#include <vector>

// Owns the X Clipboard (the CLIPBOARD selection) and answers every program that asks for it with
// the formats it was given, byte for byte, until another program takes the Clipboard or the X
// server goes away. Large formats go in pieces (INCR), as ICCCM asks.
class X11SelectionOwner final {
public:
    explicit X11SelectionOwner(std::vector<KeeperPayload::Format> formats);
    ~X11SelectionOwner();
    X11SelectionOwner(const X11SelectionOwner&) = delete;
    X11SelectionOwner& operator=(const X11SelectionOwner&) = delete;

    // Opens the display of $DISPLAY and becomes the Clipboard's owner; false when either fails.
    bool take();

    // Answers requests until the Clipboard is taken by another program; returns the exit code.
    int serve();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

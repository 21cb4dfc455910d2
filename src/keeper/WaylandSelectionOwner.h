#pragma once

#include "platform/KeeperPayload.h"

#include <memory>
#include <vector>

// Owns the Wayland Clipboard (the seat's selection) through data-control (ext_data_control_v1
// where offered, else the wlroots protocol, which KWin 5 and the wlroots compositors offer to any
// program), and answers every program that pastes with the
// formats it was given, byte for byte, until another program takes the Clipboard or the
// compositor goes away.
class WaylandSelectionOwner final {
public:
    explicit WaylandSelectionOwner(std::vector<KeeperPayload::Format> formats);
    ~WaylandSelectionOwner();
    WaylandSelectionOwner(const WaylandSelectionOwner&) = delete;
    WaylandSelectionOwner& operator=(const WaylandSelectionOwner&) = delete;

    // Connects to $WAYLAND_DISPLAY and becomes the Clipboard's owner; false when the compositor
    // offers no data-control or no seat.
    bool take();

    // Answers requests until the Clipboard is taken by another program; returns the exit code.
    int serve();

    // What the protocol's callbacks work on.
    struct State;

private:
    std::unique_ptr<State> m_state;
};

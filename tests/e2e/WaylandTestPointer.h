#pragma once

#include <QPoint>
#include <memory>

class WaylandSession;

// A pointer of the test's own on the compositor: wlroots' virtual pointer on sway, fake input on
// KWin (which lends it only to a trusted program). Moves in screen pixels of the 1280x800 output.
class WaylandTestPointer {
public:
    virtual ~WaylandTestPointer() = default;
    // nullptr when the compositor offers neither protocol to this program.
    static std::unique_ptr<WaylandTestPointer> create(WaylandSession& session);

    // Each returns once the compositor has the event.
    bool moveTo(QPoint place);
    bool press() { return button(true); }
    bool release() { return button(false); }
    bool click() { return press() && release(); }

protected:
    explicit WaylandTestPointer(WaylandSession& session) : m_session(session) {}
    virtual void sendMotion(QPoint place) = 0;
    virtual void sendButton(bool down) = 0;

    WaylandSession& m_session;

private:
    bool button(bool down);
};

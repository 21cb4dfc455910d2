/*
 * Builds a test-owned pointer from whichever of two input protocols the compositor offers: the
 * wlroots virtual pointer first, then KWin's fake input at version 3 or newer. Each subclass only
 * encodes motion and button requests. The base class's moveTo and button send one request and then
 * roundtrip the session, so each call returns once the compositor has processed it.
 */
#include "WaylandTestPointer.h"

#include "platform/wayland/WaylandSession.h"

#include <fake-input-client-protocol.h>
#include <wlr-virtual-pointer-unstable-v1-client-protocol.h>

namespace {

constexpr quint32 kLeftButton = 0x110; // BTN_LEFT
// Absolute motion on the virtual pointer is a point within a given extent. Passing the output's
// own size makes the coordinates plain screen pixels.
constexpr quint32 kScreenWidth = 1280;
constexpr quint32 kScreenHeight = 800;

class VirtualPointer final : public WaylandTestPointer {
public:
    VirtualPointer(WaylandSession& session, zwlr_virtual_pointer_manager_v1* manager)
        : WaylandTestPointer(session), m_manager(manager),
          m_pointer(
              zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, session.seat())) {}
    // Destroys the pointer before its manager, then flushes so both requests reach the compositor
    // even if nothing else is sent.
    ~VirtualPointer() override {
        zwlr_virtual_pointer_v1_destroy(m_pointer);
        zwlr_virtual_pointer_manager_v1_destroy(m_manager);
        m_session.flush();
    }

protected:
    void sendMotion(QPoint place) override {
        // The timestamp is a counter raised before every event, so events carry strictly
        // increasing times starting at 1.
        zwlr_virtual_pointer_v1_motion_absolute(m_pointer, ++m_time, quint32(place.x()),
                                                quint32(place.y()), kScreenWidth, kScreenHeight);
        // frame closes the event group, so the compositor handles the motion as one complete
        // event.
        zwlr_virtual_pointer_v1_frame(m_pointer);
    }
    void sendButton(bool down) override {
        zwlr_virtual_pointer_v1_button(m_pointer, ++m_time, kLeftButton,
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED
                                            : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(m_pointer);
    }

private:
    zwlr_virtual_pointer_manager_v1* m_manager;
    zwlr_virtual_pointer_v1* m_pointer;
    quint32 m_time = 0;
};

class FakeInputPointer final : public WaylandTestPointer {
public:
    FakeInputPointer(WaylandSession& session, org_kde_kwin_fake_input* input)
        : WaylandTestPointer(session), m_input(input) {
        // Authentication is sent once, in the constructor, before any input request.
        org_kde_kwin_fake_input_authenticate(m_input, "Vellora tests", "clicks and drags");
    }
    ~FakeInputPointer() override {
        org_kde_kwin_fake_input_destroy(m_input);
        m_session.flush();
    }

protected:
    void sendMotion(QPoint place) override {
        // Fake input takes fixed-point coordinates with no extent, so the point is passed as whole
        // pixels.
        org_kde_kwin_fake_input_pointer_motion_absolute(m_input, wl_fixed_from_int(place.x()),
                                                        wl_fixed_from_int(place.y()));
    }
    void sendButton(bool down) override {
        org_kde_kwin_fake_input_button(m_input, kLeftButton,
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED
                                            : WL_POINTER_BUTTON_STATE_RELEASED);
    }

private:
    org_kde_kwin_fake_input* m_input;
};

} // namespace

std::unique_ptr<WaylandTestPointer> WaylandTestPointer::create(WaylandSession& session) {
    if (session.offers("zwlr_virtual_pointer_manager_v1"))
        return std::make_unique<VirtualPointer>(
            session, static_cast<zwlr_virtual_pointer_manager_v1*>(
                         session.bind(&zwlr_virtual_pointer_manager_v1_interface, 1)));
    // The same number is both the least version accepted and the version bound. A newer compositor
    // therefore still speaks version 3 with this client.
    constexpr quint32 kAbsoluteMotion = 3;
    if (session.versionOf("org_kde_kwin_fake_input", kAbsoluteMotion) >= kAbsoluteMotion)
        return std::make_unique<FakeInputPointer>(
            session, static_cast<org_kde_kwin_fake_input*>(
                         session.bind(&org_kde_kwin_fake_input_interface, kAbsoluteMotion)));
    // With neither protocol available, callers get nullptr and assert on it.
    return nullptr;
}

bool WaylandTestPointer::moveTo(QPoint place) {
    sendMotion(place);
    // The roundtrip's result is the call's result, so a failed roundtrip makes moveTo return
    // false.
    return m_session.roundtrip();
}

bool WaylandTestPointer::button(bool down) {
    sendButton(down);
    return m_session.roundtrip();
}

#pragma once

#include "KeyChords.h"
#include "XkbKeymap.h"

#include <QString>
#include <memory>

class WaylandSession;

// Posts keys to the window with the keyboard focus: a wlroots virtual keyboard (one, kept for the
// session: a keyboard made per key press flips the seat's capabilities, and GTK 3 then ignores
// Ctrl chords), or KDE's fake input (which KWin hands only to a program whose installed .desktop
// file names it in X-KDE-Wayland-Interfaces).
class WaylandKeyboard {
public:
    // Returns the session's keyboard, or nullptr (with the reason in error) when the compositor
    // offers this program neither protocol. Keys are found on keymap; by default the seat's own
    // keymap (the user's layout, which fake input goes through), else libxkbcommon's default
    // layout. The virtual keyboard hands its keymap to the compositor.
    static std::unique_ptr<WaylandKeyboard> create(WaylandSession& session,
                                                   QString* error = nullptr,
                                                   std::unique_ptr<XkbKeymap> keymap = nullptr);
    virtual ~WaylandKeyboard();

    // The protocol in use: "zwp_virtual_keyboard_v1" or "org_kde_kwin_fake_input".
    virtual QString protocol() const = 0;

    // Presses and releases each chord in turn; returns false, posting nothing, when a key of
    // them is not on the layout, or when the compositor did not take them within timeoutMs.
    bool post(const QList<KeyChord>& chords, int timeoutMs = 2000);

protected:
    WaylandKeyboard(WaylandSession& session, std::unique_ptr<XkbKeymap> keymap);
    // Sends one key going down or up.
    virtual void sendKey(int evdevCode, bool down) = 0;

    WaylandSession& m_session;
    std::unique_ptr<XkbKeymap> m_keymap;
};

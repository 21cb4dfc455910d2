#pragma once

#include "../generic/GenericDesktop.h"

#include <QHash>
#include <QString>
#include <memory>

class MutterRemoteDesktop;
class SwayIpc;
class WaylandClipboard;
class WaylandKeyboard;
class WaylandSession;
class WaylandToplevel;
class WaylandToplevels;

// The desktop on a native Wayland session, over a connection of Vellora's own (Qt's belongs to
// its windows): the window in front and bringing it back through the compositor's window list,
// the copy keys through a virtual keyboard or KDE's fake input, the user's Clipboard through
// data-control, none of which needs the keyboard focus. On GNOME, which offers none of those,
// keys and the Clipboard go through mutter's remote-desktop session. What the compositor does
// not offer is left out and told by abilities(); modal dialogs are the generic desktop's.
class WaylandDesktop final : public GenericDesktop {
public:
    // Returns the desktop for the compositor at $WAYLAND_DISPLAY, or nullptr (with the reason in
    // error) when none answers there.
    static std::unique_ptr<WaylandDesktop> create(QString* error = nullptr);
    ~WaylandDesktop() override;

    DesktopAbilities abilities() const override;

    // Returns the window whose app_id the compositor says has the focus, Vellora's own
    // included; no window where it tells nobody (GNOME).
    AppWindow frontWindow() override;
    // Activates the window, or another of its application when it closed, and waits (about a
    // second at most) until the compositor says it is active; false where it cannot (GNOME).
    bool activate(const AppWindow& window) override;
    // Activates our modal dialog or first visible window through the window list where there is
    // one, else asks Qt (which the compositor may ignore).
    bool activateSelf() override;
    // Posts Ctrl+C (a terminal's Ctrl+Shift+C) to the window with the focus; false where no way
    // to post keys is offered.
    bool postCopyCommand(const AppWindow& window) override;
    void copyAddressBar(const AppWindow& browser) override;

    // Reads through data-control (or mutter's session): a format whose owner is silent for ms is
    // given up, the whole read after five times that; a Clipboard of our Qt windows from Qt.
    std::optional<ClipboardSnapshot> readClipboard(int ms) override;
    // Hands the formats to the keeper program, which serves them through data-control after
    // Vellora has gone; where it cannot (GNOME, no keeper), this program serves them while it
    // runs (mutter keeps the text of a Clipboard whose owner quits).
    bool writeClipboard(const ClipboardSnapshot& snapshot) override;
    quint64 clipboardChanges() override;
    bool servesClipboardItself() const override;
    bool serveClipboard(const ClipboardSnapshot& snapshot) override;
    bool servingClipboard() const override;

    bool waitUnderWay() const override;

private:
    struct Parts;
    explicit WaylandDesktop(std::unique_ptr<Parts> parts);

    // Returns the window of another program that an AppWindow of ours names, or of its
    // application when that one closed; a null handle when there is none.
    WaylandToplevel windowFor(const AppWindow& window) const;
    // Posts chords to the window with the focus; false where no way is offered.
    bool post(const QList<struct KeyChord>& chords);

    std::unique_ptr<Parts> m_parts;
};

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class GlobalHotKey;

// The outcome of asking the desktop for a system-wide key combination.
enum class HotKeyResult {
    Registered,    // the combination is this control's until it gives it back
    HeldElsewhere, // another program, or another control of this one, holds the combination
    Unavailable,   // this desktop cannot grab it: no such key or modifiers here, or no X11
};

// The application's system-wide key combinations, shared by every GlobalHotKey control: a
// combination belongs to one control at most, and its releases go to that control.
//
// Two implementations, chosen once like the desktop: grabs on the X11 root windows whenever Qt
// runs on xcb, and the simulated keyboard that tests install and press. Without either, every
// registration is Unavailable.
class HotKeys {
public:
    // Modifier values; a combination's modifiers are their sum.
    static constexpr int Control = 0x04;
    static constexpr int Option = 0x08;

    virtual ~HotKeys();

    // Takes the combination (modifiers, virtual key code) for owner, after giving back what
    // owner held; returns Registered, or why not.
    HotKeyResult take(GlobalHotKey& owner, int modifiers, int keyCode);

    // Gives back the combination owner holds; harmless when it holds none.
    void giveBack(const GlobalHotKey& owner);

    // Returns the desktop's service that lends the combinations, for the start-up message
    // ("X11 key grabs", "sway IPC", "kglobalaccel"...), or an empty text when there is none.
    virtual QString mechanism() const { return QString(); }

    // Tells a release that reached this program from outside: a desktop binding that ran
    // "vellora --press ID". Returns false when id names no combination held through it.
    virtual bool pressedFromOutside(const QString& id) {
        Q_UNUSED(id);
        return false;
    }

protected:
    // Grabs a valid combination on the desktop; returns Registered, or why not.
    virtual HotKeyResult grab(int modifiers, int keyCode) = 0;
    // Lets go of a combination grab() took.
    virtual void ungrab(int modifiers, int keyCode) = 0;
    // Tells the control that holds this combination that it was released. A release that came
    // while the application waited (Desktop::waitUnderWay(), asked when the key went up) beeps
    // instead: every click is kept away then, and work a shortcut started then would begin in
    // the middle of a modal moment or of a step that waits.
    void released(int modifiers, int keyCode, bool whileWaiting);
    // Returns whether the application waits now; false before a desktop is installed.
    static bool applicationWaits();

private:
    QHash<quint64, QPointer<GlobalHotKey>> m_owners; // combination -> the control holding it
};

// Returns the hot keys in force; they must have been installed.
HotKeys& hotKeys();

// Returns whether hot keys have been installed.
bool hotKeysInstalled();

// Installs the hot keys for the rest of the run; the previous ones let go of their grabs.
void installHotKeys(std::unique_ptr<HotKeys> keys);

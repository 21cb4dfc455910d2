#pragma once

#include "../generic/GenericDesktop.h"

#include <QHash>
#include <memory>

class QWindow;
class X11ClipboardReader;

// The desktop on X11: the active window through EWMH (libxdo), keys through XTest, and the
// generic desktop's modal Qt dialogs, kept active in front of the application the user works in.
class X11Desktop final : public GenericDesktop {
public:
    // Returns the X11 desktop, or nullptr when the X display cannot be opened.
    static std::unique_ptr<X11Desktop> create();
    ~X11Desktop() override;
    // Returns why the X display of that name (empty: $DISPLAY) cannot be opened, or an empty
    // text when it can.
    static QString connectionProblem(const QByteArray& displayName);

    // Every ability: the X11 session is the one Vellora was made for.
    DesktopAbilities abilities() const override { return Desktop::abilities(); }
    AppWindow frontWindow() override;
    bool activate(const AppWindow& window) override;
    bool activateSelf() override;
    bool postCopyCommand(const AppWindow& window) override;
    void copyAddressBar(const AppWindow& browser) override;
    std::optional<ClipboardSnapshot> readClipboard(int ms) override;
    // Hands the formats to the keeper program, which serves them after Vellora has gone; where
    // it cannot start, Qt's Clipboard serves them for as long as Vellora runs.
    bool writeClipboard(const ClipboardSnapshot& snapshot) override;
    bool waitUnderWay() const override;
    bool keepsWindowsOnScreen() const override;

protected:
    // Activates the dialog again until the window manager has made it the active window.
    void keepActive(QWidget& dialog) const override;

private:
    struct Connection;
    explicit X11Desktop(std::unique_ptr<Connection> connection);

    // Returns whether the window is still there; false for 0 and for a destroyed window.
    bool exists(unsigned long window) const;
    // Returns the active window, or 0 when none is active or it is gone.
    unsigned long activeWindow() const;
    // Returns the process that owns the window by its _NET_WM_PID, or 0 when it does not say.
    qint64 pidOf(unsigned long window) const;
    bool isOurs(unsigned long window) const;
    void classOf(unsigned long window, QString& name, QString& windowClass) const;
    unsigned long findWindowFor(const QString& creator) const;
    void raise(unsigned long window) const;
    // The running window manager's name (_NET_WM_NAME of its check window), or an empty text.
    QString windowManagerName() const;
    void sendKey(unsigned long keysym, bool down) const;
    void sendChord(unsigned long keysym, bool withShift);
    // Waits (about half a second at most) until the user has let go of every key, then serves
    // no other program until endPosting(), so that the keys posted meanwhile arrive alone.
    void beginPosting();
    void endPosting();
    // Lets a palette that never takes the focus be activated, until the focus is elsewhere.
    static void allowFocusUntilLost(QWindow* window);

    std::unique_ptr<Connection> m_x;
    std::unique_ptr<X11ClipboardReader> m_clipboardReader; // opened on the first read
    QHash<QString, unsigned long> m_lastWindow; // creator code -> window last seen in front
    bool m_hasXTest = false;
    bool m_othersHeldOff = false; // between beginPosting() and endPosting()
};

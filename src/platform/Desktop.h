#pragma once

#include "AppWindow.h"
#include "ClipboardSnapshot.h"

#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QTextDocument;
class QUrl;
struct PageSetup;

// What a desktop session lets Vellora do, for the one message at start-up.
struct DesktopAbilities {
    QString session;    // "X11", "Wayland", or the name of Qt's platform
    QString compositor; // the compositor as the user knows it ("sway", "KWin", "mutter"), or empty
    bool seesFrontWindow = false;         // which application is in front
    bool bringsWindowBack = false;        // the user's application active again after a print
    bool postsCopyKeys = false;           // the copy command to the application in front
    bool readsClipboard = false;          // the user's Clipboard kept and given back, every format
    bool keepsClipboardAfterQuit = false; // what Vellora gives back stays after it quits
    bool keepsPaletteOnTop = false; // its palette above the other windows, never taking the focus
};

// The desktop as the application needs it: which window is in front and bringing one back,
// posting the copy command to it, the Clipboard as bytes, and every modal moment (messages,
// the beep, Print and Page Setup dialogs, the application's own modal dialogs).
//
// One desktop is installed for the run, before anything uses it: the platform's start-up
// installs the one for the platform Qt runs on (Platform::initialize), tests the simulated one.
class Desktop {
public:
    virtual ~Desktop();

    // Returns what this desktop lets Vellora do; every ability on X11.
    virtual DesktopAbilities abilities() const;

    // Returns the window in front, Vellora's own included, or no window when none is active or
    // this desktop cannot tell.
    virtual AppWindow frontWindow() = 0;

    // Makes window the active one again, or, when it has gone, another window of its
    // application; Vellora's own makes Vellora active. Returns whether it became active.
    virtual bool activate(const AppWindow& window) = 0;

    // Makes this application the active one; returns false when it has no window to show.
    virtual bool activateSelf() = 0;

    // Posts the copy command to window, which must be in front: Ctrl+C, or Ctrl+Shift+C for a
    // terminal, once the user has let go of other keys. Returns false where keys cannot be
    // posted.
    virtual bool postCopyCommand(const AppWindow& window) = 0;

    // Has browser, which must be in front, copy the address of its page from its address bar
    // (Ctrl+L, Ctrl+C, Escape); returns when the Clipboard changed or about a second passed.
    virtual void copyAddressBar(const AppWindow& browser) = 0;

    // Returns every format the Clipboard offers, byte for byte, read within about ms
    // milliseconds in all; nothing when its owner does not answer in time. A snapshot that is not
    // whole lacks formats its owner offered but did not give in time.
    virtual std::optional<ClipboardSnapshot> readClipboard(int ms);

    // Puts exactly these formats on the Clipboard for the user, served so that they stay there
    // after this program has gone where the desktop allows it; returns false when nothing could
    // be put there.
    virtual bool writeClipboard(const ClipboardSnapshot& snapshot);

    // Returns a count that grows each time another program takes the Clipboard.
    virtual quint64 clipboardChanges();

    // Returns whether the Clipboard is reached through this desktop rather than through Qt's
    // (which on Wayland reaches it only from a window with the keyboard focus); false by default.
    virtual bool servesClipboardItself() const;
    // Where it is: puts the formats on the Clipboard, served by this program while it runs;
    // returns false when nothing could be put there.
    virtual bool serveClipboard(const ClipboardSnapshot& snapshot);
    // Where it is: returns whether the Clipboard is still the one serveClipboard() put there.
    virtual bool servingClipboard() const;

    // Sounds the beep.
    virtual void beep() = 0;

    // Shows a modal message (CR line breaks) and returns when the user has dismissed it.
    void showMessage(const QString& text);

    // Shows the Print dialog for document; prints it when confirmed. Returns 0 printed,
    // -128 cancelled, or another number for an error (a PDF file that could not be written:
    // the system's error number, negated).
    virtual int print(const QTextDocument& document, const PageSetup& setup) = 0;

    // Prints document with setup on the default printer without a dialog, or to a PDF file in
    // the documents folder when no printer is installed. Same codes as print().
    virtual int printWithoutDialog(const QTextDocument& document, const PageSetup& setup) = 0;

    // Shows the Page Setup dialog and keeps the choice in setup. Same codes as print().
    virtual int pageSetup(PageSetup& setup) = 0;

    // Shows one of the application's own dialogs modally and returns when it is dismissed.
    virtual void runModal(QDialog& dialog) = 0;

    // Returns whether the application waits now: for the user to answer one of the modal
    // moments above (a message, the Print or Page Setup dialog, one of its own dialogs), or for
    // the desktop (the window manager, the user's hands) in the middle of a step of its own.
    virtual bool waitUnderWay() const;

    // Opens the document at path with the application the desktop assigns to it; returns
    // false when none could be started.
    virtual bool openDocument(const QString& path);

    // Returns the size of the main screen in pixels.
    virtual QSize screenSize() const = 0;

    // Returns whether the Command key (Ctrl here) is held down now.
    virtual bool commandKeyDown() const = 0;

    // Returns whether the Option key (Alt here) is held down now.
    virtual bool optionKeyDown() const = 0;

    // Opens a web address in the user's default browser; returns false when none could.
    virtual bool openAddress(const QUrl& address);

    // Returns whether the window manager pulls ordinary windows back onto the screen, even
    // those the application itself places past an edge: a window meant to rest there must then
    // be declared an edge window (Platform::makeDockWindow), which such managers leave alone.
    virtual bool keepsWindowsOnScreen() const;

protected:
    // Shows text, already in this desktop's wording.
    virtual void presentMessage(const QString& text) = 0;
};

// Returns the desktop in force; one must have been installed.
Desktop& desktop();

// Returns whether a desktop has been installed.
bool desktopInstalled();

// Installs the desktop for the rest of the run.
void installDesktop(std::unique_ptr<Desktop> desktop);

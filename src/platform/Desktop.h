#pragma once

#include <QSize>
#include <QString>
#include <memory>

class QDialog;
class QMimeData;
class QTextDocument;
class QUrl;
class QWidget;
struct PageSetup;

// The desktop as the application needs it: which application is in front, bringing one to the
// front, posting keys to it, the browsers' page addresses, and every modal moment (messages,
// the beep, Print and Page Setup dialogs, the application's own modal dialogs).
//
// The X11 desktop runs whenever Qt runs on xcb, the generic desktop (dialogs and messages, but no
// other application to see or to send keys to) on any other platform; the tests install the
// simulated desktop themselves. Applications are named by creator codes.
class Desktop {
public:
    virtual ~Desktop();

    // Returns the creator code of the active application, or an empty text when none is active.
    virtual QString GetFrontProcessCreator() = 0;

    // Returns this application's own creator code.
    static QString GetMyCreator();

    // Makes the application with this code the active one; an unknown or empty code does
    // nothing. The result is 0 once it is active, or -1 when it did not become active.
    virtual int SetProcessWithCreatorFront(const QString& creator) = 0;

    // Makes this application the active one; returns 0, or -1 when it has no window to show.
    virtual int BringProcessFront() = 0;

    // Posts the Command key (Ctrl here) going down or up to the active application; returns 0,
    // or -1 where keys cannot be posted.
    virtual int PostCommandKeyEvent(bool down) = 0;

    // Posts the key with this virtual key code going down or up to the active application;
    // returns 0, or -1 for a key code this desktop does not know or where keys cannot be posted.
    virtual int PostKeyEvent(const QString& key, int keyCode, bool down) = 0;

    // Runs the compiled address script of that name ("GetSafariURL2", "GetFireFoxURL"): leaves
    // the address of the page the material came from on the Clipboard as plain text, or leaves
    // the Clipboard as it was when there is none.
    void runAddressScript(const QString& name);

    // Runs the address script of that name for material that names its own page: attached when
    // it is not empty, else the browser's address bar. Same result as above.
    void runAddressScript(const QString& name, const QString& attached);

    // Returns every format another program's Clipboard offers, byte for byte, read within about
    // ms milliseconds in all; nullptr when that program does not answer in time.
    virtual std::unique_ptr<QMimeData> readForeignClipboard(int ms);

    // Sounds the beep.
    virtual void beep() = 0;

    // Shows a modal message (CR line breaks) and returns when the user has dismissed it.
    void showMessage(const QString& text);

    // Shows the Print dialog for document; prints it when confirmed. Returns 0 printed,
    // -128 cancelled, or another number for an error.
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

protected:
    // Shows text, already in this desktop's wording.
    virtual void presentMessage(const QString& text) = 0;

    // Has the browser in front copy the address from its own address bar; returns when the
    // Clipboard changed or about a second has passed.
    virtual void copyAddressBar() = 0;
};

// Returns the desktop in force; there is always one after installDesktop().
Desktop& desktop();

// Returns whether a desktop has been installed.
bool desktopInstalled();

// Installs the desktop for the rest of the run.
void installDesktop(std::unique_ptr<Desktop> desktop);

// Chooses the X11 desktop when Qt runs on xcb, else the generic one; call after QApplication.
void installDesktopForPlatform();

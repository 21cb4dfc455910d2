#pragma once

#include "../Desktop.h"

// The desktop where Vellora cannot see other applications (a Wayland or VNC platform plugin,
// anything but X11): real Qt message boxes, Print and Page Setup dialogs and modal dialogs,
// while the front-process services find no application and posting keys does nothing.
class GenericDesktop : public Desktop {
public:
    // Returns an empty text: other applications cannot be seen here.
    QString GetFrontProcessCreator() override;
    // Returns -1: other applications cannot be brought forward here; our own code raises us.
    int SetProcessWithCreatorFront(const QString& creator) override;
    // Raises and activates our first visible window; returns -1 when none shows.
    int BringProcessFront() override;
    // Returns -1: keys cannot be posted to other applications here.
    int PostCommandKeyEvent(bool down) override;
    int PostKeyEvent(const QString& key, int keyCode, bool down) override;
    void beep() override;
    int print(const QTextDocument& document, const PageSetup& setup) override;
    int printWithoutDialog(const QTextDocument& document, const PageSetup& setup) override;
    int pageSetup(PageSetup& setup) override;
    void runModal(QDialog& dialog) override;
    QSize screenSize() const override;
    bool commandKeyDown() const override;
    bool optionKeyDown() const override;

protected:
    void presentMessage(const QString& text) override;
    // Does nothing: no browser can be asked for its address here.
    void copyAddressBar() override;
    // Keeps a dialog in front of the user while it is shown, so that Return goes to it.
    virtual void keepActive(QWidget& dialog) const;
    // Makes a parentless dialog transient for a window of ours that shows, or for none.
    static void belongToAShownWindow(QWidget& dialog);
};

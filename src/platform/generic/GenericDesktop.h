#pragma once

#include "../Desktop.h"

// The desktop where Vellora cannot see other applications (a Wayland or VNC platform plugin,
// anything but X11): real Qt message boxes, Print and Page Setup dialogs and modal dialogs,
// while the front-process services find no application and posting keys does nothing.
class GenericDesktop : public Desktop {
public:
    // Returns Qt's platform as the session, with none of the abilities.
    DesktopAbilities abilities() const override;
    // Returns no window: other applications cannot be seen here.
    AppWindow frontWindow() override;
    // Returns false: other applications cannot be brought forward here; Vellora's own window
    // raises Vellora.
    bool activate(const AppWindow& window) override;
    // Raises and activates our first visible window; returns false when none shows.
    bool activateSelf() override;
    // Returns false: keys cannot be posted to other applications here.
    bool postCopyCommand(const AppWindow& window) override;
    // Does nothing: no browser can be asked for its address here.
    void copyAddressBar(const AppWindow& browser) override;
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
    // Keeps a dialog in front of the user while it is shown, so that Return goes to it.
    virtual void keepActive(QWidget& dialog) const;
    // Returns our modal dialog, else our first visible window, else nullptr.
    static QWidget* windowToActivate();
    // Makes a parentless dialog transient for a window of ours that shows, or for none.
    static void belongToAShownWindow(QWidget& dialog);
};

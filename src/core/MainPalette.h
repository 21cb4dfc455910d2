#pragma once

#include "Controls.h"
#include "SingletonWindow.h"

#include <QCheckBox>
#include <QLabel>

class Timer;

// The main window: the Full Display palette and the Desktop Printer. It lives for the whole run.
class MainPalette final : public SingletonWindow<MainPalette> {
    Q_OBJECT
public:
    MainPalette();
    ~MainPalette() override;

    // Visible controls
    BevelButton* QuitButton;
    LittleArrows* LittleArrows1;
    BevelButton* PrinterIconButton;
    QLabel* PrintOneLabel;
    PaletteButton* NoStampButton;
    PaletteButton* DateStampButton;
    PaletteButton* DateNoteButton;
    QLabel* PrintMultipleCopiesLabel;
    PaletteButton* PageSetUpPushButton;
    Separator* Separator3;
    Separator* Separator4;
    QLabel* StaticText1;
    PaletteButton* ClipboardToPrintBoardPushButton;
    PaletteButton* PrintClipboardPushButton;
    PaletteButton* ClearClipboardPushButton;
    Separator* Separator2;
    Separator* Separator5;
    PaletteButton* OpenPrintBoardButton;
    Separator* Separator1;
    Separator* Separator6;
    PaletteButton* PreferencesPushButton;
    WrappingCheckBox* HelpTagsCheckbox;
    PaletteButton* VLHelp;

    // Controls outside the visible area
    PaletteButton* DateStampPageSetupButton;
    PaletteButton* DateNotePageSetupButton;
    PaletteButton* NoStampPageSetupButton;

    // Timers
    Timer* HelpTagTimer;

    // Window position of the content area, as the old framework reports it.
    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    void setLeft(int left);
    void setTop(int top);
    void setSize(int width, int height);

    // Quits the application as the Quit command does: refused while the PrintBoard has unsaved
    // changes; otherwise the windows close, writing their positions.
    static void quitApplication();

Q_SIGNALS:
    // Asked before the window closes; a handler that must keep it open sets *refuse.
    void CloseAsked(bool* refuse);
    // The window closes: what it shows is to be kept.
    void Closing();

protected:
    void Open() override;
    bool CancelClose() override;
    void Close() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Timer* timer(const QString& name, int periodMs);
    static void closeOthersAndQuit(QWidget* main);
};

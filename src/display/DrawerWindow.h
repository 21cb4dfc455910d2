#pragma once

#include "core/SingletonWindow.h"

#include <QPoint>
#include <memory>
#include <optional>

class BevelButton;
class Canvas;
class Displays;
class DrawerSlide;
class PaletteButton;
class QLabel;
class QTabWidget;
class Timer;
class MainPalette;

// The Drawer: a window that rests at the bottom edge of the screen with only its title bar and
// a 2-pixel strip showing, slides up while the pointer is over it, offers the main functions on
// three tabs (each pressing the main window's button), and prints what is dropped on it, or with
// the Alt key held adds it to the PrintBoard. Under a window manager that would hold it on the
// screen it is a dock, and shows only the strip.
class DrawerWindow final : public SingletonWindow<DrawerWindow> {
    Q_OBJECT
public:
    DrawerWindow();
    ~DrawerWindow() override;

    // The content area's top-left corner, the title bar lying above it.
    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    void setWidth(int width);
    void setHeight(int height);

    Canvas* Canvas1;
    QTabWidget* TabPanel1;
    PaletteButton* DWPrintOneNoStampPushButton;
    PaletteButton* DwPrintOneWStampPushButton;
    PaletteButton* QWPrintOneWDateNotePushButton;
    PaletteButton* PageSetupDrawerButton;
    PaletteButton* ClipboardToPrintBoardDrawerWindowPushButton;
    PaletteButton* PrintClipboardDrawerWindowPushButton;
    PaletteButton* ClearClipboardDrawerButton;
    PaletteButton* DWOpenPrintBoardPushbutton;
    PaletteButton* DWPreferencesPushbutton;
    PaletteButton* DWHelpPushbutton;
    QLabel* StaticText1;
    BevelButton* PrinterIconButton;
    BevelButton* BevelButton1;

protected:
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Builds the three-tab panel and its controls (DrawerLayout.cpp).
    void buildPanel();
    // Shows the controls of the tab on top and hides the others.
    void showTab(int index);
    // Connects the function buttons to the main window's (DrawerButtons.cpp).
    void connectButtons(MainPalette& main);

    void entered();
    // A leave counts once the pointer is outside the window and its frame: the title bar is the
    // window manager's, and some window managers report a leave while the window grows.
    void left();
    void pollPointer();

    MainPalette& m_main;
    Displays& m_displays;

public:
    // The two 3-millisecond timers of the slide.
    Timer* slideUpTimer;
    Timer* slideDownTimer;

private:
    std::unique_ptr<DrawerSlide> m_slide;
    Timer* m_leavePoll;
    // Asks for the corrected place again once the window manager's moves have stopped.
    void placeAgain();

    // Corrections since the moves last stopped, and later requests since the pointer last came
    // or went; bounded, so that a window manager that insists is not fought for ever.
    // A drag on the Drawer's own background moves it sideways, as its title bar does where it
    // has one: where it is a dock it has none. The pointer's x and the Drawer's left when the
    // drag began.
    std::optional<QPoint> m_dragFrom;

    int m_corrections = 0;
    int m_retries = 0;
    bool m_ownMove = false;
    Timer* m_placeAgain;
};

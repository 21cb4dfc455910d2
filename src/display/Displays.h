#pragma once

#include "core/DisplayState.h"
#include "core/Preferences.h"

#include <QObject>
#include <QString>

class DrawerWindow;
class JobContext;
class Session;
class MainPalette;

// Vellora's two displays, the palette (its Full Display and its Desktop Printer form) and the
// Drawer: which one shows, the View commands that switch between them, Hide and Show, the
// display shortcut and the display Vellora starts in. It keeps the session's DisplayState.
class Displays final : public QObject {
    Q_OBJECT
public:
    Displays(Session& session, JobContext& jobs, MainPalette& palette, QObject* parent);

    Session& session() const { return m_session; }
    JobContext& jobs() const { return m_jobs; }
    MainPalette& palette() const { return m_palette; }

    // The View menu.
    void viewDesktopPrinter();
    void viewDrawer();
    void viewFullDisplay();

    // Hides the Drawer or the palette, whichever shows, remembering it for show().
    void hide();
    // Shows the display that hide() hid.
    void show();
    // The display shortcut: hides what shows, or shows what showed last.
    void toggle();

    // What the display shortcut does, from the windows' own visibility and the display shown
    // last.
    enum class ToggleStep { HidePalette, HideDrawer, ShowPalette, ShowDrawer, Nothing };
    static ToggleStep toggleStep(bool paletteVisible, bool drawerVisible,
                                 DisplayState::Display lastShown);

    // The palette's printer button: the Desktop Printer and the Full Display in turn; with Ctrl
    // held, prints the Clipboard.
    void printerButton();

    // Sets the displays up for the display Vellora starts in (start-up places the palette).
    void startIn(DisplayMode mode);

    // Records the palette as the display: shown, and the Drawer not chosen.
    void paletteIsTheDisplay();
    // Records the Drawer as showing and the palette not.
    void drawerShows();
    void drawerHidden();

    // Makes the run's displays, children of palette.
    static Displays& install(MainPalette& palette, Session& session, JobContext& jobs);

private:
    void closeDrawer();

    Session& m_session;
    JobContext& m_jobs;
    MainPalette& m_palette;
};

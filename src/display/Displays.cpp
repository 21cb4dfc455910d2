/*
 * Switches Vellora between the palette and the Drawer, and keeps the session's DisplayState in
 * step with what the windows do. Each public step acts on the windows (showing, hiding, closing
 * the Drawer, reshaping the palette through FullDisplay) and records the outcome: which display is
 * chosen, which shows, and which showed last. hide() and show() work from those records. toggle()
 * reads the windows' own visibility first and uses lastShown only when nothing is visible.
 */
#include "Displays.h"

#include "DrawerWindow.h"
#include "FullDisplay.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Desktop.h"
#include "printjob/ClipboardCommands.h"

namespace {
// viewDrawer uses these: the narrow width when the drawerOpensNarrow preference is set, otherwise
// the wide one, and the collapsed 4-pixel height.
constexpr int kWideDrawer = 240;
constexpr int kNarrowDrawer = 82;
constexpr int kCollapsedDrawer = 4;
} // namespace

Displays::Displays(Session& session, JobContext& jobs, MainPalette& palette, QObject* parent)
    : QObject(parent), m_session(session), m_jobs(jobs), m_palette(palette) {}

void Displays::closeDrawer() {
    // Uses existing() rather than instance(), so closing never creates a Drawer just to close it.
    if (DrawerWindow* drawer = DrawerWindow::existing())
        drawer->close();
}

void Displays::paletteIsTheDisplay() {
    DisplayState& d = m_session.display;
    d.setPaletteChosen(true);
    d.setPaletteShown(true);
    d.setDrawerChosen(false);
}

void Displays::drawerShows() {
    m_session.display.setDrawerShown(true);
    m_session.display.setPaletteShown(false);
}

void Displays::drawerHidden() {
    m_session.display.setDrawerShown(false);
}

void Displays::viewDesktopPrinter() {
    paletteIsTheDisplay();
    FullDisplay::enterDesktopPrinter(m_palette, FullDisplay::kTagDesktopPrinterFromView);
    m_palette.show();
    closeDrawer();
    m_session.display.setPaletteShown(true);
    m_session.display.setLastShown(DisplayState::Display::Palette);
}

void Displays::viewDrawer() {
    DrawerWindow& drawer = DrawerWindow::instance();
    drawer.show();
    drawerShows();
    drawer.setWidth(m_session.preferences.drawerOpensNarrow ? kNarrowDrawer : kWideDrawer);
    drawer.setHeight(kCollapsedDrawer);
    DisplayState& d = m_session.display;
    d.setDrawerChosen(true);
    d.setPaletteChosen(false);
    d.setDrawerShown(true);
    // The palette is hidden, so the Drawer is the only display, and lastShown records it for
    // show() and toggle().
    m_palette.hide();
    d.setLastShown(DisplayState::Display::Drawer);
}

void Displays::viewFullDisplay() {
    closeDrawer();
    paletteIsTheDisplay();
    // A visible palette at least 100 pixels wide is left as it is; only a hidden or narrower
    // palette is restored to the Full Display and shown. The records above are made either way.
    if (m_palette.isVisible() && m_palette.width() >= 100)
        return;
    FullDisplay::restoreFullDisplay(m_palette);
    m_palette.show();
    m_session.display.setLastShown(DisplayState::Display::Palette);
}

void Displays::hide() {
    DisplayState& d = m_session.display;
    // The Drawer is checked first. Hiding it keeps it chosen and records it as shown last, so
    // show() brings back the Drawer rather than the palette.
    if (d.drawerShown()) {
        if (DrawerWindow* drawer = DrawerWindow::existing())
            drawer->hide();
        d.setDrawerShown(false);
        d.setDrawerChosen(true);
        d.setPaletteShown(false);
        d.setLastShown(DisplayState::Display::Drawer);
    } else if (d.paletteShown()) {
        m_palette.hide();
        d.setPaletteShown(false);
        d.setPaletteChosen(true);
        d.setLastShown(DisplayState::Display::Palette);
    }
}

void Displays::show() {
    DisplayState& d = m_session.display;
    // paletteChosen wins over the Drawer. The Drawer comes back when it is chosen or was shown
    // last, and instance() builds it anew if it was closed.
    if (d.paletteChosen()) {
        m_palette.show();
        d.setPaletteShown(true);
    } else if (d.drawerChosen() || d.lastShown() == DisplayState::Display::Drawer) {
        DrawerWindow::instance().show();
        d.setDrawerShown(true);
    }
}

Displays::ToggleStep Displays::toggleStep(bool paletteVisible, bool drawerVisible,
                                          DisplayState::Display lastShown) {
    // Visibility decides before lastShown, and the palette before the Drawer. Both visible gives
    // HidePalette. Neither visible with lastShown Drawer gives ShowDrawer. Neither visible with
    // lastShown None gives Nothing.
    if (paletteVisible)
        return ToggleStep::HidePalette;
    if (drawerVisible)
        return ToggleStep::HideDrawer;
    if (lastShown == DisplayState::Display::Palette)
        return ToggleStep::ShowPalette;
    if (lastShown == DisplayState::Display::Drawer)
        return ToggleStep::ShowDrawer;
    return ToggleStep::Nothing;
}

void Displays::toggle() {
    DisplayState& d = m_session.display;
    DrawerWindow* drawer = DrawerWindow::existing();
    const ToggleStep step =
        toggleStep(m_palette.isVisible(), drawer && drawer->isVisible(), d.lastShown());
    // A run that started without a display preference has no display shown last, and the next
    // press could not bring back what this one hides.
    if (d.lastShown() == DisplayState::Display::None) {
        if (step == ToggleStep::HidePalette)
            d.setLastShown(DisplayState::Display::Palette);
        else if (step == ToggleStep::HideDrawer)
            d.setLastShown(DisplayState::Display::Drawer);
    }
    switch (step) {
    case ToggleStep::HidePalette:
        m_palette.hide();
        d.setPaletteShown(false);
        break;
    case ToggleStep::HideDrawer:
        // drawer is non-null here, because HideDrawer is chosen only when drawer &&
        // drawer->isVisible().
        drawer->hide();
        d.setDrawerShown(false);
        d.setPaletteShown(false);
        break;
    case ToggleStep::ShowPalette:
        m_palette.show();
        d.setPaletteShown(true);
        break;
    case ToggleStep::ShowDrawer:
        // instance() rebuilds the Drawer if it was closed since it was last hidden.
        DrawerWindow::instance().show();
        d.setDrawerShown(true);
        break;
    case ToggleStep::Nothing:
        break;
    }
}

void Displays::printerButton() {
    // With the key held, the Clipboard is printed and the displays are left untouched.
    if (desktop().commandKeyDown()) {
        ClipboardCommands::printClipboard(m_jobs);
        return;
    }
    // Each press swaps the palette's form: from the Desktop Printer back to the Full Display,
    // otherwise into the Desktop Printer.
    if (FullDisplay::isDesktopPrinter(m_palette))
        FullDisplay::restoreFullDisplay(m_palette);
    else
        FullDisplay::enterDesktopPrinter(m_palette, FullDisplay::kTagDesktopPrinter);
    closeDrawer();
    paletteIsTheDisplay();
}

void Displays::startIn(DisplayMode mode) {
    DisplayState& d = m_session.display;
    // Sets all five records together, so no Drawer choice from an earlier state is left behind.
    const auto paletteOnly = [&d] {
        d.setPaletteChosen(true);
        d.setPaletteShown(true);
        d.setDrawerChosen(false);
        d.setDrawerShown(false);
        d.setLastShown(DisplayState::Display::Palette);
    };
    switch (mode) {
    case DisplayMode::DesktopPrinter:
        FullDisplay::enterDesktopPrinter(m_palette, FullDisplay::kTagAsCreated);
        m_palette.setWindowTitle(QString());
        paletteOnly();
        break;
    case DisplayMode::Drawer:
        // viewDrawer makes its own records and hides the palette.
        viewDrawer();
        break;
    case DisplayMode::FullDisplay:
    case DisplayMode::Unset:
        // Without a preference the palette shows as in the Full Display: the menus must offer to
        // hide it.
        paletteOnly();
        break;
    }
}

Displays& Displays::install(MainPalette& palette, Session& session, JobContext& jobs) {
    // With the palette as its parent, Displays lives as long as the palette. The connections use
    // displays as their context, so they end with it.
    auto* displays = new Displays(session, jobs, palette, &palette);
    FullDisplay::install(palette);
    QObject::connect(palette.PrinterIconButton, &QPushButton::clicked, displays,
                     [displays] { displays->printerButton(); });
    // A closing palette is only recorded as not shown. Its chosen and lastShown records stay for
    // the next show.
    QObject::connect(&palette, &MainPalette::Closing, displays,
                     [&session] { session.display.setPaletteShown(false); });
    return *displays;
}

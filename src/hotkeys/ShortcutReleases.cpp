#include "ShortcutReleases.h"

#include "core/Module1.h"
#include "core/Vellora1.h"
#include "display/DrawerWindow.h"
#include "platform/Desktop.h"
#include "platform/SameText.h"
#include "preferences/PreferencesWindow.h"

namespace ShortcutReleases {

const QString kShortcutsOff = QStringLiteral(
    "The preference item for using Vellora's keyboard shortcuts is not enabled.\r\rYou can "
    "enable this feature by opening Vellora's Preferences window and clicking on the \"Enable "
    "Keyboard shortcuts\" preference item.");

namespace {

// Returns whether the shortcuts preference is on; otherwise tells the user how to switch it on.
bool enabled() {
    if (Module1::ShortCutsEnabled)
        return true;
    Desktop& d = desktop();
    d.activateSelf();
    d.beep();
    d.showMessage(kShortcutsOff);
    return false;
}

} // namespace

void printReleased() {
    if (!enabled())
        return;
    if (Module1::PreferrenceWindowIsVisible) {
        if (PreferencesWindow* prefs = PreferencesWindow::existing())
            prefs->close();
    }
    Vellora1& main = Vellora1::instance();
    const struct {
        const char* preference;
        PaletteButton* button;
    } choices[] = {{"No Stamp", main.VLPrintOneCopyNoStamp},
                   {"With Stamp", main.VLPrintOneCopy},
                   {"With Note", main.PrintOneCopyWNote}};
    for (const auto& c : choices) {
        if (sameText(Module1::DragAndDropPrintPref, QLatin1String(c.preference))) {
            c.button->click();
            return;
        }
    }
}

DisplayStep displayStep(bool mainVisible, bool drawerVisible, const QString& lastVisible) {
    if (mainVisible)
        return DisplayStep::HideMain;
    if (drawerVisible)
        return DisplayStep::HideDrawer;
    if (sameText(lastVisible, QLatin1String("Vellora1")))
        return DisplayStep::ShowMain;
    if (sameText(lastVisible, QLatin1String("DrawerWindow")))
        return DisplayStep::ShowDrawer;
    return DisplayStep::Nothing;
}

void displayReleased() {
    if (!enabled())
        return;
    Vellora1& main = Vellora1::instance();
    DrawerWindow* drawer = DrawerWindow::existing();
    const DisplayStep step =
        displayStep(main.isVisible(), drawer && drawer->isVisible(), Module1::DisplayLastVisible);
    // A run that started without a display preference has no display shown last, and the next
    // press could not bring back what this one hides.
    if (displayStep(false, false, Module1::DisplayLastVisible) == DisplayStep::Nothing) {
        if (step == DisplayStep::HideMain)
            Module1::DisplayLastVisible = QStringLiteral("Vellora1");
        else if (step == DisplayStep::HideDrawer)
            Module1::DisplayLastVisible = QStringLiteral("DrawerWindow");
    }
    switch (step) {
    case DisplayStep::HideMain:
        main.hide();
        Module1::VelloraVisible = false;
        break;
    case DisplayStep::HideDrawer:
        drawer->hide();
        Module1::DrawerWindowVisible = false;
        Module1::VelloraVisible = false;
        break;
    case DisplayStep::ShowMain:
        main.show();
        Module1::VelloraVisible = true;
        break;
    case DisplayStep::ShowDrawer:
        DrawerWindow::instance().show();
        Module1::DrawerWindowVisible = true;
        break;
    case DisplayStep::Nothing:
        break;
    }
}

void saveReleased() {
    if (enabled())
        Vellora1::instance().ClipboardToPrintBoardPushButton->click();
}

} // namespace ShortcutReleases

/*
 * Holds the two operations on the application-wide globals. resetForNewRun returns every global in
 * Module1.h to its declared start value, so each new run or test begins alike.
 */
#include "Module1.h"

namespace Module1 {

void rememberUsersApplication(const AppWindow& window) {
    // A none window or one of Vellora's own leaves FrontMostApp as it was, so the last outside
    // application is kept.
    if (!window.isNone() && !window.isVellora())
        FrontMostApp = window;
}

void resetForNewRun() {
    FrontMostApp = AppWindow();
    SaveOldText.clear();
    VelloraVisible = false;
    DrawerWindowVisible = false;
    DisplayVelloraWindow = false;
    DisplayDrawWindow = false;
    DisplayLastVisible.clear();
    MinimizeDrawerWindow = false;
    DragAndDropPrintPref.clear();
    ShortCutsEnabled = false;
    PKS.clear();
    PKSValue = 0;
    HSKS.clear();
    HSKSValue = 0;
    SKS.clear();
    SKSValue = 0;
    PreferrenceWindowIsVisible = false;
    PrintBoardVisible = false;
    PrintBoardMenuItems = 0;
    OpeningPrintBoardTextValue = 0;
    DragNDropSaveFlag = false;
    PrintBoardWindowReopen = false;
    DragAndDropFlag.clear();
    CheckForSafari = AppWindow();
    CheckForFireFox.clear();
}

} // namespace Module1

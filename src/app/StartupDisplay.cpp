#include "StartupDisplay.h"

#include "core/Module1.h"
#include "core/Vellora1.h"
#include "display/DrawerWindow.h"
#include "display/FullDisplay.h"
#include "platform/Desktop.h"
#include "preferences/PreferencesWindow.h"
#include "settings/Settings.h"

#include <algorithm>

namespace StartupDisplay {

namespace {

void checkDisplayBox(PreferencesWindow& prefs, PreferenceBox* chosen) {
    for (PreferenceBox* b : {prefs.DefaultViewPrefCheckbox, prefs.DrawerWindowDefaultViewCheckBox,
                             prefs.MainWindowDefaultViewCheckBox})
        b->setChecked(b == chosen);
}

void setMainWindowFlags() {
    Module1::DisplayVelloraWindow = true;
    Module1::VelloraVisible = true;
    Module1::DisplayDrawWindow = false;
    Module1::DrawerWindowVisible = false;
    Module1::DisplayLastVisible = QStringLiteral("Vellora1");
}

void startAsDesktopPrinter(Vellora1& main, PreferencesWindow& prefs) {
    FullDisplay::enterDesktopPrinter(main, FullDisplay::kTagAsCreated);
    main.setWindowTitle(QString());
    checkDisplayBox(prefs, prefs.DefaultViewPrefCheckbox);
    DrawerWindow::instance().hide();
    setMainWindowFlags();
    prefs.hide();
}

void startAsDrawer(Vellora1& main, PreferencesWindow& prefs) {
    checkDisplayBox(prefs, prefs.DrawerWindowDefaultViewCheckBox);
    FullDisplay::ViewDrawer(main);
}

void startAsFullDisplay(PreferencesWindow& prefs) {
    checkDisplayBox(prefs, prefs.MainWindowDefaultViewCheckBox);
    DrawerWindow::instance().hide();
    setMainWindowFlags();
}

void readShortcutPreferences(PreferencesWindow& prefs) {
    if (Settings::shortcutsEnabled()) {
        prefs.KeyboardShortcutPrefCheckbox->setChecked(true);
        // After the check: the box's own action flips the flag on a change.
        Module1::ShortCutsEnabled = true;
    }
    // The shortcut window's field takes the letter when that window opens; the letter itself
    // is known from here on.
    if (const auto letter = Settings::readLetter(Settings::PrintingHotkey))
        Module1::PKS = *letter;
}

} // namespace

Mode chosen() {
    const auto value =
        Settings::readValue(Settings::DisplayPreference,
                            {QStringLiteral("IconifyTrue"), QStringLiteral("DrawerWindowTrue"),
                             QStringLiteral("MainDisplayTrue")});
    if (!value)
        return Mode::Unset;
    if (*value == QLatin1String("IconifyTrue"))
        return Mode::DesktopPrinter;
    if (*value == QLatin1String("DrawerWindowTrue"))
        return Mode::Drawer;
    return Mode::FullDisplay;
}

QPoint placement(std::optional<QPoint> saved, QSize screen, bool desktopPrinter) {
    QPoint at = saved.value_or(QPoint(screen.width() - 300, int(screen.height() / 2.0 - 200)));
    if (!saved && !desktopPrinter)
        return at;
    const int beyond = desktopPrinter ? 36 : 180;
    const int back = desktopPrinter ? 38 : 180;
    if (at.x() < 2)
        at.setX(2);
    else if (at.x() > screen.width() - beyond)
        at.setX(screen.width() - back);
    // Any four bytes are a position: one above or below the screen would leave the palette where
    // the user cannot see it or grab its title bar.
    const int height = desktopPrinter ? 38 : 374;
    at.setY(std::clamp(at.y(), kTitleRoom, std::max(kTitleRoom, screen.height() - height)));
    return at;
}

void open(Vellora1& main) {
    PreferencesWindow& prefs = PreferencesWindow::instance();
    // The narrow Drawer is known before a Drawer start opens it at its width.
    if (Settings::holds(Settings::MinimizedDrawer, QStringLiteral("DWMinimizeTrue"))) {
        prefs.MinDrawerWindowCheckBox->setChecked(true);
        Module1::MinimizeDrawerWindow = true;
    }
    const Mode mode = chosen();
    switch (mode) {
    case Mode::DesktopPrinter:
        startAsDesktopPrinter(main, prefs);
        break;
    case Mode::Drawer:
        startAsDrawer(main, prefs);
        break;
    case Mode::FullDisplay:
        startAsFullDisplay(prefs);
        break;
    case Mode::Unset:
        // The palette shows as in the Full Display: the menus must offer to hide it.
        setMainWindowFlags();
        break;
    }
    readShortcutPreferences(prefs);

    const QPoint at = placement(Settings::readPosition(Settings::MainWindowPosition),
                                desktop().screenSize(), mode == Mode::DesktopPrinter);
    main.setGeometry(at.x(), at.y(), main.width(), main.height());
    if (mode != Mode::Drawer)
        main.show();
}

} // namespace StartupDisplay

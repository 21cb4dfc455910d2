#include "StartupDisplay.h"

#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/Displays.h"
#include "platform/Desktop.h"
#include "settings/Settings.h"

#include <algorithm>

namespace StartupDisplay {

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

void open(MainPalette& main, Session& session) {
    Displays& displays = *main.findChild<Displays*>();
    const DisplayMode mode = session.preferences.startIn;
    displays.startIn(mode);
    const QPoint at = placement(Settings::readPosition(Settings::MainWindowPosition),
                                desktop().screenSize(), mode == DisplayMode::DesktopPrinter);
    main.setGeometry(at.x(), at.y(), main.width(), main.height());
    if (mode != DisplayMode::Drawer)
        main.show();
}

} // namespace StartupDisplay

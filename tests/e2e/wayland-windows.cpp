// Prints the compositor's windows through the Wayland layer's window list, one a line:
// "active<TAB>app_id<TAB>pid<TAB>title" (active is 1 or 0). KWin tells its window list only to a
// program its .desktop file names, so the harness asks this program rather than itself.
#include "platform/wayland/WaylandSession.h"
#include "platform/wayland/WaylandToplevels.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto session = WaylandSession::connect({}, &error);
    if (!session) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const auto windows = WaylandToplevels::create(*session, &error);
    if (!windows) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    for (const WaylandToplevel& window : windows->windows())
        printf("%d\t%s\t%lld\t%s\n", window.isActive() ? 1 : 0, qPrintable(window.appId()),
               static_cast<long long>(window.pid()), qPrintable(window.title()));
    return 0;
}

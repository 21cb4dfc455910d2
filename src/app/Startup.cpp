#include "Startup.h"

#include "Class1.h"
#include "Vellora1.h"
#include "menus/Menu.h"
#include "platform/Desktop.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

void startVellora() {
    Platform::initialize();
    Class1& application = Class1::instance();
    Settings::resetForNewRun();
    // Without its folder nothing can be kept; say so once and go on with the defaults.
    if (!Settings::folderExists())
        Settings::reportCannotKeep();
    Vellora1& main = Vellora1::instance();
    application.menu().attachTo(&main);
    main.show();
    main.repaint();
}

QString desktopLimits(const QString& platform, const QString& sessionType) {
    if (platform != QLatin1String("xcb")) {
        return QStringLiteral(
                   "Vellora is not running on an X11 display here (Qt's \"%1\" platform): it "
                   "cannot see which application is in front or ask it to copy, so No Stamp, "
                   "W/Date Stamp, W/Date+Note and the system-wide shortcuts cannot print what you "
                   "select.  Print and Clear (the Clipboard), Save to PrintBoard, drag-and-drop "
                   "onto Vellora and the PrintBoard work as usual.")
            .arg(platform);
    }
    // Through XWayland only X11 applications can be seen and asked to copy.
    if (sessionType == QLatin1String("wayland")) {
        return QStringLiteral(
            "This desktop session is not an X11 session.  Vellora can print the selections of "
            "X11 applications only; drag-and-drop and the Clipboard functions work as usual.");
    }
    return QString();
}

int runVellora(int argc, char** argv) {
    const bool hasDisplay =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fprintf(stderr, "Vellora needs a desktop session (X11): no display was found.\n"
                             "Start it from your desktop, or run 'make demo' for a private one.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setQuitOnLastWindowClosed(false);
    startVellora();
    const QString limits =
        desktopLimits(QGuiApplication::platformName(), qEnvironmentVariable("XDG_SESSION_TYPE"));
    if (!limits.isEmpty())
        desktop().showMessage(limits);
    Class1::instance().showTrayIcon();
    return app.exec();
}

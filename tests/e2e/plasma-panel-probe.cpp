// A Qt window on KWin that takes the panel role through the Wayland layer, at the place given on
// the command line ("X Y"); each further "X Y" line on its input moves it there, answered with
// "moved X Y" once KWin has it. Prints "ready" when the window is shown.
#include "platform/wayland/PlasmaShellWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

class Swatch final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: plasma-panel-probe X Y\n");
        return 4;
    }
    Swatch window;
    window.setTitle(QStringLiteral("plasma-panel-probe"));
    window.resize(160, 48);
    window.create();
    QString error;
    auto shell = PlasmaShellWindow::attach(&window, &error);
    if (!shell) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    shell->setRole(PlasmaShellWindow::Role::Panel);
    shell->setPanelTakesFocus(false);
    shell->setSkipTaskbar(true);
    shell->setSkipSwitcher(true);
    shell->setPosition(QPoint(atoi(argv[1]), atoi(argv[2])));
    window.show();
    if (!shell->sync()) {
        fprintf(stderr, "KWin did not answer\n");
        return 5;
    }
    printf("ready\n");
    fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        if (!fgets(line, sizeof line, stdin)) {
            QGuiApplication::quit();
            return;
        }
        int x = 0, y = 0;
        if (sscanf(line, "%d %d", &x, &y) != 2)
            return;
        shell->setPosition(QPoint(x, y));
        shell->sync();
        printf("moved %d %d\n", x, y);
        fflush(stdout);
    });
    return QGuiApplication::exec();
}

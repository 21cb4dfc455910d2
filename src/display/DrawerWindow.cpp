#include "DrawerWindow.h"

#include "core/Module1.h"
#include "platform/Desktop.h"
#include "platform/Platform.h"

DrawerWindow::DrawerWindow() {
    setObjectName(QStringLiteral("DrawerWindow"));
    // A utility window by its type, not a Qt::Tool, which would name an unmapped window as the
    // one it belongs to.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    Platform::makeUtilityWindow(*this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Vellora"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    resize(240, 115);
}

void DrawerWindow::Open() {
    const QSize screen = desktop().screenSize();
    setGeometry(screen.width() - 300, screen.height() - 2, width(), height());
}

void DrawerWindow::Close() {
    Module1::DrawerWindowVisible = false;
}

void DrawerWindow::setWidth(int w) {
    setGeometry(Left(), Top(), w, height());
    repaint();
}

void DrawerWindow::setHeight(int h) {
    setGeometry(Left(), Top(), width(), h);
}

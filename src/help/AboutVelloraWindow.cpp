/*
 * A single-instance About window showing one picture; open shows and raises the shared instance.
 */
#include "AboutVelloraWindow.h"

#include "WindowLook.h"

#include "platform/Pictures.h"

AboutVelloraWindow::AboutVelloraWindow() {
    dressWindow(*this, QStringLiteral("AboutVelloraWindow"), QStringLiteral("About Vellora 5.0"),
                QSize(542, 384), QColor(0xEF, 0xEF, 0xEF));

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    // The picture sits 2 points in from each edge: a 542×384 window holds a 538×380 well.
    ImageWell1->setGeometry(2, 2, 538, 380);
    // Drawn once per run and kept.
    ImageWell1->setPixmap(Pictures::get(QStringLiteral("Vellora52AboutBox"), QSize(538, 380)));
}

AboutVelloraWindow& AboutVelloraWindow::open() {
    AboutVelloraWindow& window = instance();
    window.show();
    window.raise();
    return window;
}

/*
 * Builds the fixed-size white "Save Changes" dialog: a warning icon, the question and three
 * buttons, each of which stores its own caption in ButtonPressed and hides the dialog. askForDrop
 * switches between the ordinary question and the drop question, which has no usable Cancel. Open
 * and Close both put back the ordinary question with Cancel enabled.
 */
#include "SaveChangesDialog.h"

#include "platform/Desktop.h"

#include <QStyle>

const QString SaveChangesDialog::kQuestion = QStringLiteral("Save changes to the PrintBoard?");
const QString SaveChangesDialog::kDropQuestion =
    QStringLiteral("Save changes to the PrintBoard before adding your dropped material?");

SaveChangesDialog::SaveChangesDialog() {
    setObjectName(QStringLiteral("SaveChangesDialog"));
    setWindowTitle(QStringLiteral("Save Changes"));
    setModal(true);
    // A question with its own buttons: no collapse box, no maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(345, 115);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(46, 46));
    place(Canvas1, 13, 14, 46, 46);
    StaticText1 = new QLabel(kQuestion, this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    setControlFont(StaticText1, QStringLiteral("Geneva"), 12);
    place(StaticText1, 65, 30, 240, 28);

    // Each button records its own caption, so a caller tells the answers apart by comparing
    // ButtonPressed with "Don't Save", "Cancel" or "Save". Hiding, rather than deleting, keeps the
    // dialog object for the next question.
    auto button = [this](const QString& name, const QString& caption, int left, int width) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        setControlFont(b, QStringLiteral("System"), 12);
        place(b, left, 75, width, 20);
        connect(b, &QPushButton::clicked, this, [this, caption] {
            ButtonPressed = caption;
            hide();
        });
        return b;
    };
    PushButton1 = button(QStringLiteral("PushButton1"), QStringLiteral("Don't Save"), 13, 90);
    PushButton3 = button(QStringLiteral("PushButton3"), QStringLiteral("Cancel"), 146, 69);
    PushButton2 = button(QStringLiteral("PushButton2"), QStringLiteral("Save"), 264, 69);
    // Return answers Save.
    PushButton2->setDefault(true);
}

void SaveChangesDialog::Open() {
    desktop().activateSelf();
    askForDrop(false);
}

// For a drop, the label starts higher (13 instead of 30) and is taller (44 instead of 28), so the
// longer drop question has room to wrap.
void SaveChangesDialog::askForDrop(bool drop) {
    PushButton3->setEnabled(!drop);
    if (drop) {
        place(StaticText1, 65, 13, 240, 44);
        StaticText1->setText(kDropQuestion);
    } else {
        place(StaticText1, 65, 30, 240, 28);
        StaticText1->setText(kQuestion);
    }
}

void SaveChangesDialog::Close() {
    askForDrop(false);
}

// Clicking goes through the button's own handler, so Escape leaves "Cancel" in ButtonPressed and
// hides the dialog. While Cancel is disabled, Escape does nothing and the dialog stays up until
// Save or Don't Save is pressed.
void SaveChangesDialog::reject() {
    // Escape answers Cancel, and only while Cancel can be chosen.
    if (PushButton3->isEnabled())
        PushButton3->click();
}

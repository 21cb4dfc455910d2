/*
 * Builds the fixed 300×300 layout shared by the note windows: a full-size NoteField with Cancel
 * and Add Note buttons beneath it. The buttons come back through reference parameters and the
 * field as the return value. Add Note is enabled only while the field has text. A click or
 * selection change in the field activates this application. The caller chooses the field's name
 * and font and the Add Note button's name, left edge and width.
 */
#include "NoteWindowLayout.h"

#include "core/Controls.h"
#include "core/NoteField.h"
#include "platform/Desktop.h"

namespace NoteWindowLayout {

NoteField* build(QWidget& window, const QString& title, const QString& fieldName,
                 const QString& fieldFont, PaletteButton*& cancel, const QString& cancelName,
                 PaletteButton*& add, const QString& addName, int addLeft, int addWidth) {
    // A fixed layout with only its close box: no collapse box, no maximize.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(title);
    window.setFixedSize(300, 300);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(0xC1, 0xC1, 0xCC));
    // setAutoFillBackground is needed for the window's Window colour to be painted at all.
    window.setPalette(p);
    window.setAutoFillBackground(true);

    auto* field = new NoteField(fieldName, &window);
    setControlFont(field, fieldFont, 12);
    // At -1,-1 and 302 wide, the field's frame overhangs each side edge by a pixel. Its height of
    // 263 ends above the buttons' row at 272.
    place(field, -1, -1, 302, 263);
    QPalette white = field->palette();
    white.setColor(QPalette::Base, Qt::white);
    field->setPalette(white);

    cancel = new PaletteButton(cancelName, QStringLiteral("Cancel"), &window);
    add = new PaletteButton(addName, QStringLiteral("Add Note"), &window);
    place(cancel, 25, 272, 72, 20);
    place(add, addLeft, 272, addWidth, 20);
    for (PaletteButton* b : {cancel, add}) {
        // Unlike palette buttons, these two take the focus from Tab, so the keyboard can reach
        // them.
        b->setFocusPolicy(Qt::TabFocus);
        setControlFont(b, QStringLiteral("Geneva"), 12);
    }
    add->setDefault(true);
    // The field starts empty, so Add Note starts disabled; the textChanged connection below
    // enables it once text appears.
    add->setEnabled(false);
    // A local copy lets the lambda capture the pointer by value rather than the caller's reference
    // parameter.
    PaletteButton* addButton = add;
    QObject::connect(field, &QPlainTextEdit::textChanged, &window, [field, addButton] {
        addButton->setEnabled(!field->toPlainText().isEmpty());
    });
    // Typing must reach the note even when another application was in front.
    QObject::connect(field, &QPlainTextEdit::selectionChanged, &window,
                     [] { desktop().activateSelf(); });
    QObject::connect(field, &NoteField::MouseDown, &window, [] { desktop().activateSelf(); });
    return field;
}

} // namespace NoteWindowLayout

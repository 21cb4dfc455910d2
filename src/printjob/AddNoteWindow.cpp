#include "AddNoteWindow.h"

#include "ClipboardSteps.h"
#include "Messages.h"
#include "SelectionJobs.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/NoteWindowLayout.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"
#include "platform/Timer.h"
#include "platform/WASTEfield.h"

AddNoteWindow::AddNoteWindow() {
    setObjectName(QStringLiteral("AddNoteWindow"));
    EditField3 = NoteWindowLayout::build(
        *this, QStringLiteral("Add a Note to Your Selection"), QStringLiteral("EditField3"),
        QStringLiteral("Geneva"), CancelButton, QStringLiteral("CancelButton"), AddNotePrMultButton,
        QStringLiteral("AddNotePrMultButton"), 110, 76);
    QPalette p = palette();
    const QPixmap metal = Pictures::get(QStringLiteral("LargeMetalpic"), QSize(300, 300));
    if (!metal.isNull())
        p.setBrush(QPalette::Window, QBrush(metal));
    setPalette(p);

    // The second job's Add Note, in the same place; openFor shows one of the two.
    AddNoteButton =
        new PaletteButton(QStringLiteral("AddNoteButton"), QStringLiteral("Add Note"), this);
    AddNoteButton->setFocusPolicy(Qt::TabFocus);
    setControlFont(AddNoteButton, QStringLiteral("Geneva"), 12);
    place(AddNoteButton, 202, 272, 76, 20);
    AddNoteButton->setDefault(true);
    AddNoteButton->setEnabled(false);
    connect(EditField3, &QPlainTextEdit::textChanged, this,
            [this] { AddNoteButton->setEnabled(!EditField3->toPlainText().isEmpty()); });

    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
    connect(AddNoteButton, &QPushButton::clicked, this, [this] { addNote(false); });
    connect(AddNotePrMultButton, &QPushButton::clicked, this, [this] { addNote(true); });
}

void AddNoteWindow::Open() {
    EditField3->setFocus();
}

void AddNoteWindow::openFor(bool withPageSetup) {
    Desktop& d = desktop();
    // The palette does not take the activation, so the application in front is the user's.
    Module1::FrontMostApp = d.GetFrontProcessCreator();
    d.BringProcessFront();
    AddNoteWindow& w = instance();
    w.show();
    w.activateWindow();
    placeNoteWindow(w);
    PaletteButton* shown = withPageSetup ? w.AddNotePrMultButton : w.AddNoteButton;
    PaletteButton* hidden = withPageSetup ? w.AddNoteButton : w.AddNotePrMultButton;
    hidden->hide();
    place(hidden, 110, 272, hidden->width(), 20);
    place(shown, 202, 272, shown->width(), 20);
    shown->show();
}

void AddNoteWindow::addNote(bool withPageSetup) {
    // The job is handed the main window's fields; the window only starts it.
    Vellora1& main = Vellora1::instance();
    SelectionJobs::startNoteJob(main, main.jobFields(), withPageSetup);
}

void AddNoteWindow::install(Vellora1& main) {
    connect(main.PrintOneCopyWNote, &QPushButton::clicked, &main, [] { openFor(false); });
    connect(main.PrintMultipleCopiesWNote, &QPushButton::clicked, &main, [] { openFor(true); });
}

QString AddNoteWindow::noteText() {
    // A window closed meanwhile holds no note.
    AddNoteWindow* w = existing();
    return w ? w->EditField3->note() : QString();
}

void AddNoteWindow::closeIfOpen() {
    if (AddNoteWindow* w = existing())
        w->close();
}

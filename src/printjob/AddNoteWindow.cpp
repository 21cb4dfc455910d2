#include "AddNoteWindow.h"

#include "ClipboardSteps.h"
#include "Messages.h"
#include "SelectionJobs.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/Vellora1.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"
#include "platform/Timer.h"
#include "platform/WASTEfield.h"

AddNoteWindow::AddNoteWindow() {
    setObjectName(QStringLiteral("AddNoteWindow"));
    // A fixed layout with only its close box: no collapse box, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Add a Note to Your Selection"));
    setFixedSize(300, 300);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(193, 193, 204));
    const QPixmap metal = Pictures::get(QStringLiteral("LargeMetalpic"), QSize(300, 300));
    if (!metal.isNull())
        p.setBrush(QPalette::Window, QBrush(metal));
    setPalette(p);
    setAutoFillBackground(true);

    EditField3 = new NoteField(QStringLiteral("EditField3"), this);
    setControlFont(EditField3, QStringLiteral("Geneva"), 12);
    place(EditField3, -1, -1, 302, 263);
    QPalette white = EditField3->palette();
    white.setColor(QPalette::Base, Qt::white);
    EditField3->setPalette(white);

    auto button = [this](const QString& name, const QString& caption, int left, int width) {
        auto* b = new PaletteButton(name, caption, this);
        b->setFocusPolicy(Qt::TabFocus);
        setControlFont(b, QStringLiteral("Geneva"), 12);
        place(b, left, 272, width, 20);
        return b;
    };
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 25, 72);
    AddNotePrMultButton =
        button(QStringLiteral("AddNotePrMultButton"), QStringLiteral("Add Note"), 110, 76);
    AddNoteButton = button(QStringLiteral("AddNoteButton"), QStringLiteral("Add Note"), 202, 76);
    for (PaletteButton* b : {AddNotePrMultButton, AddNoteButton}) {
        b->setDefault(true);
        b->setEnabled(false);
    }

    connect(EditField3, &QPlainTextEdit::textChanged, this, [this] {
        const bool hasNote = !EditField3->toPlainText().isEmpty();
        AddNoteButton->setEnabled(hasNote);
        AddNotePrMultButton->setEnabled(hasNote);
    });
    // Typing must reach the note even when another application was in front.
    connect(EditField3, &NoteField::MouseDown, this, [] { desktop().BringProcessFront(); });
    connect(EditField3, &QPlainTextEdit::selectionChanged, this,
            [] { desktop().BringProcessFront(); });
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
    if (startJob)
        startJob(withPageSetup);
}

void AddNoteWindow::install(Vellora1& main) {
    startJob = [&main, f = main.jobFields()](bool withPageSetup) {
        SelectionJobs::startNoteJob(main, f, withPageSetup);
    };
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

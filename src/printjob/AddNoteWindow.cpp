#include "AddNoteWindow.h"

#include "PrintJobs.h"
#include "core/MainPalette.h"
#include "core/NoteWindowLayout.h"
#include "core/Session.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"

#include <QAction>
#include <utility>

namespace {

// The note of the window that is open when the job reads it: a window closed meanwhile holds
// none.
class OpenNoteWindow final : public NoteSource {
public:
    QString note() const override { return AddNoteWindow::noteText(); }
    void notePrinted() const override { AddNoteWindow::closeIfOpen(); }
};

const OpenNoteWindow kOpenNoteWindow;

} // namespace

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
}

void AddNoteWindow::Open() {
    EditField3->setFocus();
}

void AddNoteWindow::openFor(bool withPageSetup, PrintJobs& jobs) {
    Desktop& d = desktop();
    // The palette does not take the activation, so the application in front is the user's.
    jobs.context().session.userWindow.remember(d.frontWindow());
    d.activateSelf();
    AddNoteWindow& w = instance();
    if (!std::exchange(w.m_connected, true)) {
        using Kind = SelectionJob::Kind;
        connect(w.AddNoteButton, &QPushButton::clicked, &jobs,
                [&jobs] { jobs.start(Kind::Note, &kOpenNoteWindow); });
        connect(w.AddNotePrMultButton, &QPushButton::clicked, &jobs,
                [&jobs] { jobs.start(Kind::NoteWithPageSetup, &kOpenNoteWindow); });
    }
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

void AddNoteWindow::install(MainPalette& main, PrintJobs& jobs) {
    connect(jobs.context().session.commands.dateNote, &QAction::triggered, &jobs,
            [&jobs] { openFor(false, jobs); });
    connect(main.DateNotePageSetupButton, &QPushButton::clicked, &jobs,
            [&jobs] { openFor(true, jobs); });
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

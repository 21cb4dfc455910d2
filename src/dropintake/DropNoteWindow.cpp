/*
 * A note window that hands the typed note to a finish callback and calls an abandon callback on
 * any other close. WA_DeleteOnClose makes every close also delete the window.
 */
#include "DropNoteWindow.h"

#include "core/NoteWindowLayout.h"

#include <QCloseEvent>

const DropNoteWindow::Look DropNoteWindow::kPrinting{
    QStringLiteral("Add a Note to What You Are Printing"), QStringLiteral("System"), 202, 72};
const DropNoteWindow::Look DropNoteWindow::kBoard{QStringLiteral("Add a Note"),
                                                  QStringLiteral("Geneva"), 197, 76};

DropNoteWindow::DropNoteWindow(const Look& look, Finish finish, std::function<void()> abandon)
    : m_finish(std::move(finish)), m_abandon(std::move(abandon)) {
    setObjectName(QStringLiteral("dropNoteWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    noteField =
        NoteWindowLayout::build(*this, look.title, QStringLiteral("noteField"), look.fieldFont,
                                cancelButton, QStringLiteral("cancelButton"), addNoteButton,
                                QStringLiteral("addNoteButton"), look.addLeft, look.addWidth);
    connect(addNoteButton, &QPushButton::clicked, this, [this] {
        // When finish returns false, the window stays open and m_done stays unset, so a later
        // close still abandons the drop.
        if (!m_finish(noteField->note()))
            return;
        m_done = true;
        close();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

void DropNoteWindow::showForNote() {
    show();
    activateWindow();
    placeNoteWindow(*this);
    noteField->setFocus();
}

// std::exchange sets m_done before abandon runs, so abandon fires at most once and never after a
// finished note.
void DropNoteWindow::closeEvent(QCloseEvent* event) {
    // Cancel and the close box abandon the drop alike, so that its material does not linger.
    if (!std::exchange(m_done, true))
        m_abandon();
    QWidget::closeEvent(event);
}

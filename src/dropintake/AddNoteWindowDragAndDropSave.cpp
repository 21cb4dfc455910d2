/*
 * Collects a note for a drop headed to the PrintBoard, then appends the dropped material, note and
 * stamp to the PrintBoard file. showForDrop keeps the drop's fields and shows the window. Add Note
 * pastes the composed entry onto the end of the print field by way of the Clipboard, then hands
 * the fields to PrintBoardDrop; Cancel discards the material. On every path the print field and
 * picture holder are emptied and the user's saved Clipboard is restored.
 */
#include "AddNoteWindowDragAndDropSave.h"

#include "DropSteps.h"
#include "PrintBoardDrop.h"
#include "core/Module1.h"
#include "core/NoteWindowLayout.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardWindow.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Stamp.h"

AddNoteWindowDragAndDropSave::AddNoteWindowDragAndDropSave() {
    setObjectName(QStringLiteral("AddNoteWindowDragAndDropSave"));
    AddNoteEditFieldDragAndDrop = NoteWindowLayout::build(
        *this, QStringLiteral("Add a Note"), QStringLiteral("AddNoteEditFieldDragAndDrop"),
        QStringLiteral("Geneva"), CancelButton, QStringLiteral("CancelButton"), AddNoteDandDSave,
        QStringLiteral("AddNoteDandDSave"), 197, 76);
    connect(AddNoteDandDSave, &QPushButton::clicked, this, [this] { addNote(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void AddNoteWindowDragAndDropSave::Open() {
    AddNoteEditFieldDragAndDrop->setFocus();
}

void AddNoteWindowDragAndDropSave::showForDrop(const JobFields& fields) {
    m_fields.emplace(fields);
    show();
    activateWindow();
    placeNoteWindow(*this);
}

void AddNoteWindowDragAndDropSave::addNote() {
    if (!m_fields)
        return;
    const JobFields& fields = *m_fields;
    WASTEfield& print = fields.print;
    WASTEfield& stamp = fields.stamp;
    Desktop& d = desktop();
    const QDateTime moment = Clock::current().now();
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    NoteField& note = *AddNoteEditFieldDragAndDrop;
    // For Image and Text drops, the entry wraps the note between the stamp text and a board stamp
    // line timed at the moment read above. Other drop kinds get the note alone.
    QString entry = note.note();
    if (Module1::DragAndDropFlag == QLatin1String("Image") ||
        Module1::DragAndDropFlag == QLatin1String("Text")) {
        entry = stamp.Text() + QStringLiteral("Note:  ") + entry + QStringLiteral("\r\r") +
                Stamp::boardStampLine(moment);
    }
    // The entry reaches the print field through the Clipboard. The caret is put at the end so
    // Paste appends after the dropped material, and the Clipboard is restored on both outcomes
    // below.
    Clipboard::setText(entry);
    print.SetSelection(print.GetTextLength(), print.GetTextLength());
    print.Paste();
    // Without the PrintBoard file nothing is appended, and the entry is thrown away along with the
    // material.
    if (PrintBoardFile::exists()) {
        PrintBoardDrop::appendStagedEntry(fields);
        print.SetText(QString());
        stamp.SetText(QString());
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
        ClipboardSteps::restoreSavedClipboard();
        DropSteps::emptyPictureHolder(fields.pictureHolder);
        close();
        if (Module1::PrintBoardWindowReopen) {
            PrintBoardWindow& board = PrintBoardWindow::instance();
            board.show();
        }
        return;
    }
    d.beep();
    d.BringProcessFront();
    d.showMessage(QStringLiteral("Vellora could not find the PrintBoard.  Please try again"));
    ClipboardSteps::restoreSavedClipboard();
    DropSteps::emptyPictureHolder(fields.pictureHolder);
    print.SetText(QString());
    stamp.SetText(QString());
    close();
}

void AddNoteWindowDragAndDropSave::cancel() {
    if (m_fields) {
        DropSteps::emptyPictureHolder(m_fields->pictureHolder);
        m_fields->print.SetText(QString());
    }
    desktop().SetProcessWithCreatorFront(Module1::FrontMostApp);
    close();
}

void AddNoteWindowDragAndDropSave::Close() {
    // Only a window shown for a drop has the user's Clipboard saved for its job.
    if (m_fields)
        ClipboardSteps::restoreSavedClipboard();
}

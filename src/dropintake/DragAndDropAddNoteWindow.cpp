#include "DragAndDropAddNoteWindow.h"

#include "DropSteps.h"
#include "core/Module1.h"
#include "core/NoteWindowLayout.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/CreatorCodes.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Stamp.h"

DragAndDropAddNoteWindow::DragAndDropAddNoteWindow() {
    setObjectName(QStringLiteral("DragAndDropAddNoteWindow"));
    EditField1 = NoteWindowLayout::build(
        *this, QStringLiteral("Add a Note to What You Are Printing"), QStringLiteral("EditField1"),
        QStringLiteral("System"), CancelPushButton, QStringLiteral("CancelPushButton"),
        AddNotePushButton, QStringLiteral("AddNotePushButton"), 202, 72);
    connect(AddNotePushButton, &QPushButton::clicked, this, [this] { addNote(); });
    connect(CancelPushButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void DragAndDropAddNoteWindow::Open() {
    EditField1->setFocus();
}

void DragAndDropAddNoteWindow::showForDrop(const JobFields& fields) {
    m_fields.emplace(fields);
    m_borrowing = true;
    show();
    activateWindow();
    placeNoteWindow(*this);
}

void DragAndDropAddNoteWindow::addNote() {
    if (!m_fields)
        return;
    // A retry after a print error borrows the Clipboard again, so the stamp it moves through
    // the Clipboard does not stay there in place of the user's.
    if (!m_borrowing) {
        if (!ClipboardSteps::mayStart())
            return;
        if (!ClipboardSteps::saveUsersClipboard(ClipboardSteps::WhileBorrowed::AsItIs))
            return;
        m_borrowing = true;
    }
    Desktop& d = desktop();
    const QDateTime moment = Clock::current().now();
    WASTEfield& stamp = m_fields->stamp;
    WASTEfield& print = m_fields->print;
    stamp.SetText(QString());
    // Both names hold the drop's creator code, so one address at most.
    if (const QString script = CreatorCodes::addressScriptFor(Module1::CheckForSafari);
        !script.isEmpty())
        Stamp::addAddress(stamp, script, m_sourceAddress);
    stamp.SetText(stamp.Text() + QStringLiteral("\r\rNote: ") + EditField1->note() +
                  QStringLiteral("\r\r") + Stamp::dateAndTime(moment) + QLatin1Char('\r') +
                  Stamp::PrintSeparator);
    stamp.SetSelection(0, stamp.GetTextLength());
    stamp.Copy();
    const int material = print.GetTextLength();
    print.SetSelection(material, material);
    print.Paste();
    const int code = print.Print();
    if (ClipboardSteps::isError(code)) {
        d.showMessage(QStringLiteral("Printing Error: ") + QString::number(code));
        ClipboardSteps::restoreSavedClipboard();
        m_borrowing = false;
        // The dropped material stays for the retry; only this attempt's note and stamp go.
        print.SetSelection(material, print.GetTextLength());
        print.Clear();
        stamp.SetText(QString());
        d.SetProcessWithCreatorFront(Module1::FrontMostApp);
        return;
    }
    EditField1->clear();
    print.SetText(QString());
    stamp.SetText(QString());
    ClipboardSteps::restoreSavedClipboard();
    m_borrowing = false;
    d.SetProcessWithCreatorFront(Module1::FrontMostApp);
    m_finished = true;
    close();
}

void DragAndDropAddNoteWindow::cancel() {
    if (m_fields) {
        DropSteps::emptyPictureHolder(m_fields->pictureHolder);
        m_fields->print.SetText(QString());
    }
    desktop().SetProcessWithCreatorFront(Module1::FrontMostApp);
    // Once a print error gave it back, the saved-Clipboard field may be another job's.
    if (m_borrowing)
        ClipboardSteps::restoreSavedClipboard();
    m_borrowing = false;
    m_finished = true;
    close();
}

void DragAndDropAddNoteWindow::Close() {
    // Closed with its close box, the window abandons the job as Cancel does, so the material
    // does not linger and the user's Clipboard comes back.
    if (!m_finished) {
        m_finished = true;
        cancel();
    }
}

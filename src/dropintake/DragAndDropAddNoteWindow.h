#pragma once

#include "core/Controls.h"
#include "core/JobFields.h"
#include "core/NoteField.h"
#include "core/SingletonWindow.h"

#include <optional>

// "Add a Note to What You Are Printing": finishes a drop on a printer target made with the
// "With Note" preference. Add Note prints the dropped material with the note and a stamp.
class DragAndDropAddNoteWindow final : public SingletonWindow<DragAndDropAddNoteWindow> {
    Q_OBJECT
public:
    DragAndDropAddNoteWindow();

    // Shows the window in its place for a drop that saved the user's Clipboard for this job and
    // left its material in the fields' print field.
    void showForDrop(const JobFields& fields);

    NoteField* EditField1;
    PaletteButton* CancelPushButton;
    PaletteButton* AddNotePushButton;

    // The page the held drop named (empty when it named none); its stamp shows that page.
    void setSourceAddress(const QString& address) { m_sourceAddress = address; }

protected:
    void Open() override;
    void Close() override;

private:
    void addNote();
    void cancel();
    bool m_finished = false;
    // Whether the user's Clipboard is saved for this window's job: from the drop until the job
    // ends, or a print error gives it back while the window waits for a retry.
    bool m_borrowing = false;
    QString m_sourceAddress;
    // The fields of the drop the window was shown for; set before its buttons can be used.
    std::optional<JobFields> m_fields;
};

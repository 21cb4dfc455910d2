#pragma once

#include "core/Controls.h"
#include "core/JobFields.h"
#include "core/NoteField.h"
#include "core/SingletonWindow.h"

#include <optional>

// "Add a Note": finishes a drop for the PrintBoard made with the "With Note" preference. Add
// Note appends the dropped material with the note and a stamp to the PrintBoard file.
class AddNoteWindowDragAndDropSave final : public SingletonWindow<AddNoteWindowDragAndDropSave> {
    Q_OBJECT
public:
    AddNoteWindowDragAndDropSave();

    // Shows the window in its place for a drop whose material waits in the fields' print field.
    void showForDrop(const JobFields& fields);

    NoteField* AddNoteEditFieldDragAndDrop;
    PaletteButton* CancelButton;
    PaletteButton* AddNoteDandDSave;

protected:
    void Open() override;
    void Close() override;

private:
    void addNote();
    void cancel();
    // The fields of the drop the window was shown for; set before its buttons can be used.
    std::optional<JobFields> m_fields;
};

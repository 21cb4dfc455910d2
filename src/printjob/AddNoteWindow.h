#pragma once

#include "core/Controls.h"
#include "core/NoteField.h"
#include "core/SingletonWindow.h"

class PrintJobs;
class MainPalette;

// The note window of the two "W/Date+Note" buttons: the user types a note, and Add Note starts
// the print job that prints the selection with the stamp and the note.
class AddNoteWindow final : public SingletonWindow<AddNoteWindow> {
    Q_OBJECT
public:
    AddNoteWindow();

    NoteField* EditField3;
    PaletteButton* CancelButton;
    PaletteButton* AddNotePrMultButton;
    PaletteButton* AddNoteButton;

    // The action of the main window's W/Date+Note buttons: remembers the application the user
    // works in, opens and places the window, showing the Add Note button of that job.
    static void openFor(bool withPageSetup, PrintJobs& jobs);

    // The note typed in the open window, with CR line breaks; empty when the window is closed.
    static QString noteText();
    // Closes the window when it is open, as its printed job ends.
    static void closeIfOpen();

    // Connects the main window's two W/Date+Note buttons and the note jobs to this window.
    static void install(MainPalette& window, PrintJobs& jobs);

protected:
    void Open() override;

private:
    bool m_connected = false;
};

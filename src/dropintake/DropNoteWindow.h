#pragma once

#include "core/Controls.h"
#include "core/NoteField.h"

#include <QWidget>
#include <functional>

// The note window of a drop made with the "With Note" preference: the user types a note, and
// Add Note finishes the drop with it (prints it, or adds it to the PrintBoard, as the drop's
// finish says). Cancel and the close box abandon the drop. The window deletes itself when it
// closes.
class DropNoteWindow final : public QWidget {
    Q_OBJECT
public:
    // How the window looks for each kind of drop: its title, its field's font and where its Add
    // Note button sits.
    struct Look {
        QString title;
        QString fieldFont;
        int addLeft;
        int addWidth;
    };
    static const Look kPrinting; // "Add a Note to What You Are Printing"
    static const Look kBoard;    // "Add a Note"

    // Finishes the drop with the note (CR line breaks); returns whether the window is done (a
    // failed print keeps it open for another try).
    using Finish = std::function<bool(const QString& note)>;

    DropNoteWindow(const Look& look, Finish finish, std::function<void()> abandon);

    NoteField* noteField;
    PaletteButton* cancelButton;
    PaletteButton* addNoteButton;

    // Shows the window in its place, for the user to type.
    void showForNote();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Finish m_finish;
    std::function<void()> m_abandon;
    bool m_done = false;
};

#pragma once

#include "platform/AppWindow.h"
#include "platform/Printing.h"

#include "core/Controls.h"
#include "core/SingletonWindow.h"
#include "platform/ContentSnapshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

class BoardFill;
class JobContext;
class Timer;
class MainPalette;
class BoardEditor;
class StyledTextField;

// "PrintBoard: Collect Info You Want to Print": the editor of the PrintBoard document.
class PrintBoardWindow final : public SingletonWindow<PrintBoardWindow> {
    Q_OBJECT
public:
    PrintBoardWindow();

    QLabel* FontLabel;
    QComboBox* fontpopup;
    QLabel* SizeLabel;
    QComboBox* sizepopup;
    PaletteButton* CancelPrintBoardButton;
    PaletteButton* PrintPrintBoardButton;
    PaletteButton* PrintSelectionPushButton;
    PaletteButton* SavePushButton;
    PaletteButton* FindPushButton;
    PaletteButton* ClearPushButton;
    PaletteButton* HelpPrintBoardButton;
    QLabel* ImageWell1;
    QLabel* StaticText1;
    BoardEditor* BoardEditorField;
    PaletteButton* PushButton1;

    // Used by the editing tools.
    bool suppresspopup = false;
    int lastfound = 0;
    int options = 0;
    QString wrd;

    // Returns whether the document differs from what was last loaded or saved, or holds changes
    // recovered from an earlier run that have not been saved since.
    bool hasUnsavedChanges() const;

    // Whether the rest of a large board is still coming in.
    bool loading() const;
    // Loads the rest of the board now: for whatever needs the whole of it (saving, printing,
    // finding, clearing, selecting all).
    void finishLoading();

    // The Find window's search: the whole board for term with the option bits of BoardEditor.
    void Find(const QString& term, int optionBits);
    // Edit > Find Next: the next hit of the last search, or a beep and a message at the end.
    void FindNext();
    // Whether Edit > Find Next is enabled: there is text and a search to continue.
    bool FindNextEnabled() const;
    // Edit > Find while this window is in front: the Find window beside the board.
    void EditFind();

    // The hidden button's action: the selection, or what is typed next, becomes plain and
    // black.
    void resetTypingStyle();

    // The main window's "Open PrintBoard" button.
    static void install(MainPalette& window, JobContext& jobs);

    // The window of the application the user works in, which the board returns to after a
    // drop on its picture well.
    const AppWindow& userWindow() const;

    // The quit check: with unsaved changes in the open PrintBoard, tells the user and returns
    // true; otherwise closes an open PrintBoard and returns false.
    static bool refuseQuit();

    // The page setup that "Print Selection" prints with.
    const PageSetup& selectionPageSetup() const { return m_selectionPageSetup; }

    // A drop for the PrintBoard closes an open board first; returns false when it stays open,
    // having unsaved changes that nothing may be added over.
    static bool closeForDrop();
    // Opens again a board that closeForDrop() closed: below besidePalette when it is given (a
    // drop on its "Open PrintBoard" button), else where it was.
    static void reopenAfterDrop(const QWidget* besidePalette);
    // The session is ending: the unsaved changes of an open PrintBoard are copied for the next
    // start (BoardRecovery) at once, and from here on the board closes without asking.
    static void endSession();

    // Opens the PrintBoard with the copy of an earlier run's unsaved changes, still unsaved.
    static void openRecovered();

    // Asked before saving over a board file another program changed.
    static const QString kChangedQuestion;
    static const QString kUnsavedAtQuit;

Q_SIGNALS:
    // A search or Find Next has ended: where Find Next goes on from may have changed.
    void findPlaceChanged();

protected:
    void Open() override;
    bool CancelClose() override;
    void Close() override;
    void changeEvent(QEvent* event) override;

private:
    PageSetup m_selectionPageSetup;
    void fillFontPopup();
    void fontChanged();
    void sizeChanged();
    // Shows the selection's font and size in the pop-ups without restyling anything.
    void syncPopups();
    void selectionChanged();
    void updateButtons();
    void contentChanged();
    // Saves the document, asking first when another program changed the file and telling why a
    // save failed; on success the current content becomes the clean state.
    bool saveDocument();
    void markClean();
    // Where a whole load leaves the insertion point: before the board's last character.
    void placeInsertionPoint();
    void fillFinished();
    // Loads the board, or the recovered copy of unsaved changes when one is being opened.
    void loadContent();
    // Copies the unsaved changes for a later start, or removes the copy when there are none.
    void keepForRecovery();
    // The whole board as it is now, the part still to come of a board that is loading too.
    QString wholeBoardHtml() const;

    ContentSnapshot m_clean;
    int m_cleanRevision = -1;
    bool m_dirty = false;
    // While a large board is loading; gone once it is whole.
    BoardFill* m_fill = nullptr;
    // Writes the copy for recovery a few seconds after the last change.
    Timer* m_recoveryTimer;
    bool m_recovered = false;
    bool m_sessionEnding = false;
    static inline bool s_opensRecovered = false;
};

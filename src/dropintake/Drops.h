#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "DropNoteWindow.h"
#include "printjob/JobContext.h"

struct DragItem;
class QTextDocument;
class SafeTextDocument;
class QWidget;
class MainPalette;

// What becomes of a drop on one of Vellora's targets: a print (the printer icon, the Drawer) or
// an entry of the PrintBoard ("Open PrintBoard", or the Drawer with Alt held), as it is, with
// the time-date stamp or with a note, as the drag-and-drop preference says. The drop is the
// document it prints or adds: it never goes through the user's Clipboard, which is borrowed
// only to ask a browser for the address of the page the material came from.
class Drops final : public QObject {
    Q_OBJECT
public:
    enum class Target { PrinterIcon, Drawer, OpenPrintBoardButton };

    Drops(JobContext& jobs, QWidget& palette, QObject* parent);

    // Takes a drop on target: refused with a beep while a job is under way, and with its
    // message when the item cannot be taken (a binary file).
    void take(const DragItem& item, Target target);

    // The note window of a drop that waits for its note, or nullptr.
    DropNoteWindow* pendingNote() const { return m_note; }

    // Makes the run's drops, children of main, and its printer icon and "Open PrintBoard"
    // button their targets.
    static Drops& install(MainPalette& main, JobContext& jobs);

Q_SIGNALS:
    // A drop on the Drawer, or one that waits for its note: the Preferences window goes, as it
    // would hide what the drop shows.
    void preferencesInTheWay();

private:
    // The printed drops (PrinterDrop.cpp).
    void print(const DragItem& item, bool onDrawer);
    void printDocument(const QTextDocument& document);
    void printWithNote(const DragItem& item, const SafeTextDocument& material, const QString& note,
                       bool* done);

    // The drops for the PrintBoard (PrintBoardDrop.cpp).
    void addToBoard(const DragItem& item, bool onDrawer);
    bool appendEntry(const QTextDocument& entry);
    void reopenBoard(bool onDrawer);

    // Shows the note window of a drop and holds every other start off until it closes.
    void waitForNote(DropNoteWindow* window);
    // A failed print lets other jobs start while the note window waits for another try, which
    // holds them off again; false when another job is under way.
    void letOthersStart() { m_held.reset(); }
    bool holdOthersAgain();

    JobContext& m_jobs;
    QWidget& m_palette;
    QPointer<DropNoteWindow> m_note;
    std::unique_ptr<JobContext::StartsHeld> m_held;
};

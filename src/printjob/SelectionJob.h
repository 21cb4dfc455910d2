#pragma once

#include "platform/AppWindow.h"
#include "platform/Timer.h"

#include <QDateTime>
#include <QObject>
#include <memory>

class ClipboardLoan;
class JobContext;
class QWidget;
class SafeTextDocument;

// Where a note job finds its note.
class NoteSource {
public:
    virtual ~NoteSource();
    // Returns the note the user typed (CR line breaks), or an empty text when there is none.
    virtual QString note() const = 0;
    // The job printed the note: its source is done with it.
    virtual void notePrinted() const = 0;
};

// One print of the user's selection in another application: it keeps the user's Clipboard,
// gives the application a second to settle, posts the copy command to it, a second later reads
// what arrived, prints it (with a stamp or a note where its kind says so), then gives the
// Clipboard back and returns the user to that application. It owns its two timers, its hold on
// the Clipboard, the window it returns to and its document, and ends through finish().
class SelectionJob final : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        NoStamp,
        DateStamp,
        NoStampWithPageSetup,
        DateStampWithPageSetup,
        Note,              // the note window's Add Note: no first second, a note in the stamp
        NoteWithPageSetup, // the same, with Page Setup first
    };

    // How a job ends.
    enum class Exit {
        ClipboardNotKept, // the user's Clipboard could not be kept whole: nothing was done
        VelloraInFront,   // Vellora itself was in front when the copy was due
        CannotAskForCopy, // this desktop cannot post the copy command
        NothingCopied,    // the copy brought an empty text: nothing was selected
        Repeat,           // the copy brought the text the last job printed
        NothingToPrint,   // the copy brought neither text nor a picture
        PageSetupFailed,
        PrintFailed,
        Printed, // printed, or the Print dialog was cancelled
    };

    // What the copy left on the Clipboard, as the read step judges it.
    enum class Copied {
        Empty,    // a text, but empty: the copy did not happen (nothing selected)
        Repeat,   // the same text as the last job's: the selection did not change
        Nothing,  // neither text nor picture
        Material, // the selection, to print
    };
    // offersText and text are the Clipboard's text, offersPicture whether it offers a picture
    // instead, lastText the text the last job copied.
    static Copied judge(bool offersText, const QString& text, bool offersPicture,
                        const QString& lastText);

    // palette is the window that hides when a No Stamp job finds nothing selected; note is read
    // when the copy has arrived, for the note kinds only.
    SelectionJob(Kind kind, JobContext& context, QWidget& palette, const NoteSource* note,
                 QObject* parent = nullptr);
    ~SelectionJob() override;

    Kind kind() const { return m_kind; }

    // Starts the job; it ends by itself with finished().
    void start();

Q_SIGNALS:
    void finished(SelectionJob::Exit exit);

private:
    bool isNote() const { return m_kind == Kind::Note || m_kind == Kind::NoteWithPageSetup; }
    bool hasStamp() const {
        return m_kind != Kind::NoStamp && m_kind != Kind::NoStampWithPageSetup;
    }
    bool hasPageSetup() const;
    bool keepClipboard();
    void copyStep();
    void readStep();
    void addStamp(const QDateTime& moment, const AppWindow& frontAtRead,
                  const QString& attachedAddress);
    bool pageSetupDone();
    void print();
    void finish(Exit exit);

    Kind m_kind;
    JobContext& m_context;
    QWidget& m_palette;
    const NoteSource* m_note;
    Timer m_settle;
    Timer m_copied;
    std::unique_ptr<ClipboardLoan> m_loan;
    AppWindow m_window;
    std::unique_ptr<SafeTextDocument> m_document;
    bool m_finished = false;
};

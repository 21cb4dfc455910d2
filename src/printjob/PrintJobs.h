#pragma once

#include "JobContext.h"
#include "SelectionJob.h"

#include <QObject>
#include <QPointer>

class Session;
class MainPalette;

// The print jobs of a run: starts each selection job, one at a time on the user's Clipboard,
// and keeps what they share. A start while a job has the Clipboard borrowed is refused with a
// beep, never queued: a queued job would later copy from whatever window is in front.
class PrintJobs final : public QObject {
    Q_OBJECT
public:
    PrintJobs(Session& session, QWidget& palette, QObject* parent);

    JobContext& context() { return m_context; }

    // Starts a job of kind; note is where a note kind finds its note.
    void start(SelectionJob::Kind kind, const NoteSource* note = nullptr);

    // The Page Setup button: the page setup that every later job and drop prints with.
    void pageSetup();

    // The job under way, or nullptr.
    SelectionJob* running() const { return m_running; }

    // Makes the run's print jobs, children of main, and connects the main window's print and
    // Page Setup buttons to them.
    static PrintJobs& install(MainPalette& main, Session& session);

Q_SIGNALS:
    void jobFinished(SelectionJob::Exit exit);

private:
    JobContext m_context;
    QWidget& m_palette;
    QPointer<SelectionJob> m_running;
};

/*
 * Creates the run's single PrintJobs object as a child of the main palette and wires the palette's
 * print and Page Setup actions and buttons to it. Each request starts one SelectionJob that shares
 * the JobContext and the palette. The job is tracked in m_running and deleted once it emits
 * finished, which is passed on as jobFinished.
 */
#include "PrintJobs.h"

#include "ClipboardLoan.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Desktop.h"

#include <QAction>

PrintJobs::PrintJobs(Session& session, QWidget& palette, QObject* parent)
    : QObject(parent), m_context(session), m_palette(palette) {}

void PrintJobs::start(SelectionJob::Kind kind, const NoteSource* note) {
    // A refused start does nothing further here.
    if (!m_context.mayStart())
        return;
    auto* job = new SelectionJob(kind, m_context, m_palette, note, this);
    // m_running is a QPointer, so it becomes null on its own once the finished job is deleted.
    m_running = job;
    connect(job, &SelectionJob::finished, this, [this, job](SelectionJob::Exit exit) {
        // The job is deleted with deleteLater rather than delete, because finished is emitted from
        // inside the job's own methods and the job must outlive that emit.
        job->deleteLater();
        Q_EMIT jobFinished(exit);
    });
    job->start();
}

void PrintJobs::pageSetup() {
    Desktop& d = desktop();
    d.activateSelf();
    d.pageSetup(m_context.pageSetup);
}

PrintJobs& PrintJobs::install(MainPalette& main, Session& session) {
    auto* jobs = new PrintJobs(session, main, &main);
    using Kind = SelectionJob::Kind;
    const Commands& commands = session.commands;
    connect(commands.noStamp, &QAction::triggered, jobs, [jobs] { jobs->start(Kind::NoStamp); });
    connect(commands.dateStamp, &QAction::triggered, jobs,
            [jobs] { jobs->start(Kind::DateStamp); });
    connect(commands.pageSetup, &QAction::triggered, jobs, &PrintJobs::pageSetup);
    // The Page Setup variants have buttons of their own outside the palette's visible area.
    const std::pair<PaletteButton*, Kind> buttons[] = {
        {main.NoStampPageSetupButton, Kind::NoStampWithPageSetup},
        {main.DateStampPageSetupButton, Kind::DateStampWithPageSetup},
    };
    for (const auto& [button, kind] : buttons)
        connect(button, &QPushButton::clicked, jobs, [jobs, kind = kind] { jobs->start(kind); });
    return *jobs;
}

#include "Drops.h"

#include "DragItem.h"
#include "DropNoteWindow.h"
#include "DropTarget.h"
#include "PrintBoardDrop.h"
#include "PrinterDrop.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Desktop.h"

Drops::Drops(JobContext& jobs, QWidget& palette, QObject* parent)
    : QObject(parent), m_jobs(jobs), m_palette(palette) {}

void Drops::take(const DragItem& item, Target target) {
    // Before anything is recorded: a refused drop must not change where the running job
    // returns the user to.
    if (!m_jobs.mayStart())
        return;
    Desktop& d = desktop();
    if (!item.refusal.isEmpty()) {
        d.beep();
        d.showMessage(item.refusal);
        return;
    }
    // The application the material was dragged from goes back to the front when the job ends,
    // not the one an earlier selection job took its selection from.
    m_jobs.session.userWindow.remember(item.source);
    if (target == Target::OpenPrintBoardButton)
        addToBoard(item, false);
    else
        print(item, target == Target::Drawer);
}

void Drops::waitForNote(DropNoteWindow* window) {
    m_note = window;
    m_held = std::make_unique<JobContext::StartsHeld>(m_jobs);
    connect(window, &QObject::destroyed, this, [this] { m_held.reset(); });
    Q_EMIT preferencesInTheWay();
    desktop().activateSelf();
    window->showForNote();
}

bool Drops::holdOthersAgain() {
    if (m_held)
        return true;
    if (!m_jobs.mayStart())
        return false;
    m_held = std::make_unique<JobContext::StartsHeld>(m_jobs);
    return true;
}

Drops& Drops::install(MainPalette& main, JobContext& jobs) {
    auto* drops = new Drops(jobs, main, &main);
    DropTarget::install(main.PrinterIconButton,
                        [drops](const DragItem& item) { drops->take(item, Target::PrinterIcon); });
    DropTarget::install(main.OpenPrintBoardButton, [drops](const DragItem& item) {
        drops->take(item, Target::OpenPrintBoardButton);
    });
    return *drops;
}

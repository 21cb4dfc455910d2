#include "SessionEnd.h"

#include "core/MainPalette.h"
#include "platform/TerminationSignals.h"
#include "printboard/PrintBoardWindow.h"

#include <QCoreApplication>
#include <QThread>

namespace SessionEnd {

void install(QObject* owner) {
    auto* catcher = new TerminationSignals(owner);
    QObject::connect(catcher, &TerminationSignals::received, catcher, [] { end(); });
}

void end() {
    PrintBoardWindow::endSession();
    // The windows close as at Quit, keeping their places; nothing asks any more.
    MainPalette::quitApplication();
    // Out of any dialog that was up, too. Without a running event loop (a test) there is nothing
    // to leave, and the call would make the next loop end at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace SessionEnd

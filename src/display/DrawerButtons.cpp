// The Drawer's buttons: each presses the main window's button of the same function, so the work
// is done where the main window's own buttons do it.

#include "DrawerWindow.h"

#include "FullDisplay.h"

#include "core/Controls.h"
#include "core/Module1.h"
#include "core/Session.h"
#include "core/Vellora1.h"
#include "platform/Desktop.h"
#include "printjob/ClipboardCommands.h"
#include "printjob/PrintJobs.h"

void DrawerWindow::connectButtons(Vellora1& main) {
    const auto presses = [this](QPushButton* ours, QPushButton* theirs) {
        connect(ours, &QPushButton::clicked, this, [theirs] { theirs->click(); });
    };
    presses(DwPrintOneWStampPushButton, main.VLPrintOneCopy);
    presses(QWPrintOneWDateNotePushButton, main.PrintOneCopyWNote);
    presses(ClipboardToPrintBoardDrawerWindowPushButton, main.ClipboardToPrintBoardPushButton);
    presses(PrintClipboardDrawerWindowPushButton, main.PrintClipboardPushButton);
    presses(PrintMWStampDrawerWindowPushButton, main.ClearClipboardPushButton);
    presses(DWOpenPrintBoardPushbutton, main.PushButton1);
    presses(DWPreferencesPushbutton, main.PreferencesPushButton);
    presses(DWHelpPushbutton, main.VLHelp);

    presses(PushButton1, main.PageSetUpPushButton);
    JobContext& jobs = main.findChild<PrintJobs*>()->context();
    connect(DWPrintOneNoStampPushButton, &QPushButton::clicked, this, [&main, &jobs] {
        // The application the last selection came from, in case the click on the Drawer took
        // the activation from it.
        desktop().activate(jobs.session.userWindow.window());
        main.VLPrintOneCopyNoStamp->click();
    });

    connect(IconifyButton, &QPushButton::clicked, this, [this, &main, &jobs] {
        if (desktop().commandKeyDown()) {
            ClipboardCommands::printClipboard(jobs);
            return;
        }
        FullDisplay::setMainFlags();
        FullDisplay::enterDesktopPrinter(main, FullDisplay::kTagDesktopPrinterFromDrawer);
        main.show();
        close();
        Module1::VelloraVisible = true;
        Module1::DisplayLastVisible = QStringLiteral("Vellora1");
    });
    connect(BevelButton1, &QPushButton::clicked, this, [this, &main] {
        FullDisplay::setMainFlags();
        // Hidden while it showed the Full Display, windowshaded or not: it comes back as it was.
        if (main.isHidden() && main.width() > 100) {
            main.show();
        } else {
            FullDisplay::restoreFullDisplay(main);
            main.show();
        }
        close();
        Module1::DisplayLastVisible = QStringLiteral("Vellora1");
    });
}

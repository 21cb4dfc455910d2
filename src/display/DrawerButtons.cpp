// The Drawer's buttons: each presses the main window's button of the same function, so the work
// is done where the main window's own buttons do it.

#include "DrawerWindow.h"

#include "FullDisplay.h"

#include "core/Controls.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "core/Vellora1.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printjob/ClipboardFunctions.h"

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

    connect(DWPrintOneNoStampPushButton, &QPushButton::clicked, this, [&main] {
        // The application the last selection came from, in case the click on the Drawer took
        // the activation from it.
        desktop().SetProcessWithCreatorFront(Module1::FrontMostApp);
        main.VLPrintOneCopyNoStamp->click();
    });
    connect(PushButton1, &QPushButton::clicked, this, [&main] {
        desktop().BringProcessFront();
        main.EditField2->PageSetup();
    });

    connect(IconifyButton, &QPushButton::clicked, this, [this, &main] {
        if (desktop().commandKeyDown()) {
            ClipboardFunctions::printClipboard(main.jobFields().clipboardBuffer);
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

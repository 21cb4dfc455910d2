// The Drawer's buttons: each triggers the command of its function, as the palette's buttons do.

#include "DrawerWindow.h"

#include "FullDisplay.h"

#include "Displays.h"
#include "core/Controls.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "platform/Desktop.h"
#include "printjob/ClipboardCommands.h"

#include <QAction>
#include <utility>

void DrawerWindow::connectButtons(MainPalette& main) {
    Displays& displays = m_displays;
    const Commands& commands = displays.session().commands;
    const std::pair<QAbstractButton*, QAction*> buttons[] = {
        {DwPrintOneWStampPushButton, commands.dateStamp},
        {QWPrintOneWDateNotePushButton, commands.dateNote},
        {ClipboardToPrintBoardDrawerWindowPushButton, commands.saveToPrintBoard},
        {PrintClipboardDrawerWindowPushButton, commands.printClipboard},
        {ClearClipboardDrawerButton, commands.clearClipboard},
        {DWOpenPrintBoardPushbutton, commands.openPrintBoard},
        {DWPreferencesPushbutton, commands.preferences},
        {DWHelpPushbutton, commands.help},
        {PageSetupDrawerButton, commands.pageSetup},
    };
    for (const auto& [button, command] : buttons)
        bindToCommand(button, command);
    connect(DWPrintOneNoStampPushButton, &QPushButton::clicked, this, [&displays] {
        // The application the last selection came from, in case the click on the Drawer took
        // the activation from it.
        desktop().activate(displays.session().userWindow.window());
        displays.session().commands.noStamp->trigger();
    });

    connect(PrinterIconButton, &QPushButton::clicked, this, [this, &main, &displays] {
        if (desktop().commandKeyDown()) {
            ClipboardCommands::printClipboard(displays.jobs());
            return;
        }
        displays.paletteIsTheDisplay();
        FullDisplay::enterDesktopPrinter(main, FullDisplay::kTagDesktopPrinterFromDrawer);
        main.show();
        close();
        displays.session().display.setPaletteShown(true);
        displays.session().display.setLastShown(DisplayState::Display::Palette);
    });
    connect(BevelButton1, &QPushButton::clicked, this, [this, &main, &displays] {
        displays.paletteIsTheDisplay();
        // Hidden while it showed the Full Display, windowshaded or not: it comes back as it was.
        if (!(main.isHidden() && main.width() > 100))
            FullDisplay::restoreFullDisplay(main);
        main.show();
        close();
        displays.session().display.setLastShown(DisplayState::Display::Palette);
    });
}

/*
 * Wires the main palette to the run's subsystems in one fixed order. The buttons are bound to the
 * session's commands first. PrintJobs is installed next, because its JobContext is what the
 * clipboard commands, drops, displays and PrintBoard windows are installed with. Then come the
 * preferences, shortcut and help windows. Handlers for quit and close save the palette's position.
 * Last, a one-second single-shot timer registers the shortcuts and writes the preferences back.
 * Several lambdas hold the session by reference, so it must outlive the palette and its timer.
 */
#include "Wiring.h"

#include "AppMenus.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/Displays.h"
#include "dropintake/Drops.h"
#include "help/AboutVelloraWindow.h"
#include "help/HelpDisplayWindow.h"
#include "help/HelpTagSwitch.h"
#include "hotkeys/KeyboardShortcutWindow.h"
#include "menus/Menu.h"
#include "platform/Timer.h"
#include "preferences/PreferencesWindow.h"
#include "printboard/PrintBoardWindow.h"
#include "printboard/SaveToPrintBoard.h"
#include "printjob/AddNoteWindow.h"
#include "printjob/ClipboardCommands.h"
#include "printjob/PrintJobs.h"
#include "settings/PreferencesFile.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <utility>

namespace {

// The palette's buttons trigger the commands.
void bindPaletteButtons(MainPalette& main, const Commands& commands) {
    // Each button is paired with the command it triggers, so adding a palette button takes one
    // line here.
    const std::pair<QAbstractButton*, QAction*> buttons[] = {
        {main.NoStampButton, commands.noStamp},
        {main.DateStampButton, commands.dateStamp},
        {main.DateNoteButton, commands.dateNote},
        {main.PageSetUpPushButton, commands.pageSetup},
        {main.ClipboardToPrintBoardPushButton, commands.saveToPrintBoard},
        {main.PrintClipboardPushButton, commands.printClipboard},
        {main.ClearClipboardPushButton, commands.clearClipboard},
        {main.OpenPrintBoardButton, commands.openPrintBoard},
        {main.PreferencesPushButton, commands.preferences},
        {main.VLHelp, commands.help},
    };
    for (const auto& [button, command] : buttons)
        bindToCommand(button, command);
}

// The help windows and the help-tag switch, on the main window and in the Help menu.
void wireHelp(MainPalette& main, const Commands& commands) {
    // The help-tag switch and the help window are installed before the two menu actions below are
    // connected to them.
    HelpTagSwitch::install(main);
    HelpDisplayWindow::install(commands);
    QObject::connect(commands.helpTags, &QAction::triggered, &main,
                     [&main] { HelpTagSwitch::TurnHelpTagsOnOff(main); });
    QObject::connect(commands.about, &QAction::triggered, &main,
                     [] { AboutVelloraWindow::open(); });
}

} // namespace

void wireMainWindow(MainPalette& main, Session& session) {
    Commands& commands = session.commands;
    bindPaletteButtons(main, commands);
    // This comes first: the context it returns is needed by every install that follows.
    PrintJobs& jobs = PrintJobs::install(main, session);
    JobContext& context = jobs.context();
    ClipboardCommands::install(main, context);
    AddNoteWindow::install(main, jobs);
    Drops& drops = Drops::install(main, context);
    // A drop that finds the Preferences window in the way closes it, if one is open.
    QObject::connect(&drops, &Drops::preferencesInTheWay, &main, [] {
        if (PreferencesWindow* prefs = PreferencesWindow::existing())
            prefs->close();
    });
    Displays& displays = Displays::install(main, session, context);
    QObject::connect(commands.showHide, &QAction::triggered, &displays,
                     [&displays] { displays.toggle(); });
    PreferencesWindow::install(session);
    PrintBoardWindow::install(main, context);
    SaveToPrintBoard::install(main, context);
    KeyboardShortcutWindow::install(session);
    QObject::connect(commands.shortcutKeys, &QAction::triggered, &main, [] {
        KeyboardShortcutWindow& w = KeyboardShortcutWindow::instance();
        w.show();
        w.activateWindow();
    });
    wireHelp(main, commands);

    // Quitting from the button saves the position first, because quitApplication ends the run.
    QObject::connect(main.QuitButton, &QPushButton::clicked, &main, [&main] {
        Settings::writePosition(Settings::MainWindowPosition, QPoint(main.Left(), main.Top()));
        MainPalette::quitApplication();
    });
    // Every handler shares the pointer, and this one only ever sets it to true, so a refusal from
    // another handler still stands.
    QObject::connect(&main, &MainPalette::CloseAsked, &main, [](bool* refuse) {
        if (PrintBoardWindow::refuseQuit())
            *refuse = true;
    });
    // Closing the window also saves the position, so it is kept whichever way the palette goes.
    QObject::connect(&main, &MainPalette::Closing, &main, [&main] {
        Settings::writePosition(Settings::MainWindowPosition, QPoint(main.Left(), main.Top()));
    });

    // A second after start-up, once the palette is on the screen, the shortcuts are registered
    // and the preferences written back, so that a first start leaves its files and a damaged
    // one is mended.
    auto* registration = new Timer(QStringLiteral("registerShortcutsTimer"), 1000, &main);
    // The session is captured by reference. The timer is a child of the palette, so it cannot run
    // after the palette is gone.
    registration->setAction([&session] {
        KeyboardShortcutWindow::registerAtLaunch();
        PreferencesFile::write(session.preferences);
    });
    // Single mode makes the registration and the write-back happen once per start.
    registration->setMode(Timer::ModeSingle);
}

#include "Wiring.h"

#include "Class1.h"
#include "core/Vellora1.h"
#include "display/FullDisplay.h"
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
#include "settings/Settings.h"

#include <QAction>

namespace {

// The help windows and the help-tag switch, on the main window and in the Help menu.
void wireHelp(Vellora1& main) {
    HelpTagSwitch::install(main);
    HelpDisplayWindow::install(main);
    Menu& menu = Class1::instance().menu();
    auto item = [&menu](const char* name) { return menu.item(QString::fromLatin1(name)); };
    QObject::connect(item("HelpTurnHelpTagsOnOff"), &QAction::triggered, &main,
                     [&main] { HelpTagSwitch::TurnHelpTagsOnOff(main); });
    QObject::connect(item("HelpViewVelloraHelpFile"), &QAction::triggered, &main,
                     [] { HelpDisplayWindow::open(); });
    QObject::connect(item("AppleAboutVellora"), &QAction::triggered, &main,
                     [] { AboutVelloraWindow::open(); });
}

} // namespace

void wireMainWindow(Vellora1& main, Session& session) {
    PrintJobs& jobs = PrintJobs::install(main, session);
    JobContext& context = jobs.context();
    ClipboardCommands::install(main, context);
    AddNoteWindow::install(main, jobs);
    Drops& drops = Drops::install(main, context);
    QObject::connect(&drops, &Drops::preferencesInTheWay, &main, [] {
        if (PreferencesWindow* prefs = PreferencesWindow::existing())
            prefs->close();
    });
    FullDisplay::install(main);
    PreferencesWindow::install(main);
    PrintBoardWindow::install(main, context);
    SaveToPrintBoard::install(main, context);
    wireHelp(main);

    QObject::connect(main.QuitButton, &QPushButton::clicked, &main, [&main] {
        Settings::writePosition(Settings::MainWindowPosition, QPoint(main.Left(), main.Top()));
        Vellora1::quitApplication();
    });
    QObject::connect(&main, &Vellora1::CloseAsked, &main, [](bool* refuse) {
        if (PrintBoardWindow::refuseQuit())
            *refuse = true;
    });
    QObject::connect(&main, &Vellora1::Closing, &main, [&main] {
        Settings::writePosition(Settings::MainWindowPosition, QPoint(main.Left(), main.Top()));
    });

    // The Preferences window opens hidden so that its Open step loads the settings; one second
    // later it closes again, and its Close step writes them back.
    PreferencesWindow::instance().hide();
    // The shortcut window too, so that it loads the letters; the timer registers them.
    KeyboardShortcutWindow::install(main);
    main.InitializePKSTimer->setAction([] {
        KeyboardShortcutWindow::setHotKeysAtLaunch();
        // A window the user opened in the meantime is theirs to close.
        if (PreferencesWindow* prefs = PreferencesWindow::existing();
            prefs && !prefs->isVisible()) {
            prefs->resize(1, 1);
            prefs->close();
        }
    });
}

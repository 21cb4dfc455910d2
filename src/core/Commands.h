#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;

// One QAction for each command of Vellora. The palette's buttons, the Drawer's, the menus, the
// tray, the system-wide shortcuts and `vellora --press` all trigger these; the part whose
// behaviour a command is connects its triggered signal when it is installed, and the state a
// command depends on sets whether it is enabled.
class Commands final : public QObject {
    Q_OBJECT
public:
    explicit Commands(QObject* parent = nullptr);

    // Printing what the user selected in another application.
    QAction* const noStamp;
    QAction* const dateStamp;
    QAction* const dateNote;
    QAction* const pageSetup;
    // The Clipboard.
    QAction* const saveToPrintBoard;
    QAction* const printClipboard;
    QAction* const clearClipboard;
    // Vellora's windows and displays.
    QAction* const openPrintBoard;
    QAction* const preferences;
    QAction* const shortcutKeys;
    QAction* const hideVellora;
    QAction* const showVellora;
    QAction* const quit;
    QAction* const viewDesktopPrinter;
    QAction* const viewDrawer;
    QAction* const viewFullDisplay;
    // Help.
    QAction* const help;
    QAction* const helpTags;
    QAction* const tipsPage;
    QAction* const updatesPage;
    QAction* const about;
    // Editing the PrintBoard.
    QAction* const undo;
    QAction* const redo;
    QAction* const cut;
    QAction* const copy;
    QAction* const paste;
    QAction* const selectAll;
    QAction* const find;
    QAction* const findNext;
    // The File menu's Find, which the File menu has always shown disabled.
    QAction* const fileFind;

    // Returns the command that `vellora --press NAME` names ("no-stamp"), or nullptr.
    QAction* byPressName(const QString& name) const;
    // The names `vellora --press` takes, in the order the help lists them.
    static QStringList pressNames();

    // Hides Vellora when it shows and shows it when it is hidden: the display shortcut's and
    // `vellora --press show-hide`'s command.
    QAction* const showHide;
};

// Makes a click of button trigger command, and button enabled while command is.
void bindToCommand(QAbstractButton* button, QAction* command);

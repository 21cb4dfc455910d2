#pragma once

#include "core/SingletonWindow.h"

#include <QPushButton>

class StyledTextField;

// "Printboard Help": the PrintBoard's help text, which it can print.
class PrintBoardHelpWindow final : public SingletonWindow<PrintBoardHelpWindow> {
    Q_OBJECT
public:
    PrintBoardHelpWindow();

    StyledTextField* PrintBoardHelpEditField;
    QPushButton* PrintPrintBoardHelp;

    // The PrintBoard's "Help" button: shows the window and reloads the help text.
    static void showHelp();

    // Prints the help text on the default printer without a dialog, blocks of 540 by 720 points
    // at a margin of 36, with its styles.
    void printHelp();

    static const QString kNoHelpFile;
};

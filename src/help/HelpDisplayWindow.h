#pragma once

#include "core/Controls.h"
#include "core/SingletonWindow.h"

#include <QPageLayout>

class Commands;
class MainPalette;
class StyledTextField;

// "Vellora Help": the help document, with buttons for the About window, printing the help and
// the user's guide.
class HelpDisplayWindow final : public SingletonWindow<HelpDisplayWindow> {
    Q_OBJECT
public:
    HelpDisplayWindow();

    StyledTextField* EditFieldHelpDisplay;
    PaletteButton* HelpAboutVLButton;
    PaletteButton* HelpPrintButton;
    PaletteButton* ViewQuickStartGuide;

    static const QString kHelpMissing;
    static const QString kGuideMissing;
    // The first line of the printed help.
    static const QString kPrintedHeading;
    // The user's guide beside the application.
    static const QString kGuide;

    // Shows the window, creating it (and loading the help) when it is not open.
    static HelpDisplayWindow& open();

    // The main window's "Help" button opens the window.
    static void install(const Commands& commands);

    // The printed page: blocks of 540 by 720 points.
    static QPageLayout printLayout();

protected:
    void Open() override;

private:
    void printHelp();
    void viewUsersGuide();
};

/*
 * Switches the main palette between its full form and the 36 x 38 Desktop Printer by hiding or
 * showing nine controls, moving the printer button, resizing, and keeping the left edge on screen.
 * The form is read back from the Quit button's visibility, so both switches must work on the same
 * list that holds it. install runs the one-time setup, including windowshade arrows that step the
 * height through fixed stages.
 */
#include "FullDisplay.h"

#include "MainWindowHelpTags.h"
#include "core/HelpTags.h"
#include "core/MainPalette.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"

namespace FullDisplay {

const QString kTagAsCreated = QStringLiteral(
    "Click once to create a Desktop Printer. Click again to restore the full display.\r\r"
    "Use the Title Bar to drag the Desktop Printer.  \r\r"
    "Command-click printer icon to print the Clipboard.\r\r"
    "Drag & drop clipping files & text/images onto printer icon/Desktop Printer to print them.");
const QString kTagDesktopPrinter = QStringLiteral(
    "Click button once to restore the full display\r\r"
    "Use the Title Bar to drag the Desktop Printer.  Command-click printer icon to print the "
    "Clipboard.\r\r"
    "Drag & drop clipping files or selections of text/graphics onto printer icon to print them.");
const QString kTagDesktopPrinterFromView = QStringLiteral(
    "Click button once to restore full display\r\r"
    "Use Title Bar to drag Desktop Printer.  Command-click printer icon to print the "
    "Clipboard.\r\r"
    "Drag & drop clipping files or selections of text/graphics onto printer icon to print them.");
const QString kTagDesktopPrinterFromDrawer = QStringLiteral(
    "Click button once to restore full display\r\r"
    "Use Title Bar to drag Desktop Printer.\r\r"
    "Command-click printer icon to print the Clipboard.\r\r"
    "Drag & drop clipping files or selections of text/graphics onto printer icon to print them.");
const QString kTagFullDisplay = QStringLiteral(
    "Click button once to create a Desktop Printer.  Click again to restore full display.\r\r"
    "Command-click printer icon to print the Clipboard.\r\r"
    "Drag & drop clipping files or selections of text/graphics onto printer icon to print them.");

namespace {

// The nine controls the Desktop Printer hides.
QList<QWidget*> nineControls(MainPalette& w) {
    return {w.QuitButton,
            w.VLHelp,
            w.DateStampPageSetupButton,
            w.DateNotePageSetupButton,
            w.DateStampButton,
            w.DateNoteButton,
            w.HelpTagsCheckbox,
            w.LittleArrows1,
            w.PreferencesPushButton};
}

// Keeps the full palette's left edge between 2 and the screen width less 180. On a 1280-wide
// screen a left of 1200 becomes 1100, and a left of 0 becomes 2.
void clampFullDisplayLeft(MainPalette& w) {
    const int sw = desktop().screenSize().width();
    if (w.Left() < 2)
        w.setLeft(2);
    else if (w.Left() > sw - 180)
        w.setLeft(sw - 180);
}

void arrow(MainPalette& w, bool up) {
    // Steps only from a height in this list: up moves to the next entry, a shorter window, and
    // down moves to the one before. From 301, up gives 182 and down gives 374. At either end, or
    // at any height not listed, nothing changes.
    static const int stages[] = {374, 301, 182, 135};
    for (int i = 0; i < 4; ++i) {
        if (w.height() != stages[i])
            continue;
        const int next = up ? i + 1 : i - 1;
        if (next >= 0 && next < 4)
            w.setSize(w.width(), stages[next]);
        return;
    }
}

} // namespace

// Only the Quit button's hidden state records the form, so nothing else may hide it.
bool isDesktopPrinter(const MainPalette& w) {
    return w.QuitButton->isHidden();
}

void enterDesktopPrinter(MainPalette& w, const QString& tip) {
    for (QWidget* control : nineControls(w))
        control->hide();
    HelpTags::set(w.PrinterIconButton, tip);
    w.setWindowTitle(QStringLiteral("VL"));
    place(w.PrinterIconButton, 0, 1, 36, 38);
    w.PrinterIconButton->show();
    w.setSize(36, 38);
    // Keeps the whole 36-pixel window on screen. On a 1280-wide screen with a left of 1260, only
    // 20 pixels show, so the left becomes 1244. The left edge is then held at 2 or more.
    const int sw = desktop().screenSize().width();
    if (sw - w.Left() < 36)
        w.setLeft(sw - 36);
    if (w.Left() < 2)
        w.setLeft(2);
}

void restoreFullDisplay(MainPalette& w) {
    for (QWidget* control : nineControls(w))
        control->show();
    w.setWindowTitle(QStringLiteral("Vellora"));
    HelpTags::set(w.PrinterIconButton, kTagFullDisplay);
    place(w.PrinterIconButton, 137, 7, 36, 38);
    w.setSize(176, 374);
    // A Desktop Printer parked near the right edge would overhang once widened to 176, so the left
    // is pulled back within the full palette's range.
    clampFullDisplayLeft(w);
}

void install(MainPalette& w) {
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, QColor(0x9E, 0xC6, 0xFF));
    const QPixmap metal = Pictures::get(QStringLiteral("MetalDark"), QSize(176, 374));
    // Without the metal picture, the window keeps the plain blue fill set just above.
    if (!metal.isNull())
        palette.setBrush(QPalette::Window, QBrush(metal));
    w.setPalette(palette);
    w.setAutoFillBackground(true);
    // Captions on the dark metal read in white; the buttons keep their own colours.
    for (QWidget* text : QList<QWidget*>{w.PrintOneLabel, w.PrintMultipleCopiesLabel, w.StaticText1,
                                         w.HelpTagsCheckbox}) {
        QPalette light = text->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(light);
    }

    w.PrinterIconButton->setIcon(
        QIcon(Pictures::get(QStringLiteral("NewPrinter2"), QSize(36, 38))));
    w.PrinterIconButton->setIconSize(QSize(32, 34));
    w.PrinterIconButton->setFlat(true);
    HelpTags::set(w.PrinterIconButton, kTagAsCreated);
    HelpTags::installMainWindowTags(w);

    // The lambdas capture the window by reference; naming it as the context object ends the
    // connections when it is destroyed.
    QObject::connect(w.LittleArrows1, &LittleArrows::Up, &w, [&w] { arrow(w, true); });
    QObject::connect(w.LittleArrows1, &LittleArrows::Down, &w, [&w] { arrow(w, false); });
}

} // namespace FullDisplay

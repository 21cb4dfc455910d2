#pragma once

#include <QString>

class MainPalette;

// The main window's two forms: the Full Display palette and the 36 x 38 Desktop Printer, and
// the windowshade arrows. Displays switches between them.
namespace FullDisplay {

// Sets up the main window's pictures and help tags and connects its windowshade arrows.
void install(MainPalette& window);

// Returns whether the main window shows the Desktop Printer (its Quit button is hidden).
bool isDesktopPrinter(const MainPalette& window);

// Shrinks the main window to the Desktop Printer with the printer button's help tag tip.
void enterDesktopPrinter(MainPalette& window, const QString& tip);

// Brings back the whole Full Display, 176 x 374.
void restoreFullDisplay(MainPalette& window);

// The printer button's help tags.
extern const QString kTagAsCreated;
extern const QString kTagDesktopPrinter;
extern const QString kTagDesktopPrinterFromView;
extern const QString kTagDesktopPrinterFromDrawer;
extern const QString kTagFullDisplay;

} // namespace FullDisplay

#pragma once

#include <QString>

class Canvas;
struct DragItem;
class WASTEfield;

// Steps the drop jobs share.
namespace DropSteps {

// The start of every drop job: refuses it with a beep while another job borrows the Clipboard,
// refuses an item that cannot be taken, with its message, and records the application it came
// from; returns whether the job goes on.
bool begin(const DragItem& item);

// Puts the item's picture into the picture holder and from there on the Clipboard, or its text
// on the Clipboard as plain text.
void putOnClipboard(const DragItem& item, Canvas& pictureHolder);

// Empties the picture holder.
void emptyPictureHolder(Canvas& pictureHolder);

// Closes the Preferences window if it is open.
void closePreferences();

// Returns whether the creator code is one of the two browsers.
bool isBrowser(const QString& creator);

// Runs the address script of the browser the item came from, with the page the item names;
// false for an item from any other application.
bool runAddressScriptFor(const DragItem& item);

} // namespace DropSteps

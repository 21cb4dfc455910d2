#pragma once

#include "platform/Clipboard.h"

class QMimeData;
class WASTEfield;

// The steps every job that borrows the Clipboard shares.
namespace ClipboardSteps {

// Returns whether the Clipboard holds something worth saving: text other than exactly "1", or
// a picture.
bool worthSaving(const QMimeData& clipboard);

// What the Clipboard offers while the job borrows it.
enum class WhileBorrowed {
    AsItIs,      // the job puts its own material on it next
    AnEmptyText, // a copy that does not happen then shows as an empty text
};

// The first step of every job that borrows the Clipboard: keeps every format of the user's
// Clipboard, as bytes, in the emptied saved-Clipboard field and starts the borrowing. A
// Clipboard that is not worth saving is not emptied afterwards. When the program that holds the
// Clipboard does not answer in time, says so and returns false: nothing is borrowed, the
// Clipboard is untouched, and the job must end.
bool saveUsersClipboard(WASTEfield& saved, WhileBorrowed afterwards);
// The same, telling nothing: a caller with something to undo first (a timer it started) tells
// the user itself, with tellClipboardUnreadable().
bool keepUsersClipboard(WASTEfield& saved, WhileBorrowed afterwards);
void tellClipboardUnreadable();

// Gives the user's Clipboard back: copies the whole saved-Clipboard field and empties it.
// This ends the borrowing.
void restoreSavedClipboard(WASTEfield& saved);

// Whether a job borrows the Clipboard: from the moment it saved the user's Clipboard until it
// gave it back. Meanwhile what the Clipboard holds is the job's, not the user's.
bool borrowing();

// The first call of every start of a job that borrows or reads the Clipboard: while another job
// has it borrowed, the Clipboard holds that job's material and the user's own is saved, so a
// second save would lose it. Returns false, after a beep and nothing else, when the start is
// refused.
bool mayStart();

// Select all of the print field and set it plain, "Geneva", 12, black.
void styleReset(WASTEfield& field);

// Posts the copy command to the application in front: Command down, C down, C up, Command up.
// When this desktop cannot post keys, gives the user's Clipboard back from saved, says so and
// returns false: the job must end.
bool postCopyCommand(WASTEfield& saved);

// Returns whether a print or page setup code is an error (neither done nor cancelled).
bool isError(int code);

} // namespace ClipboardSteps

#pragma once

#include "ClipboardLoan.h"

class QMimeData;
class WASTEfield;

// The steps every job that borrows the Clipboard shares. One loan at most holds the user's
// Clipboard at a time; these steps take it, mark it and give it back.
namespace ClipboardSteps {

// Returns whether the Clipboard holds something worth saving: text other than exactly "1", or
// a picture.
bool worthSaving(const QMimeData& clipboard);

using WhileBorrowed = ClipboardLoan::WhileBorrowed;

// The first step of every job that borrows the Clipboard: keeps every format of the user's
// Clipboard, as bytes, and starts the borrowing. A Clipboard that is not worth saving is not
// emptied afterwards. When it cannot be kept whole (its owner does not answer, or not for every
// format), says so and returns false: nothing is borrowed, the Clipboard is untouched, and the
// job must end.
bool saveUsersClipboard(WhileBorrowed afterwards);
// The same, telling nothing: a caller with something to undo first (a timer it started) tells
// the user itself, with tellClipboardNotKept(why).
bool keepUsersClipboard(WhileBorrowed afterwards, ClipboardLoan::Refusal* why);
void tellClipboardNotKept(ClipboardLoan::Refusal why);

// Notes that what the Clipboard holds now is the job's own doing (the copy it asked for, a page
// address it fetched): a later change by another program is the user's newer copy, which giving
// back leaves alone.
void markJobContent();

// Notes that the job asks another program to copy: changes until the next mark are the job's.
void expectJobCopy();

// Gives the user's Clipboard back, every format byte for byte, unless the user copied something
// newer meanwhile. This ends the borrowing; harmless when nothing is borrowed.
void restoreSavedClipboard();

// At quit: gives back a Clipboard a job still borrows, and hands what Vellora itself holds on
// the Clipboard (a copy made in one of its windows) to the desktop, so that it outlives
// Vellora.
void handOverForQuit();

// Forgets a loan left by an earlier run without giving it back (a new run begins in tests).
void resetForNewRun();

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
// When this desktop cannot post keys, gives the user's Clipboard back, says so and returns
// false: the job must end.
bool postCopyCommand();

// Returns whether a print or page setup code is an error (neither done nor cancelled).
bool isError(int code);

} // namespace ClipboardSteps

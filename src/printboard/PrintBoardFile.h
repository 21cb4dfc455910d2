#pragma once

#include "BoardSlices.h"
#include "platform/Files.h"

#include <QString>
#include <functional>
#include <optional>

class QTextDocument;
class StyledTextField;

// The PrintBoard document ":Vellora Resources:PrintBoard", in the styled text field's own
// format. Saving replaces it atomically; a file that cannot be read is never overwritten, and
// a file another program changed since it was loaded is replaced only when the caller says so.
namespace PrintBoardFile {

enum class Loaded { Missing, Whole, SetAside, Refused };

// Loads the board over the whole content of field, keeping its read-only setting. A file that
// exists but cannot be read, or holds more text than the window can take (bounds()), is renamed
// aside so that nothing overwrites it, or, when it cannot be renamed or is no ordinary file,
// left as it is and never saved over in this run; either way the field is left as it was and
// the user is told (beep and message).
Loaded load(StyledTextField& field);

// The board cut into slices for a window that shows its start at once and loads the rest as it
// comes (BoardFill): a board larger than one slice, or with paragraphs too long for the window,
// in the board field's own shape. Nothing otherwise, and load() then loads it whole, or says
// what is wrong with it.
std::optional<BoardSlices> readInSlices();

// The same for the bytes of a whole board document read elsewhere (a recovered copy).
std::optional<BoardSlices> sliced(QByteArray bytes);

// What the board's window can take in bounded time: the slices it loads a step at a time, and
// the characters of text of the whole board, which it lays out as they come and keeps in
// memory. load() refuses a larger board as it refuses an unreadable one, and no save or append
// writes one.
struct Bounds {
    BoardSlices::Bounds slice{256 * 1024, 16 * 1024, 8 * 1024};
    qsizetype board = 16'000'000;
};
// Sets the bounds (tests and benchmarks); Bounds{} restores the program's own.
void setBounds(const Bounds& bounds);
const Bounds& bounds();
// "N characters of text, more than the M the PrintBoard can show", for the messages.
QString moreTextThanShown(qsizetype characters);

enum class Saved { Done, Failed, ChangedOnDisk };

// Writes the field's whole content to the board. ChangedOnDisk (nothing written) when another
// program changed the file since it was last loaded or saved here, unless overChanges; Failed
// (the old file whole, failureCause() says why) when it cannot be written or would hold more
// text than the window can open. Writers in other processes wait for each other.
Saved save(const StyledTextField& field, bool overChanges = false);

// Adds an entry at the end of the board: pasteEntry puts it at the insertion point of the field
// board, there at the end of the board's last paragraph. The file then holds what loading the
// whole board into board, pasting and saving would write, but only the entry and that
// paragraph go through the field: the rest of the file is copied as it is. A paragraph too long
// for the window is broken (BoardParagraphs). The old file stays until the new one has been
// written whole in its place, and a board the window could not open is not written; the caller
// tells the user of a failure in its own words.
Saved appendEntry(StyledTextField& board, const std::function<void(StyledTextField&)>& pasteEntry);

// Adds entry, styles and pictures with it, at the end of the board, as the other appendEntry
// does.
Saved appendEntry(const QTextDocument& entry);

// Whether appendEntry may copy the board rather than load it all (tests and benchmarks compare).
void setSplices(bool splices);

// Why the last save failed, completing "could not be saved because ...".
QString failureCause();

// "The PrintBoard could not be saved because <cause>, so <consequence>", with advice where the
// folder is at fault.
QString notSavedMessage(const QString& consequence);

// The version of the board file this run last loaded or saved: a save replaces only that one
// without asking. A recovered copy of unsaved changes brings back the version it was made from.
Files::Identity knownVersion();
void setKnownVersion(const Files::Identity& version);

// Renames the file at relativePath to "<its name> (why <date>)" so that nothing overwrites it;
// returns the new name, or nothing with *cause set.
std::optional<QString> setAside(const QString& relativePath, const QString& why, QString* cause);

// Returns whether the board file exists.
bool exists();

// Returns whether the folder that keeps the board exists.
bool folderExists();

// Gives back to the system, once the events now waiting have run, the memory that a board
// closed or loaded whole freed: its document, pictures and layout go with their window, but the
// allocator keeps what they held for the process. The board window calls it as it closes.
void giveBackMemorySoon();

// Forgets what this run knew of the file (a new run).
void resetForNewRun();

} // namespace PrintBoardFile

#pragma once

class PrintBoardWindow;
class QMimeData;

// The "D+D" field: pictures that the board itself would not take are dropped here and added
// to the board, followed by two blanks and two line breaks.
namespace PictureWell {

// Makes the board's ImageWell1 take drops.
void install(PrintBoardWindow& board);

// The drag leaves the well without a drop.
void left(PrintBoardWindow& board);
// Material is dropped on the well.
void dropped(PrintBoardWindow& board, const QMimeData& mime);

inline const char* const kDropTextOnBoard =
    "Please drop selections of text directly onto the PrintBoard.  Only graphics/pictures that "
    "aren't directly accepted by the PrintBoard should be dropped onto this field.";
inline const char* const kNoPicture =
    "No picture is available to add to the PrintBoard!  Please try again.";

} // namespace PictureWell

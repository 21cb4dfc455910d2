#pragma once

#include <QDateTime>
#include <QString>

class QTextCharFormat;
class QTextCursor;

// The pieces of every stamp of the application: the moment as a date text and a time text,
// the separator lines, and the stamp's own style.
namespace Stamp {

inline const QString PrintSeparator =
    QStringLiteral("---------------------------Selection--------------------------");
inline const QString PrintBoardSeparator =
    QStringLiteral("----------------------Selection---------------------");

// The locale's long date ("Friday, December 11, 2026").
QString dateText(const QDateTime& moment);

// The locale's time of day with seconds, without a time zone ("9:30:02 AM").
QString timeText(const QDateTime& moment);

// Date text, two blanks, time text: the stamp line.
QString dateAndTime(const QDateTime& moment);

// The end of a PrintBoard entry: the stamp line, the board's separator and two line breaks.
QString boardStampLine(const QDateTime& moment);

// The style of a stamp: "Lucida Grande" 12, plain, black.
QTextCharFormat style();

// Inserts text (CR line breaks) at cursor in style.
void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& style);

} // namespace Stamp

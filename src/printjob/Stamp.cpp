/*
 * Turns a moment into the pieces of a stamp: the locale's long date, the locale's long time with
 * its zone letters taken out, the two joined by two blanks, and the ending of a PrintBoard entry.
 * It also gives the character format a stamp is inserted in.
 */
#include "Stamp.h"

#include "platform/Clipboard.h"

#include <QLocale>
#include <QTextCharFormat>
#include <QTextCursor>

namespace Stamp {

QString dateText(const QDateTime& moment) {
    return QLocale().toString(moment.date(), QLocale::LongFormat);
}

QString timeText(const QDateTime& moment) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // The long time format ends with the time zone; a stamp shows the time of day only.
    format.remove(QLatin1Char('t'));
    format = format.trimmed();
    return QLocale().toString(moment.time(), format);
}

QString dateAndTime(const QDateTime& moment) {
    return dateText(moment) + QStringLiteral("  ") + timeText(moment);
}

QString boardStampLine(const QDateTime& moment) {
    // The breaks are CR, the same form insertText takes.
    return dateAndTime(moment) + QLatin1Char('\r') + PrintBoardSeparator + QStringLiteral("\r\r");
}

QTextCharFormat style() {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QStringLiteral("Lucida Grande")});
    format.setFontPointSize(12);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setForeground(QBrush(Qt::black));
    return format;
}

void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    cursor.insertText(MimeText::toDesktop(text), format);
}

} // namespace Stamp

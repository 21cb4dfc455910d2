#pragma once

#include <QString>
#include <QStringView>

// The bounds put on HTML from outside before Qt's importer reads it, so that no HTML can make a
// layout overflow the stack or never finish, and the characters a saved document cannot hold.
namespace HtmlBounds {

// Returns what Qt's HTML parser skips between "<" and a tag's name, and what ends the name, as
// the inside of a regular expression's character class: every space it knows, not only ASCII's,
// or a tag spelled "< img" would slip past a scan of tags.
const QString& spaces();

// HTML as the importer may take it: without NULs (a NUL means nothing in HTML, and kept in an
// address written back it makes the board unreadable), flattened where it nests deeper than a
// layout can take, and with its lengths bounded.
QString bounded(QString html);

// Returns whether the structure elements of html nest deeper than a layout can take.
bool tooDeep(const QString& html);

// Returns whether the character of text at i is one that a saved document cannot hold: a NUL
// makes the file unreadable, a lone half of a surrogate pair does not come back, and the
// placeholder of a picture does not come back without its picture.
bool unsavableAt(QStringView text, qsizetype i);

// Returns whether text holds a character that a saved document cannot hold.
bool hasUnsavable(QStringView text);

} // namespace HtmlBounds

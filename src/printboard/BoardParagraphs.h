#pragma once

#include <QByteArray>

class QTextDocument;

// Breaks paragraphs too long for the board's window. The window lays out a paragraph whole,
// at every change to it and at every key typed into it, in time that grows with its length: a
// one-line clipping of megabytes would keep the window busy for seconds at a time, minutes at
// ten megabytes. A paragraph longer than the bound becomes several, each broken after the last
// blank before the bound (or at the bound when the last eighth of it has none): every character
// stays, in its order and style, and only paragraph breaks are added.
namespace BoardParagraphs {

// Breaks the top-level paragraphs of a board file's body (bytes from to to, in the shape the
// board's fields write) that hold more than bound characters; the bytes as they are when there
// is none. Each part of a broken paragraph keeps the paragraph's and the runs' styles.
QByteArray breakLong(const QByteArray& file, qsizetype from, qsizetype to, qsizetype bound);

// The same in a document, for the paragraphs from offset on.
void breakLong(QTextDocument& document, int from, qsizetype bound);

// Returns the number of characters of text in bytes of a board file: outside the tags, an
// entity counting as one. Pictures are in tags and count nothing.
qsizetype textCharacters(const char* bytes, qsizetype size);
// The same for the body of a file, or of the start of one: its head's styles are no text.
qsizetype bodyCharacters(const QByteArray& file);

} // namespace BoardParagraphs

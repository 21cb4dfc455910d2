#pragma once

#include <QString>

// Reading a file that was dropped on the application: only its text takes part.
namespace DroppedFile {

enum class Result { Text, TooLarge, NotText, Unreadable };

// Dropped text files larger than this are refused.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

// Reads a local file as text with CR line breaks: UTF-16 or UTF-32 with a byte order mark,
// else UTF-8, else Latin-1. A file whose type (by name and content) is not a kind of plain text,
// or that holds NUL bytes or other control characters of binary data, is NotText; nothing is
// read past kMaxBytes.
Result readText(const QString& localPath, QString& text);

// Judges bytes read from a file named fileName (or from no file, when it is empty) as readText
// judges a file, at any length: Text, with text the bytes decoded and their line breaks as they
// were, or NotText.
Result judgeText(const QString& fileName, const QByteArray& bytes, QString& text);

// Returns the message that tells the user why a dropped file was refused.
QString refusal(Result result, const QString& fileName);

} // namespace DroppedFile

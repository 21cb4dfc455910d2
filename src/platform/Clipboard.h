#pragma once

#include "ClipboardSnapshot.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class QMimeData;

// The system Clipboard as the application sees it. Texts inside the application use CR line
// breaks; at this boundary they become the desktop's LF and back.
//
// An empty text counts as text: after setText(""), offersText() is true. The print jobs rely on
// this to tell "the copy did not happen" (an empty text) from "nothing at all".
namespace Clipboard {

// Returns whether the Clipboard offers text (plain text, possibly empty).
bool offersText();

// Returns whether the Clipboard offers a picture.
bool offersPicture();

// Returns the Clipboard's text with CR line breaks, or an empty text when it offers none.
QString text();

// Returns the Clipboard's picture, or a null image when it offers none.
QImage picture();

// Puts text (CR line breaks) on the Clipboard as plain text, replacing what it held.
void setText(const QString& text);

// Puts a picture on the Clipboard, replacing what it held.
void setPicture(const QImage& picture);

// Puts exactly these formats on the Clipboard; takes ownership of data.
void setMimeData(QMimeData* data);

// Returns what the Clipboard holds now; never null.
const QMimeData* mimeData();

// Returns a deep copy of every format the Clipboard holds, byte for byte.
QMimeData* snapshot();

// How long reading another program's Clipboard may take in all.
constexpr int kReadMs = 2000;

// Returns every format the Clipboard holds, byte for byte, read within about ms milliseconds in
// all; nothing when the program that holds it does not answer in time.
std::optional<ClipboardSnapshot> snapshotWithin(int ms);

// Ends a use of the Clipboard. Nothing needs closing on this desktop; kept so the calls read
// as the jobs are written.
void release();

// Returns a count that grows each time a program other than this one takes the Clipboard;
// counting starts with the first call.
quint64 changesByOthers();

// Returns whether the Clipboard's content was put there by this application, by any of its
// windows or through this wrapper.
bool heldByUs();

} // namespace Clipboard

// Formats and line-break conversions shared by the Clipboard and drops.
namespace MimeText {

// Converts LF and CRLF line breaks to CR.
QString toInternal(QString text);

// Converts CR line breaks to LF.
QString toDesktop(QString text);

// Returns a deep copy of every format of data, byte for byte. Qt's own picture object is copied
// only when data holds no picture bytes and the picture is a real one.
QMimeData* copyOf(const QMimeData& data);

// Returns whether data offers text: plain text (possibly empty), or styled text with characters.
bool offersText(const QMimeData& data);

// Returns the text data offers with CR line breaks, or an empty text when it offers none.
QString textIn(const QMimeData& data);

// Returns the picture data offers (as an image or as image/* bytes), or a null image.
QImage pictureIn(const QMimeData& data);

} // namespace MimeText

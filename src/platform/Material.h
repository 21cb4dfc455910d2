#pragma once

class QImage;
class QMimeData;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Material that comes from outside (a copy, a drop, the Clipboard) put into a document.
namespace Material {

// Inserts data at cursor, as a paste does: styled text (HTML) with its styles, through the one
// safe resolver, so that nothing it names is ever read; plain text in plainStyle, with LF line
// breaks; a picture as an embedded picture (a browser's copied picture comes as an <img> of a
// web address beside the picture itself: the picture is taken). The cursor ends after it.
void insert(QTextCursor& cursor, const QMimeData& data, const QTextCharFormat& plainStyle);

// Inserts picture at cursor as a picture embedded in the cursor's document.
void insertPicture(QTextCursor& cursor, const QImage& picture);

// Inserts the whole of source at cursor, styles and pictures with it.
void insertDocument(QTextCursor& cursor, const QTextDocument& source);

// Returns whether data holds anything insert() would insert: text, styled text or a picture.
bool canInsert(const QMimeData& data);

} // namespace Material

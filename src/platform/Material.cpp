/*
 * Puts outside data into a document at a cursor. insert chooses by what the data holds. HTML comes
 * first and is converted against the target document, but HTML whose text trims to empty gives way
 * to a picture the data also carries. Next comes non-empty plain text, passed through savable and
 * toDesktop. A lone picture comes last. insertDocument copies another document's whole selection
 * through HTML, so its pictures are added to the target.
 */
#include "Material.h"

#include "Clipboard.h"
#include "StyledHtml.h"

#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

namespace Material {

void insertPicture(QTextCursor& cursor, const QImage& picture) {
    QTextImageFormat format;
    // addPicture returns the name under which the document holds the picture, and the image format
    // refers to it by that name.
    format.setName(StyledHtml::addPicture(*cursor.document(), picture));
    cursor.insertImage(format);
}

void insert(QTextCursor& cursor, const QMimeData& data, const QTextCharFormat& plainStyle) {
    const QImage picture = MimeText::pictureIn(data);
    if (data.hasHtml()) {
        const QTextDocumentFragment fragment =
            StyledHtml::toFragment(data.html(), *cursor.document());
        if (!picture.isNull() && fragment.toPlainText().trimmed().isEmpty())
            insertPicture(cursor, picture);
        else
            cursor.insertFragment(fragment);
    } else if (data.hasText() && !data.text().isEmpty()) {
        cursor.insertText(MimeText::toDesktop(StyledHtml::savable(data.text())), plainStyle);
    } else if (!picture.isNull()) {
        insertPicture(cursor, picture);
    }
}

void insertDocument(QTextCursor& cursor, const QTextDocument& source) {
    // As a copy and a paste of the whole: a fragment alone would name pictures that only source
    // holds.
    QTextCursor all(const_cast<QTextDocument*>(&source));
    all.select(QTextCursor::Document);
    cursor.insertFragment(
        StyledHtml::toFragment(StyledHtml::fromSelection(all), *cursor.document()));
}

bool canInsert(const QMimeData& data) {
    return data.hasText() || data.hasHtml() || !MimeText::pictureIn(data).isNull();
}

} // namespace Material

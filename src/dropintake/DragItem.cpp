/*
 * Builds a DragItem from a drop's MIME data, trying each kind in turn: a picture ends the reading,
 * then local files are read as text one after another, then plain text, then HTML reduced to plain
 * text. The page address is read before everything else, so even a picture carries it. acceptsDrop
 * is the quicker check made while a drag hovers.
 */
#include "DragItem.h"

#include "platform/Clipboard.h"
#include "platform/DroppedFile.h"
#include "platform/SourcePage.h"
#include "platform/StyledHtml.h"

#include <QMimeData>
#include <QUrl>

namespace {

// Only local file URLs are kept, so a drag of web links alone gives an empty list and falls
// through to the text branches.
QList<QUrl> localFiles(const QMimeData& data) {
    QList<QUrl> files;
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        for (const QUrl& url : urls)
            if (url.isLocalFile())
                files << url;
    }
    return files;
}

} // namespace

DragItem DragItem::from(const QMimeData& data) {
    DragItem item;
    item.sourceAddress = SourcePage::addressIn(data);
    item.picture = MimeText::pictureIn(data);
    if (item.hasPicture())
        return item;
    const QList<QUrl> files = localFiles(data);
    if (!files.isEmpty()) {
        for (const QUrl& url : files) {
            const QString path = url.toLocalFile();
            QString text;
            const auto result = DroppedFile::readText(path, text);
            // One file that is not text refuses the whole drop, and text from earlier files is
            // cleared, so a refused item never carries partial text.
            if (result != DroppedFile::Result::Text) {
                item.refusal = DroppedFile::refusal(result, path);
                item.text.clear();
                return item;
            }
            item.text += text;
        }
        item.hasText = true;
        return item;
    }
    if (data.hasText()) {
        item.text = MimeText::toInternal(data.text());
        item.hasText = true;
    } else if (data.hasHtml()) {
        item.text = MimeText::toInternal(StyledHtml::plainTextOf(data.html()));
        item.hasText = true;
    }
    return item;
}

bool acceptsDrop(const QMimeData& data) {
    return data.hasText() || data.hasHtml() || data.hasUrls() ||
           !MimeText::pictureIn(data).isNull();
}

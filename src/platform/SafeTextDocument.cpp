#include "SafeTextDocument.h"

#include "EmbeddedPictures.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>

SafeTextDocument::~SafeTextDocument() {
    EmbeddedPictures::forget(m_pictures);
}

void SafeTextDocument::clear() {
    QTextDocument::clear();
    EmbeddedPictures::forget(m_pictures);
    m_pictures.clear();
}

QVariant SafeTextDocument::loadResource(int type, const QUrl& name) {
    Q_UNUSED(name);
    // Qt's picture handler reads the named file itself when the document gives no picture, so
    // an unknown picture gets an empty one: nothing is shown and no file is opened.
    if (type == QTextDocument::ImageResource) {
        static const QImage nothing = [] {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }();
        return nothing;
    }
    return QVariant();
}

std::unique_ptr<SafeTextDocument> SafeTextDocument::emptyLike(const QTextDocument& document) {
    auto empty = std::make_unique<SafeTextDocument>();
    empty->setDefaultFont(document.defaultFont());
    empty->setDefaultStyleSheet(document.defaultStyleSheet());
    empty->setDefaultTextOption(document.defaultTextOption());
    empty->setIndentWidth(document.indentWidth());
    empty->setDocumentMargin(document.documentMargin());
    empty->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    return empty;
}

std::unique_ptr<SafeTextDocument> SafeTextDocument::copyOf(const QTextDocument& document) {
    std::unique_ptr<SafeTextDocument> copy = emptyLike(document);
    QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(&document));
    copy->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    // Only a safe document may be asked for its pictures: a plain one would read the files they
    // name. Of a plain one only the pictures EmbeddedPictures added are taken.
    const bool safe = qobject_cast<const SafeTextDocument*>(&document) != nullptr;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            if (!safe && !EmbeddedPictures::isNamed(name))
                continue;
            const QVariant picture = document.resource(QTextDocument::ImageResource, name);
            if (picture.isValid())
                copy->addResource(QTextDocument::ImageResource, name, picture);
        }
    }
    return copy;
}

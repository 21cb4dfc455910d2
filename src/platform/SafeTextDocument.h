#pragma once

#include <QStringList>
#include <QTextDocument>
#include <memory>

// A text document that never loads a resource by itself: pictures come only from what was
// added with addResource (any other picture is an empty one) and style sheets never come, so a
// document or pasted HTML can never read a file or the network. HTML is parsed only with one as
// the document the importer asks (see StyledHtml).
// Emptied or destroyed, it lets go of the embedded forms kept for its pictures (see
// EmbeddedPictures).
class SafeTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;
    ~SafeTextDocument() override;

    void clear() override;

    // Returns a copy of document (content, pictures, fonts and frame) that is as safe: for
    // printing, which lays out a copy at the printer's resolution.
    static std::unique_ptr<SafeTextDocument> copyOf(const QTextDocument& document);

    // Returns an empty document with the fonts, options and frame of document.
    static std::unique_ptr<SafeTextDocument> emptyLike(const QTextDocument& document);

    // Notes that the document holds a picture under name (EmbeddedPictures::add does).
    void notePicture(const QString& name) { m_pictures << name; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QStringList m_pictures;
};

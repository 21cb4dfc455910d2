#pragma once

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>

class QTextCursor;
class QTextDocumentFragment;

// A text document that never loads a resource by itself: pictures come only from what was
// added with addResource (any other picture is an empty one) and style sheets never come, so a
// document or pasted HTML can never read a file or the network. HTML is parsed only with one as
// the document the importer asks (see StyledHtml).
// Emptied or destroyed, it lets go of the embedded forms kept for its pictures (see below).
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

    // Notes that the document holds a picture under name (StyledHtml::addPicture does).
    void notePicture(const QString& name) { m_pictures << name; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QStringList m_pictures;
};

// The field's file and Clipboard form: HTML with every picture embedded as a data: PNG.
namespace StyledHtml {

// Returns the whole document as one HTML document with its pictures embedded.
QString fromDocument(const QTextDocument& document);

// Returns the selection of cursor as an HTML fragment with its pictures embedded.
QString fromSelection(const QTextCursor& selection);

// Turns HTML into a fragment for target: embedded pictures become resources of target, any
// other picture reference is dropped. Nothing outside the HTML text is read. HTML that nests
// too deep is flattened: its text stays, its tables, lists and blocks go. Tables nested deeper
// than a real document nests them keep only their text in the cell that holds them. Lengths
// beyond any real document's (a cell padding of 2^31, a text size of a mile) are bounded, and
// characters a saved document cannot hold are dropped.
QTextDocumentFragment toFragment(QString html, QTextDocument& target);

// Returns the characters of html, pictures left out: the text of styled text that comes without
// plain text. Read under the same bounds as toFragment, and nothing outside the HTML text is
// read.
QString plainTextOf(QString html);

// Returns text without the characters that a saved document cannot hold: NUL, a lone half of a
// surrogate pair, and the placeholder character that stands for a picture. toFragment drops
// them too.
QString savable(const QString& text);

// Returns whether the blocks, tables and lists of html nest deeper than any real document and
// a layout can take; toFragment flattens such HTML to its text.
bool nestsTooDeep(const QString& html);

// Returns whether bytes look like a whole document written by fromDocument(): UTF-8 text, no
// NUL, an HTML start and an </html> end (a truncated file fails).
bool isWholeDocument(const QByteArray& bytes, QString* text);

// Adds picture to target as a new resource and returns its name.
QString addPicture(QTextDocument& target, const QImage& picture);

// The embedded form of each picture, as read from a file or last written, is kept by its name
// for every document, so that saving and copying encode a picture once, until its document is
// emptied or destroyed. This many bytes of it at most; the least recently used go first.
constexpr qint64 kEmbeddedPictureLimit = qint64(64) * 1024 * 1024;

// Sets how many bytes of embedded pictures are kept, letting go of the oldest above it.
void setEmbeddedPictureLimit(qint64 bytes);

// Returns how many bytes of embedded pictures are kept now.
qint64 embeddedPictureBytes();

} // namespace StyledHtml

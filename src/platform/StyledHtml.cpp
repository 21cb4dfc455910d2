#include "StyledHtml.h"

#include "EmbeddedPictures.h"
#include "HtmlBounds.h"
#include "SafeTextDocument.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <optional>
#include <vector>

namespace {

// Browsers give their text sizes in CSS pixels. A field's sizes are points: a pixel size
// would be one pixel of the paint device, which on paper is a speck.
QTextDocumentFragment withPointSizes(const QTextDocumentFragment& fragment) {
    constexpr double kPointsPerCssPixel = 72.0 / 96.0;
    auto toPoints = [](QTextCharFormat& format) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(qMax(1.0, pixels * kPointsPerCssPixel));
    };
    SafeTextDocument scratch;
    QTextCursor all(&scratch);
    all.insertFragment(fragment);
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat blockFormat = block.charFormat();
        if (blockFormat.hasProperty(QTextFormat::FontPixelSize)) {
            toPoints(blockFormat);
            QTextCursor(block).setBlockCharFormat(blockFormat);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            QTextCharFormat format = part.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            toPoints(format);
            runs.push_back({part.position(), part.position() + part.length(), format});
        }
    }
    if (runs.empty())
        return fragment;
    // Applied after the walk: a new format merges fragments under the walk's feet.
    for (const Run& run : runs) {
        QTextCursor c(&scratch);
        c.setPosition(run.start);
        c.setPosition(run.end, QTextCursor::KeepAnchor);
        c.setCharFormat(run.format);
    }
    return QTextDocumentFragment(&scratch);
}

// The fragment without the characters that drop(part, i) picks, i counting in the text of part.
template <typename Drop>
QTextDocumentFragment withoutCharacters(const QTextDocumentFragment& fragment, Drop drop) {
    SafeTextDocument scratch;
    QTextCursor(&scratch).insertFragment(fragment);
    std::vector<int> dropped;
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            for (int i = 0; i < part.length(); ++i) {
                if (drop(part, i))
                    dropped.push_back(part.position() + i);
            }
        }
    }
    // From the end, so that each position still holds its character.
    for (auto at = dropped.rbegin(); at != dropped.rend(); ++at) {
        QTextCursor c(&scratch);
        c.setPosition(*at);
        c.setPosition(*at + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    return QTextDocumentFragment(&scratch);
}

// The fragment without the pictures it names that are not among pictures (a picture the <img>
// scan did not see still names a file or an address, and nothing may ever load it) and without
// the characters a saved document cannot hold.
QTextDocumentFragment withoutForeignPicturesAndUnsavable(const QTextDocumentFragment& fragment,
                                                         const QSet<QString>& pictures) {
    return withoutCharacters(fragment, [&pictures](const QTextFragment& part, int i) {
        const QTextCharFormat format = part.charFormat();
        if (format.isImageFormat())
            return !pictures.contains(format.toImageFormat().name());
        return HtmlBounds::unsavableAt(part.text(), i);
    });
}

// The one parse of HTML from outside. Qt's importer asks the document it is given for the
// pictures that background attributes and CSS name and for the style sheets that are linked or
// imported, and a plain document reads those files: a FIFO blocks for good, a device is read
// until memory runs out. A SafeTextDocument reads none.
QTextDocumentFragment parsed(const QString& html, const SafeTextDocument& provider) {
    return QTextDocumentFragment::fromHtml(html, &provider);
}

} // namespace

namespace StyledHtml {

QString addPicture(QTextDocument& target, const QImage& picture) {
    return EmbeddedPictures::add(target, picture);
}

QString fromDocument(const QTextDocument& document) {
    return EmbeddedPictures::withPicturesEmbedded(document.toHtml(), document);
}

QString fromSelection(const QTextCursor& selection) {
    const QTextDocument* document = selection.document();
    return EmbeddedPictures::withPicturesEmbedded(QTextDocumentFragment(selection).toHtml(),
                                                  *document);
}

QTextDocumentFragment toFragment(QString html, QTextDocument& target) {
    QSet<QString> added;
    const QString out =
        EmbeddedPictures::withPicturesAdded(HtmlBounds::bounded(std::move(html)), target, added);
    // Only HTML that names a length in pixels can give one as a text size, and only then is the
    // walk needed: a board of thousands of entries loads without it.
    static const QRegularExpression pixelSize(QStringLiteral("[0-9]px"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The target answers the importer (its style sheet, its pictures) when it reads no file.
    std::optional<SafeTextDocument> scratch;
    const auto* provider = qobject_cast<const SafeTextDocument*>(&target);
    QTextDocumentFragment fragment = parsed(out, provider ? *provider : scratch.emplace());
    // A NUL or a placeholder may also come from an entity, so the parsed text is what is checked.
    const QString text = fragment.toPlainText();
    if (text.count(QChar::ObjectReplacementCharacter) > added.size() ||
        HtmlBounds::hasUnsavable(text))
        fragment = withoutForeignPicturesAndUnsavable(fragment, added);
    return pixelSize.match(out).hasMatch() ? withPointSizes(fragment) : fragment;
}

QString plainTextOf(QString html) {
    const SafeTextDocument provider;
    QString text = parsed(HtmlBounds::bounded(std::move(html)), provider).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

void setEmbeddedPictureLimit(qint64 bytes) {
    EmbeddedPictures::setLimit(bytes);
}

qint64 embeddedPictureBytes() {
    return EmbeddedPictures::bytes();
}

QString savable(const QString& text) {
    if (!HtmlBounds::hasUnsavable(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!HtmlBounds::unsavableAt(text, i))
            out += text[i];
    }
    return out;
}

namespace {

// Whether trimmed text starts and ends as a whole HTML document does.
template <class Text> bool hasDocumentMarks(Text trimmed) {
    return (trimmed.startsWith(QLatin1String("<!DOCTYPE html"), Qt::CaseInsensitive) ||
            trimmed.startsWith(QLatin1String("<html"), Qt::CaseInsensitive)) &&
           trimmed.endsWith(QLatin1String("</html>"), Qt::CaseInsensitive);
}

} // namespace

bool nestsTooDeep(const QString& html) {
    return HtmlBounds::tooDeep(html);
}

bool isWholeDocument(const QByteArray& bytes, QString* text) {
    if (bytes.contains('\0') || !bytes.isValidUtf8())
        return false;
    // The marks are ASCII: a file as the field writes it is told by its bytes, and its text is
    // decoded only for a caller that wants it. Anything else (a byte order mark, other spaces
    // around the marks) is judged on the decoded text.
    const QByteArrayView trimmed = QByteArrayView(bytes).trimmed();
    if (!text && hasDocumentMarks(QLatin1String(trimmed.data(), trimmed.size())))
        return true;
    QString decoded = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (!hasDocumentMarks(QStringView(decoded).trimmed()))
        return false;
    if (text)
        *text = std::move(decoded);
    return true;
}

} // namespace StyledHtml

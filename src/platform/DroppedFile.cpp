#include "DroppedFile.h"

#include "Clipboard.h"
#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <utility>

namespace {

// UTF-16 and UTF-32 text is known by its byte order mark; other text is UTF-8, or Latin-1
// when it is not valid UTF-8.
QString decode(const QByteArray& bytes) {
    const auto marked = QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8)
        return QStringDecoder(*marked).decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        decoded = QString::fromLatin1(bytes);
    return decoded;
}

bool holdsControlCharacters(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            return true;
    }
    return false;
}

} // namespace

namespace DroppedFile {

Result readText(const QString& localPath, QString& text) {
    // A pipe put in its place after the drag would hold the read forever.
    QFile file;
    if (!Files::openOrdinary(localPath, file))
        return Result::Unreadable;
    if (file.size() > kMaxBytes)
        return Result::TooLarge;
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return Result::TooLarge;
    QString decoded;
    const Result judged = judgeText(localPath, bytes, decoded);
    if (judged == Result::Text)
        text = MimeText::toInternal(decoded);
    return judged;
}

Result judgeText(const QString& fileName, const QByteArray& bytes, QString& text) {
    // An empty file is an empty text, whatever its name; the type database calls it its own kind.
    if (bytes.isEmpty()) {
        text.clear();
        return Result::Text;
    }
    // The database weighs the name and the content: a PDF without control bytes is still not
    // text, and a text file is text whatever its name ends with.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes);
    if (!type.inherits(QStringLiteral("text/plain")))
        return Result::NotText;
    // A name can claim text for a picture; NUL and control bytes give it away.
    QString decoded = decode(bytes);
    if (holdsControlCharacters(decoded))
        return Result::NotText;
    text = std::move(decoded);
    return Result::Text;
}

QString refusal(Result result, const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    switch (result) {
    case Result::TooLarge:
        return QStringLiteral("The file \"%1\" is too large to drop here.  Files of up to %2 MB "
                              "of text can be dropped.")
            .arg(name)
            .arg(kMaxBytes / (1024 * 1024));
    case Result::NotText:
        return QStringLiteral("The file \"%1\" does not hold text.  Only text files and text "
                              "clippings can be dropped here.")
            .arg(name);
    case Result::Unreadable:
        return QStringLiteral("The file \"%1\" could not be read.").arg(name);
    case Result::Text:
        break;
    }
    return QString();
}

} // namespace DroppedFile

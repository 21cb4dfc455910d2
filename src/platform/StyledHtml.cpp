#include "StyledHtml.h"

#include "SameText.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace {

const QString kScheme = QStringLiteral("vlpic");
const QLatin1String kPngPrefix("data:image/png;base64,");
// Pictures larger than this many pixels are refused rather than decoded.
constexpr qint64 kMaxPicturePixels = qint64(12000) * 12000;

QString newPictureName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("%1:%2").arg(kScheme).arg(++counter);
}

// The base64 PNG of each picture by its resource name, so that saving and copying do not
// encode again a picture that was read from a file or embedded before: PNG encoding is most of
// a save. A name is never given twice in the process and its picture is never changed in place,
// so one store serves every document; the image's cache key is checked all the same, so that a
// picture changed or replaced under its name is encoded afresh. A SafeTextDocument forgets its
// pictures when it is emptied or destroyed; the limit bounds the rest.
class EmbeddedPictures final {
public:
    // Returns the base64 PNG kept for name when it was made from picture, else a null array.
    QByteArray find(const QString& name, const QImage& picture) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.find(name);
        if (it == m_entries.end() || it->key != picture.cacheKey())
            return QByteArray();
        m_order.splice(m_order.begin(), m_order, it->use);
        return it->base64;
    }

    // Keeps base64 as the PNG of picture under name. A save walks its pictures in the order of
    // the load before it, so letting a save push out older entries would push out the very ones
    // it is about to use when a board holds more than the limit: only a load may evict.
    void keep(const QString& name, const QImage& picture, const QByteArray& base64, bool evict) {
        const qint64 size = base64.size();
        const std::lock_guard<std::mutex> lock(m_mutex);
        drop(name);
        // One huge picture would push out everything else.
        if (base64.isEmpty() || size > m_limit / 4)
            return;
        if (m_bytes + size > m_limit && !evict)
            return;
        shrinkTo(m_limit - size);
        m_order.push_front(name);
        m_entries.insert(name, Entry{picture.cacheKey(), base64, m_order.begin()});
        m_bytes += size;
    }

    // Lets go of what is kept for names, whose pictures are gone.
    void forget(const QStringList& names) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const QString& name : names) {
            drop(name);
            m_originals.remove(name);
        }
    }

    // Keeps the address of a picture that cannot be shown, to be written back as it was. Never
    // let go of for the limit: it is content of the document.
    void keepOriginal(const QString& name, const QString& address) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_originals.insert(name, address);
    }

    // Returns the address kept for name, or a null text.
    QString original(const QString& name) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_originals.value(name);
    }

    void setLimit(qint64 bytes) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_limit = std::max<qint64>(0, bytes);
        shrinkTo(m_limit);
    }

    qint64 bytes() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }

private:
    struct Entry {
        qint64 key;
        QByteArray base64;
        std::list<QString>::iterator use;
    };

    void drop(const QString& name) {
        const auto it = m_entries.find(name);
        if (it == m_entries.end())
            return;
        m_bytes -= it->base64.size();
        m_order.erase(it->use);
        m_entries.erase(it);
    }

    void shrinkTo(qint64 bytes) {
        while (m_bytes > bytes && !m_order.empty()) {
            const QString oldest = m_order.back();
            drop(oldest);
        }
    }

    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
    std::list<QString> m_order; // most recently used first
    QHash<QString, QString> m_originals;
    qint64 m_bytes = 0;
    qint64 m_limit = StyledHtml::kEmbeddedPictureLimit;
};

EmbeddedPictures& embedded() {
    // Never destroyed: documents may be destroyed after it at exit, and forget their pictures.
    static auto* pictures = new EmbeddedPictures;
    return *pictures;
}

QByteArray pngBase64(const QString& name, const QImage& image) {
    QByteArray base64 = embedded().find(name, image);
    if (!base64.isNull())
        return base64;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    base64 = png.toBase64();
    embedded().keep(name, image, base64, false);
    return base64;
}

// Every picture named in html that document holds, replaced by its embedded form.
QString embedPictures(QString html, const QTextDocument& document) {
    static const QRegularExpression src(QStringLiteral("src=\"(vlpic:[0-9]+)\""));
    // A picture shown twice is looked up once; nullopt for a name the document does not hold.
    std::map<QString, std::optional<QByteArray>> pictures;
    QString out;
    out.reserve(html.size());
    qsizetype last = 0;
    auto it = src.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        out += QStringView(html).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString original = embedded().original(name);
        if (!original.isNull()) {
            out += QLatin1String("src=\"") + original + QLatin1Char('"');
            continue;
        }
        auto found = pictures.find(name);
        if (found == pictures.end()) {
            const QImage image =
                qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, QUrl(name)));
            found = pictures
                        .emplace(name, image.isNull() ? std::nullopt
                                                      : std::optional(pngBase64(name, image)))
                        .first;
        }
        out += QLatin1String("src=\"");
        if (found->second) {
            out += kPngPrefix;
            out += QLatin1String(*found->second);
        }
        out += QLatin1Char('"');
    }
    out += QStringView(html).mid(last);
    return out;
}

// What Qt's HTML parser skips between "<" and a tag's name, and what ends the name: every
// space it knows, not only ASCII's, or a tag spelled "< img" would slip past the scans below.
const QString kSpaces = QStringLiteral(
    "\\s\\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}");

// Each tag: its closing slash and its name as written.
const QRegularExpression& tagPattern() {
    static const QRegularExpression tag(
        QStringLiteral("<[%1]*(/?)[%1]*([^<>/=%1]+)[^<>]*>?").arg(kSpaces),
        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

// Elements that Qt lays out inside one another (a table in a cell is a frame in a frame): laid
// out thousands deep they overflow the stack. No real document nests them this deep.
constexpr int kMaxNesting = 64;

const QRegularExpression& nestingName() {
    static const QRegularExpression name(QStringLiteral("^(table|ul|ol|dl|div|blockquote|center)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name;
}

// Returns text with each match of pattern replaced by what with(match) gives; a match it gives
// nothing for stays.
template <typename With>
QString withMatchesReplaced(const QString& text, const QRegularExpression& pattern, With with) {
    QString out;
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const std::optional<QString> replacement = with(m);
        if (!replacement)
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += *replacement;
        last = m.capturedEnd();
    }
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

// Returns text with its numeric character references as the parser reads them.
QString withEntitiesDecoded(const QString& text) {
    static const QRegularExpression entity(QStringLiteral("&#(x?)([0-9a-f]+);?"),
                                           QRegularExpression::CaseInsensitiveOption);
    return withMatchesReplaced(text, entity, [](const QRegularExpressionMatch& m) {
        bool ok = false;
        const uint code = m.captured(2).toUInt(&ok, m.capturedLength(1) > 0 ? 16 : 10);
        return std::optional(ok && code < 0x110000
                                 ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                 : QString());
    });
}

// Returns a tag's name as the parser reads it: it takes quotes and entities inside a name, so
// "<&#116;able>" is a table to it.
QString tagName(QStringView raw) {
    if (!raw.contains(QLatin1Char('&')) && !raw.contains(QLatin1Char('"')) &&
        !raw.contains(QLatin1Char('\'')))
        return raw.toString();
    QString name = raw.toString();
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    return withEntitiesDecoded(name);
}

// Laying out a table in a table takes twice as long with each level: tables nested deeper than
// this (no real document does) keep only their text.
constexpr int kMaxTableNesting = 8;

bool isTable(const QString& name) {
    return sameText(name, QLatin1String("table"));
}

// Counts the tables open at each tag; a table beyond kMaxTableNesting is deep, and so is every
// part of it.
class TableDepth final {
public:
    // Returns whether the tag of name is part of a table nested too deep.
    bool deep(const QString& name, bool closing) {
        if (!isTable(name))
            return m_open > kMaxTableNesting;
        if (!closing)
            return ++m_open > kMaxTableNesting;
        const bool deep = m_open > kMaxTableNesting;
        m_open = std::max(0, m_open - 1);
        return deep;
    }

private:
    int m_open = 0;
};

// Returns whether the structure elements of html nest deeper than a layout can take.
bool tooDeep(const QString& html) {
    int depth = 0;
    auto it = tagPattern().globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!nestingName().match(tagName(m.capturedView(2))).hasMatch())
            continue;
        if (m.capturedLength(1) > 0)
            depth = std::max(0, depth - 1);
        else if (++depth > kMaxNesting)
            return true;
    }
    return false;
}

// Returns html with the tags that take(name, closing) picks taken out: the text stays, with its
// inline styles. A block whose name lineEnd matches is ended by a line break.
template <typename Take>
QString withoutTags(const QString& html, const QRegularExpression& lineEnd, Take take) {
    QString out;
    qsizetype last = 0;
    auto it = tagPattern().globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = tagName(m.capturedView(2));
        const bool closing = m.capturedLength(1) > 0;
        if (!take(name, closing))
            continue;
        if (last == 0)
            out.reserve(html.size());
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out +=
            closing && lineEnd.match(name).hasMatch() ? QLatin1String("<br>") : QLatin1String(" ");
        last = m.capturedEnd();
    }
    if (last == 0)
        return html;
    out += QStringView(html).mid(last);
    return out;
}

const QRegularExpression& tablePart() {
    static const QRegularExpression part(
        QStringLiteral("^(table|tr|td|th|thead|tbody|tfoot|caption|col|colgroup)$"),
        QRegularExpression::CaseInsensitiveOption);
    return part;
}

// The structure elements of html taken out: nothing is left to nest.
QString flattened(const QString& html) {
    static const QRegularExpression other(
        QStringLiteral("^(ul|ol|li|dl|dt|dd|div|blockquote|center)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineEnd(QStringLiteral("^(tr|li|dt|dd|div|blockquote)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return withoutTags(html, lineEnd, [](const QString& name, bool) {
        return tablePart().match(name).hasMatch() || other.match(name).hasMatch();
    });
}

// The tables of html nested too deep taken out; their text stays in the cell that holds them, on
// one line: every line in that cell is laid out hundreds of times.
QString withShallowTables(const QString& html) {
    static const QRegularExpression noLineEnd(QStringLiteral("^$"));
    TableDepth tables;
    return withoutTags(html, noLineEnd, [&tables](const QString& name, bool closing) {
        return tablePart().match(name).hasMatch() && tables.deep(name, closing);
    });
}

// Qt's importer takes lengths as they are written, and a cell padding of 2^31 never finishes
// laying out: no real document has a length, in any unit, above this, nor a text size above
// kMaxTextSize.
constexpr double kMaxLength = 10000;
constexpr double kMaxTextSize = 1000;

// Returns text with every number above bound made bound (the sign stays). Digits inside a word
// or a colour ("#123456") are no number.
QString withNumbersBounded(const QString& text, double bound) {
    static const QRegularExpression number(
        QStringLiteral("(?<![\\w#.])[0-9]+(?:\\.[0-9]*)?(?:[eE][+-]?[0-9]+)?"));
    return withMatchesReplaced(text, number, [bound](const QRegularExpressionMatch& m) {
        bool ok = false;
        const double value = m.capturedView().toDouble(&ok);
        return ok && value <= bound ? std::nullopt : std::optional(QString::number(bound));
    });
}

// Returns style sheet text with its lengths bounded, its text sizes more.
QString withCssBounded(const QString& css) {
    static const QRegularExpression font(
        QStringLiteral("\\bfont(?:-size)?[%1]*:[^;}]*").arg(kSpaces),
        QRegularExpression::CaseInsensitiveOption);
    const QString fonts = withMatchesReplaced(css, font, [](const QRegularExpressionMatch& m) {
        return std::optional(withNumbersBounded(m.captured(), kMaxTextSize));
    });
    return withNumbersBounded(fonts, kMaxLength);
}

// Attributes that the importer reads as a length or a count, and the style attribute.
const QRegularExpression& lengthAttribute() {
    static const QRegularExpression name(
        QStringLiteral("^(width|height|border|cellpadding|cellspacing|colspan|rowspan|size|start|"
                       "style)$"),
        QRegularExpression::CaseInsensitiveOption);
    return name;
}

// Returns html with every length the importer reads bounded: in the attributes above and in
// style elements, whatever entities spell them. Attributes are read as the parser reads them: a
// quoted value may hold a ">".
QString withLengthsBounded(const QString& html) {
    static const QRegularExpression suspect(QStringLiteral("[0-9]{5}|[0-9][eE]|&#"));
    if (!suspect.match(html).hasMatch())
        return html;
    static const QRegularExpression tagStart(QStringLiteral("<[%1]*([^<>/=%1]+)").arg(kSpaces));
    static const QRegularExpression attribute(
        QStringLiteral("[%1]*([^%1=>]+)(?:[%1]*=[%1]*(\"[^\"]*\"?|'[^']*'?|[^%1>]*))?")
            .arg(kSpaces));
    static const QRegularExpression styleEnd(QStringLiteral("</[%1]*style").arg(kSpaces),
                                             QRegularExpression::CaseInsensitiveOption);
    // Each match would check the whole text's UTF-16 again, once per tag and attribute: a
    // board of megabytes took minutes. Checked once here; a text with a lone surrogate is
    // checked at every match as before.
    const QRegularExpression::MatchOptions checked =
        QStringView(html).isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                         : QRegularExpression::NoMatchOption;
    QString out;
    qsizetype last = 0;
    auto replace = [&](qsizetype start, qsizetype end, const QString& with) {
        out += QStringView(html).mid(last, start - last);
        out += with;
        last = end;
    };
    qsizetype at = 0;
    for (;;) {
        const auto tag = tagStart.match(html, at, QRegularExpression::NormalMatch, checked);
        if (!tag.hasMatch())
            break;
        qsizetype pos = tag.capturedEnd();
        for (;;) {
            const auto a = attribute.match(html, pos, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption | checked);
            if (!a.hasMatch() || a.capturedEnd() == pos)
                break;
            pos = a.capturedEnd();
            if (a.capturedLength(2) == 0 ||
                !lengthAttribute().match(tagName(a.capturedView(1))).hasMatch())
                continue;
            QString value = a.captured(2);
            if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
                value = value.mid(
                    1, value.size() - (value.size() > 1 && value.back() == value.front() ? 2 : 1));
            const QString decoded = withEntitiesDecoded(value);
            const bool style = sameText(tagName(a.capturedView(1)), QLatin1String("style"));
            const QString bounded =
                style ? withCssBounded(decoded) : withNumbersBounded(decoded, kMaxLength);
            if (bounded == decoded)
                continue;
            QString quoted = bounded;
            quoted.replace(QLatin1Char('"'), QLatin1String("&quot;"));
            replace(a.capturedStart(2), a.capturedEnd(2),
                    QLatin1Char('"') + quoted + QLatin1Char('"'));
        }
        at = std::max(pos, tag.capturedEnd());
        if (!sameText(tagName(tag.capturedView(1)), QLatin1String("style")))
            continue;
        const qsizetype open = html.indexOf(QLatin1Char('>'), at);
        if (open < 0)
            break;
        const auto close = styleEnd.match(html, open, QRegularExpression::NormalMatch, checked);
        const qsizetype end = close.hasMatch() ? close.capturedStart() : html.size();
        const QString css = html.mid(open + 1, end - open - 1);
        const QString decoded = withEntitiesDecoded(css);
        const QString bounded = withCssBounded(decoded);
        if (bounded != decoded)
            replace(open + 1, end, bounded);
        at = end;
    }
    if (last == 0)
        return html;
    out += QStringView(html).mid(last);
    return out;
}

struct Decoded {
    QImage picture;
    // The data URL's base64 when it is what saving may write: a PNG (whatever type the URL
    // gave it) in plain base64, without line breaks. Null otherwise, and saving encodes anew.
    QByteArray pngBase64;
};

Decoded decodeDataUrl(const QString& url) {
    static const QRegularExpression shape(
        QStringLiteral("^data:image/[a-zA-Z0-9.+-]+;base64,([A-Za-z0-9+/=\\s]*)$"));
    const auto m = shape.match(url);
    if (!m.hasMatch())
        return {};
    // From a view: a temporary QString would hand the bytes its UTF-16 buffer, twice the size,
    // and the kept form would hold all of it.
    QByteArray base64 = m.capturedView(1).toLatin1();
    auto strict = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    const bool plain = bool(strict);
    const QByteArray bytes = plain ? std::move(strict.decoded) : QByteArray::fromBase64(base64);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    // The reader tells the format only before it has read the picture.
    const bool png = plain && reader.format() == "png";
    Decoded decoded{reader.read(), QByteArray()};
    if (png)
        decoded.pngBase64 = std::move(base64);
    return decoded;
}

// Returns whether address is a picture embedded in the document that must be kept even when it
// cannot be shown; it must also be safe to write back between double quotes.
bool isKeptAsItWas(const QString& address) {
    static const QRegularExpression embeddedPicture(QStringLiteral("^data:image/[^\"<>]*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
    return embeddedPicture.match(address).hasMatch();
}

// What stands for a picture that cannot be shown: a grey square.
QImage unshownPicture() {
    static const QImage square = [] {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(0xC0, 0xC0, 0xC0));
        return image;
    }();
    return square;
}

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

// Returns whether the character of text at i is one that a saved document cannot hold: a NUL
// makes the file unreadable, a lone half of a surrogate pair does not come back, and the
// placeholder of a picture does not come back without its picture.
bool unsavableAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isNull() || c == QChar::ObjectReplacementCharacter)
        return true;
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

bool hasUnsavable(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (unsavableAt(text, i))
            return true;
    }
    return false;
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
        return unsavableAt(part.text(), i);
    });
}

// HTML as the importer may take it: without NULs (a NUL means nothing in HTML, and kept in an
// address written back it makes the board unreadable), flattened where it nests deeper than a
// layout can take, and with its lengths bounded.
QString bounded(QString html) {
    html.remove(QChar(0));
    return withLengthsBounded(tooDeep(html) ? flattened(html) : withShallowTables(html));
}

// The one parse of HTML from outside. Qt's importer asks the document it is given for the
// pictures that background attributes and CSS name and for the style sheets that are linked or
// imported, and a plain document reads those files: a FIFO blocks for good, a device is read
// until memory runs out. A SafeTextDocument reads none.
QTextDocumentFragment parsed(const QString& html, const SafeTextDocument& provider) {
    return QTextDocumentFragment::fromHtml(html, &provider);
}

} // namespace

SafeTextDocument::~SafeTextDocument() {
    embedded().forget(m_pictures);
}

void SafeTextDocument::clear() {
    QTextDocument::clear();
    embedded().forget(m_pictures);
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
    // name. Of a plain one only the pictures embedded by StyledHtml are taken.
    const bool safe = qobject_cast<const SafeTextDocument*>(&document) != nullptr;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            if (!safe && name.scheme() != kScheme)
                continue;
            const QVariant picture = document.resource(QTextDocument::ImageResource, name);
            if (picture.isValid())
                copy->addResource(QTextDocument::ImageResource, name, picture);
        }
    }
    return copy;
}

namespace StyledHtml {

QString addPicture(QTextDocument& target, const QImage& picture) {
    const QString name = newPictureName();
    target.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    if (auto* safe = qobject_cast<SafeTextDocument*>(&target))
        safe->notePicture(name);
    return name;
}

QString fromDocument(const QTextDocument& document) {
    return embedPictures(document.toHtml(), document);
}

QString fromSelection(const QTextCursor& selection) {
    const QTextDocument* document = selection.document();
    return embedPictures(QTextDocumentFragment(selection).toHtml(), *document);
}

QTextDocumentFragment toFragment(QString html, QTextDocument& target) {
    html = bounded(std::move(html));
    // Each <img>: an embedded picture becomes a resource of target; anything else goes.
    static const QRegularExpression img(QStringLiteral("<[%1]*img\\b[^>]*>").arg(kSpaces),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression src(
        QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    QSet<QString> added;
    qsizetype last = 0;
    auto it = img.globalMatch(html);
    while (it.hasNext()) {
        const auto tag = it.next();
        out += QStringView(html).mid(last, tag.capturedStart() - last);
        last = tag.capturedEnd();
        QString element = tag.captured(0);
        const auto s = src.match(element);
        if (!s.hasMatch())
            continue;
        const QString value = s.captured(1) + s.captured(2) + s.captured(3);
        const Decoded decoded = decodeDataUrl(value);
        if (decoded.picture.isNull()) {
            // A picture of the document that cannot be shown (too large, or in a form the
            // decoder does not know) is content all the same: it stays as a placeholder, and
            // saving and copying write it back as it was.
            if (!isKeptAsItWas(value))
                continue;
            const QString name = addPicture(target, unshownPicture());
            added.insert(name);
            embedded().keepOriginal(name, value);
            element.replace(s.capturedStart(), s.capturedLength(),
                            QStringLiteral("src=\"%1\"").arg(name));
            out += element;
            continue;
        }
        const QString name = addPicture(target, decoded.picture);
        added.insert(name);
        // Saving this document writes the picture as the file had it, without encoding it.
        if (!decoded.pngBase64.isNull())
            embedded().keep(name, decoded.picture, decoded.pngBase64, true);
        element.replace(s.capturedStart(), s.capturedLength(),
                        QStringLiteral("src=\"%1\"").arg(name));
        out += element;
    }
    out += QStringView(html).mid(last);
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
    if (text.count(QChar::ObjectReplacementCharacter) > added.size() || hasUnsavable(text))
        fragment = withoutForeignPicturesAndUnsavable(fragment, added);
    return pixelSize.match(out).hasMatch() ? withPointSizes(fragment) : fragment;
}

QString plainTextOf(QString html) {
    const SafeTextDocument provider;
    QString text = parsed(bounded(std::move(html)), provider).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

void setEmbeddedPictureLimit(qint64 bytes) {
    embedded().setLimit(bytes);
}

qint64 embeddedPictureBytes() {
    return embedded().bytes();
}

QString savable(const QString& text) {
    if (!hasUnsavable(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!unsavableAt(text, i))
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
    return tooDeep(html);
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

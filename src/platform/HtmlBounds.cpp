#include "HtmlBounds.h"

#include "SameText.h"

#include <QRegularExpression>
#include <optional>

namespace HtmlBounds {

const QString& spaces() {
    static const QString spaces = QStringLiteral("\\s\\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{"
                                                 "2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}");
    return spaces;
}

namespace {

// Each tag: its closing slash and its name as written.
const QRegularExpression& tagPattern() {
    static const QRegularExpression tag(
        QStringLiteral("<[%1]*(/?)[%1]*([^<>/=%1]+)[^<>]*>?").arg(spaces()),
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
        QStringLiteral("\\bfont(?:-size)?[%1]*:[^;}]*").arg(spaces()),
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
    static const QRegularExpression tagStart(QStringLiteral("<[%1]*([^<>/=%1]+)").arg(spaces()));
    static const QRegularExpression attribute(
        QStringLiteral("[%1]*([^%1=>]+)(?:[%1]*=[%1]*(\"[^\"]*\"?|'[^']*'?|[^%1>]*))?")
            .arg(spaces()));
    static const QRegularExpression styleEnd(QStringLiteral("</[%1]*style").arg(spaces()),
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

} // namespace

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

QString bounded(QString html) {
    html.remove(QChar(0));
    return withLengthsBounded(tooDeep(html) ? flattened(html) : withShallowTables(html));
}

} // namespace HtmlBounds

#include "BoardParagraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstring>
#include <vector>

namespace {

// Chooses where a long paragraph breaks, fed its characters in order. Positions are the
// caller's own (bytes of a file, offsets in a document).
class Breaker final {
public:
    explicit Breaker(qsizetype bound) : m_bound(std::max<qsizetype>(bound, 1)) {}

    // Before the character at position at: where to break, or -1 while the bound is not reached.
    qsizetype before(qsizetype at) {
        if (m_count < m_bound)
            return -1;
        const bool atBlank = m_blank >= 0 && m_count - m_countAtBlank <= m_bound / 8;
        const qsizetype where = atBlank ? m_blank : at;
        m_count = atBlank ? m_count - m_countAtBlank : 0;
        m_blank = -1;
        return where;
    }
    // After a character, which ends at position end.
    void after(qsizetype end, bool blank) {
        ++m_count;
        if (blank) {
            m_blank = end;
            m_countAtBlank = m_count;
        }
    }
    // Something not to be broken across (a tag) lies before the next character.
    void barrier() { m_blank = -1; }
    // How many characters may go by before any of them can matter: a blank is a place to break
    // only among the bound's last eighth.
    qsizetype quiet() const { return m_bound - m_bound / 8 - m_count - 1; }
    // Characters that went by, fewer than quiet().
    void skip(qsizetype characters) {
        m_count += characters;
        m_blank = -1;
    }

private:
    qsizetype m_bound;
    qsizetype m_count = 0;
    qsizetype m_blank = -1;
    qsizetype m_countAtBlank = 0;
};

bool startsWith(const char* at, const char* end, const char* text) {
    const size_t length = std::strlen(text);
    return size_t(end - at) >= length && std::memcmp(at, text, length) == 0;
}

// Returns the end of the entity or UTF-8 character at p (never beyond end).
const char* characterEnd(const char* p, const char* end) {
    if (*p == '&') {
        const void* semicolon = std::memchr(p, ';', size_t(std::min<qsizetype>(end - p, 12)));
        if (semicolon)
            return static_cast<const char*>(semicolon) + 1;
    }
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
        ++p;
    return p;
}

// The name of the element an opening tag opens ("span" for "<span style=...>").
QByteArray elementName(const char* tag, const char* tagEnd) {
    const char* p = tag + 1;
    while (p < tagEnd && *p != ' ' && *p != '>' && *p != '/' && *p != '\n')
        ++p;
    return QByteArray(tag + 1, p - tag - 1);
}

// Breaks one paragraph, <p ...> at p to the '<' of its </p> at close, into out.
void breakParagraph(const char* p, const char* close, qsizetype bound, QByteArray& out) {
    const char* const openEnd = static_cast<const char*>(std::memchr(p, '>', size_t(close - p)));
    const QByteArray paragraphTag(p, openEnd + 1 - p);
    // The inline elements open at the current point: their tags, outermost first.
    std::vector<QByteArray> open;
    Breaker breaker(bound);
    const char* copied = p;
    for (const char* at = openEnd + 1; at < close;) {
        const qsizetype cut = breaker.before(at - p);
        if (cut >= 0) {
            out.append(copied, p + cut - copied);
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                out += "</" + elementName(it->constData(), it->constData() + it->size()) + '>';
            out += "</p>\n" + paragraphTag;
            for (const QByteArray& tag : open)
                out += tag;
            copied = p + cut;
        }
        if (*at == '<') {
            const char* tagEnd = static_cast<const char*>(std::memchr(at, '>', size_t(close - at)));
            tagEnd = tagEnd ? tagEnd + 1 : close;
            if (at[1] == '/') {
                if (!open.empty())
                    open.pop_back();
            } else if (at[1] != '!' && tagEnd[-2] != '/') {
                open.emplace_back(at, tagEnd - at);
            }
            breaker.barrier();
            at = tagEnd;
            continue;
        }
        if (const qsizetype quiet = breaker.quiet(); quiet > 0) {
            // Far from the bound the characters only need counting, which is most of a long
            // paragraph.
            qsizetype counted = 0;
            while (counted < quiet && at < close && *at != '<') {
                if (*at == '&') {
                    at = characterEnd(at, close);
                    ++counted;
                } else {
                    counted += (static_cast<unsigned char>(*at) & 0xC0) != 0x80;
                    ++at;
                }
            }
            // Never inside a character.
            while (at < close && (static_cast<unsigned char>(*at) & 0xC0) == 0x80)
                ++at;
            breaker.skip(counted);
            continue;
        }
        const char* next = characterEnd(at, close);
        breaker.after(next - p, *at == ' ');
        at = next;
    }
    out.append(copied, close - copied);
}

} // namespace

namespace BoardParagraphs {

QByteArray breakLong(const QByteArray& file, qsizetype from, qsizetype to, qsizetype bound) {
    const char* const data = file.constData();
    QByteArray out;
    qsizetype copied = 0;
    int depth = 0; // of lists and tables, whose paragraphs are left as they are
    for (qsizetype at = from; at < to;) {
        const void* found = std::memchr(data + at, '<', size_t(to - at));
        if (!found)
            break;
        at = static_cast<const char*>(found) - data;
        const char* tag = data + at;
        const char* end = data + to;
        for (const char* name : {"<table", "<ul", "<ol"})
            depth += startsWith(tag, end, name);
        for (const char* name : {"</table", "</ul", "</ol"})
            depth -= startsWith(tag, end, name);
        const bool paragraph = depth == 0 && at > from && data[at - 1] == '\n' &&
                               (startsWith(tag, end, "<p ") || startsWith(tag, end, "<p>"));
        if (!paragraph) {
            ++at;
            continue;
        }
        const QByteArrayView rest(tag, to - at);
        const qsizetype close = rest.indexOf("</p>");
        if (close < 0)
            break;
        const char* const closeAt = tag + close;
        const char* textStart = static_cast<const char*>(std::memchr(tag, '>', size_t(close)));
        // Every character takes a byte at least: only a paragraph that long needs counting.
        if (textStart && closeAt - textStart - 1 > bound &&
            textCharacters(textStart + 1, closeAt - textStart - 1) > bound) {
            if (out.isNull())
                out.reserve(file.size() + file.size() / 64);
            out.append(data + copied, at - copied);
            breakParagraph(tag, closeAt, bound, out);
            copied = closeAt - data;
        }
        at = closeAt - data;
    }
    if (out.isNull())
        return file;
    out.append(data + copied, file.size() - copied);
    return out;
}

void breakLong(QTextDocument& document, int from, qsizetype bound) {
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= bound)
            continue;
        const QString text = block.text();
        Breaker breaker(bound);
        std::vector<int> cuts;
        for (int i = 0; i < text.size(); ++i) {
            if (const qsizetype cut = breaker.before(i); cut >= 0)
                cuts.push_back(int(cut));
            breaker.after(i + 1, text.at(i) == QLatin1Char(' '));
        }
        // From the last, so that the offsets before stay as they are.
        QTextCursor c(&document);
        for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
            c.setPosition(block.position() + *it);
            c.insertBlock();
        }
        // The block now ends at the first break; its parts after it are short.
        for (size_t k = 0; k < cuts.size(); ++k)
            block = block.next();
    }
}

qsizetype textCharacters(const char* bytes, qsizetype size) {
    qsizetype count = 0;
    const char* const end = bytes + size;
    for (const char* p = bytes; p < end;) {
        if (*p == '<') {
            const void* close = std::memchr(p, '>', size_t(end - p));
            if (!close)
                break;
            p = static_cast<const char*>(close) + 1;
            continue;
        }
        if (*p == '&') {
            p = characterEnd(p, end);
        } else {
            // Every byte but UTF-8's continuation bytes starts a character; a line break is
            // the file's own, between its elements.
            count += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 && *p != '\n';
            ++p;
            continue;
        }
        ++count;
    }
    return count;
}

} // namespace BoardParagraphs

qsizetype BoardParagraphs::bodyCharacters(const QByteArray& file) {
    const qsizetype body = file.indexOf("<body");
    const qsizetype from = body < 0 ? 0 : body;
    return textCharacters(file.constData() + from, file.size() - from);
}

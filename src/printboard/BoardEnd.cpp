/*
 * Finds three offsets in a board file's raw bytes: where the body's start tag ends, where the
 * body's last top-level block starts, and where the body's content ends. endOfBody works back from
 * the end of the file over the closing body and html tags, and a Scanner limited to the bytes
 * before them drives endOfHead and then BoardEnd::find. find walks the body's tags with a stack of
 * open element names, passing over comments, declarations, void elements and the content of
 * raw-text elements. A closing tag that does not match, an unclosed quote or comment, a
 * self-closing non-void tag, an unclosed element or no top-level block yields nothing. Names
 * compare with ASCII letters case aside.
 */
#include "BoardEnd.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
}

// Only ASCII letters are folded; any other byte, including parts of multi-byte characters, is
// compared as it is.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isAlphanumeric(char c) {
    const char l = lower(c);
    // Digits are tested on c itself, which lower leaves unchanged anyway.
    return (l >= 'a' && l <= 'z') || (c >= '0' && c <= '9');
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view n : names) {
        if (sameName(name, n))
            return true;
    }
    return false;
}

// Elements that never have an end tag.
bool isVoid(std::string_view name) {
    return oneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                        "param", "source", "track", "wbr"});
}

// Elements that start a block of their own wherever they stand: text before them ends a
// paragraph, so what follows one reads the same after any other block.
bool isBlock(std::string_view name) {
    return oneOf(name, {"address", "article", "aside",  "blockquote", "center",  "dd",    "div",
                        "dl",      "dt",      "figure", "footer",     "h1",      "h2",    "h3",
                        "h4",      "h5",      "h6",     "header",     "hr",      "li",    "main",
                        "nav",     "ol",      "p",      "pre",        "section", "table", "ul"});
}

// Elements whose content is no markup.
bool isRawText(std::string_view name) {
    return oneOf(name, {"script", "style", "textarea", "title", "xmp"});
}

class Scanner {
public:
    // m_end is exclusive, and every search stops before it, so the bytes from it on are never
    // seen.
    Scanner(const char* data, qsizetype end) : m_data(data), m_end(end) {}

    // Returns where the first '<' at or after from is, or -1.
    qsizetype nextTag(qsizetype from) const {
        if (from >= m_end)
            return -1;
        const void* found = std::memchr(m_data + from, '<', size_t(m_end - from));
        return found ? static_cast<const char*>(found) - m_data : -1;
    }

    // Returns where text starts at or after from, case aside, or -1.
    qsizetype find(qsizetype from, std::string_view text) const {
        // text must not be empty. Each round jumps to the earlier of the first lowercase and the
        // first uppercase copy of text's first character; on a mismatch the loop's ++at moves one
        // past that copy. For example, when looking for "</style", a "</div" at offset 40 fails
        // and the next round searches from 41.
        for (qsizetype at = from; at + qsizetype(text.size()) <= m_end; ++at) {
            const void* found = std::memchr(m_data + at, text[0], size_t(m_end - at));
            const char* upper = nullptr;
            if (text[0] >= 'a' && text[0] <= 'z')
                upper = static_cast<const char*>(
                    std::memchr(m_data + at, text[0] - 'a' + 'A', size_t(m_end - at)));
            const char* first = static_cast<const char*>(found);
            if (!first || (upper && upper < first))
                first = upper;
            if (!first)
                return -1;
            at = first - m_data;
            if (at + qsizetype(text.size()) <= m_end &&
                sameName(std::string_view(m_data + at, text.size()), text))
                return at;
        }
        return -1;
    }

    // The name of the tag whose '<' is at at ("p" of "<p ...>" and of "</p>").
    std::string_view name(qsizetype at) const {
        qsizetype from = at + 1;
        // Skipping the '/' makes a closing tag report the same name as its opening tag.
        if (from < m_end && m_data[from] == '/')
            ++from;
        qsizetype to = from;
        while (to < m_end && isAlphanumeric(m_data[to]))
            ++to;
        // A tag's name starts with a letter: "<3" and "< p" are text.
        if (to == from || (m_data[from] >= '0' && m_data[from] <= '9'))
            return {};
        return std::string_view(m_data + from, size_t(to - from));
    }

    // Returns where the tag whose '<' is at at ends (past its '>'), quoted values skipped, or -1.
    qsizetype tagEnd(qsizetype at) const {
        // A '>' inside a quoted value does not end the tag: <a title="x>y"> ends just past the
        // last '>'. A quote that never closes makes the whole tag unreadable (-1).
        for (qsizetype i = at + 1; i < m_end; ++i) {
            const char c = m_data[i];
            if (c == '>')
                return i + 1;
            if (c == '"' || c == '\'') {
                const void* close = std::memchr(m_data + i + 1, c, size_t(m_end - i - 1));
                if (!close)
                    return -1;
                i = static_cast<const char*>(close) - m_data;
            }
        }
        return -1;
    }

    char at(qsizetype i) const { return m_data[i]; }

    // Unlike sameName, this comparison is exact, which is enough for "<!--".
    bool startsWith(qsizetype at, std::string_view text) const {
        return at + qsizetype(text.size()) <= m_end &&
               std::memcmp(m_data + at, text.data(), text.size()) == 0;
    }

private:
    const char* m_data;
    qsizetype m_end;
};

// Returns the end of the body's start tag, or -1: the head's comments and the content of its
// style and script elements are passed over.
qsizetype endOfHead(const Scanner& scan) {
    // Each branch leaves at past what it consumed, so nextTag resumes after the comment, tag or
    // raw-text content.
    for (qsizetype at = scan.nextTag(0); at >= 0; at = scan.nextTag(at)) {
        if (scan.startsWith(at, "<!--")) {
            const qsizetype close = scan.find(at + 4, "-->");
            if (close < 0)
                return -1;
            at = close + 3;
            continue;
        }
        const std::string_view name = scan.name(at);
        const qsizetype end = scan.tagEnd(at);
        if (end < 0)
            return -1;
        // Only a start tag whose whole name is body matches: the name runs over every
        // alphanumeric, so "<bodyx" does not.
        if (scan.at(at + 1) != '/' && sameName(name, "body"))
            return end;
        if (scan.at(at + 1) != '/' && isRawText(name)) {
            // A script or style element can hold "<body" as text, so its content is passed over up
            // to its closing tag.
            const qsizetype close = scan.find(end, std::string("</") + std::string(name));
            if (close < 0)
                return -1;
            const qsizetype closeEnd = scan.tagEnd(close);
            if (closeEnd < 0)
                return -1;
            at = closeEnd;
            continue;
        }
        at = end;
    }
    return -1;
}

// Returns where "</body>", blanks, "</html>" and blanks end file, or -1.
qsizetype endOfBody(const QByteArray& file) {
    // Worked example: "...</body>\n</HTML>\n" drops the last "\n", matches "</HTML>", drops the
    // "\n" before it and matches "</body>". The result is the offset of that tag's '<'.
    qsizetype end = file.size();
    const auto skipBlanks = [&file, &end] {
        while (end > 0 && isSpace(file.at(end - 1)))
            --end;
    };
    const auto endsWith = [&file, &end](std::string_view tag) {
        const qsizetype from = end - qsizetype(tag.size());
        if (from < 0 || !sameName(std::string_view(file.constData() + from, tag.size()), tag))
            return false;
        end = from;
        return true;
    };
    skipBlanks();
    if (!endsWith("</html>"))
        return -1;
    skipBlanks();
    return endsWith("</body>") ? end : -1;
}

} // namespace

std::optional<BoardEnd> BoardEnd::find(const QByteArray& file) {
    BoardEnd found;
    found.bodyEnd = endOfBody(file);
    if (found.bodyEnd < 0)
        return std::nullopt;
    // Because the scan stops at bodyEnd, the final </body> is never taken for a closing tag.
    const Scanner scan(file.constData(), found.bodyEnd);
    found.headEnd = endOfHead(scan);
    if (found.headEnd < 0)
        return std::nullopt;
    std::vector<std::string_view> open;
    // The '<' of the latest start tag of a block element that stood outside every open element.
    qsizetype last = -1;
    for (qsizetype at = scan.nextTag(found.headEnd); at >= 0; at = scan.nextTag(at)) {
        if (scan.startsWith(at, "<!--")) {
            const qsizetype close = scan.find(at + 4, "-->");
            if (close < 0)
                return std::nullopt;
            at = close + 3;
            continue;
        }
        const bool closes = at + 1 < found.bodyEnd && scan.at(at + 1) == '/';
        const std::string_view name = scan.name(at);
        // For "<!DOCTYPE" or "<?xml", name is empty, since '!' and '?' are not alphanumeric; these
        // are skipped as a whole tag.
        const bool declaration =
            at + 1 < found.bodyEnd && (scan.at(at + 1) == '!' || scan.at(at + 1) == '?');
        // A '<' followed by no name, as in "a < b", is text: the scan moves on by one byte.
        if (name.empty() && !declaration) {
            ++at; // a '<' of the text
            continue;
        }
        const qsizetype end = scan.tagEnd(at);
        if (end < 0)
            return std::nullopt;
        if (declaration) {
            at = end;
            continue;
        }
        if (closes) {
            // A closing tag must match the innermost open element, so "<p><b></p>" gives nothing.
            if (open.empty() || !sameName(open.back(), name))
                return std::nullopt;
            open.pop_back();
            at = end;
            continue;
        }
        // The byte before '>' tells whether the tag is self-closing; end is at least at + 2, so it
        // lies inside the tag.
        const bool selfClosing = scan.at(end - 2) == '/';
        // A top-level hr counts as a block even though it opens nothing.
        if (open.empty() && isBlock(name))
            last = at;
        if (isVoid(name)) {
            at = end;
            continue;
        }
        // "<p/>" is read one way by one program and another by the next.
        if (selfClosing)
            return std::nullopt;
        // Raw-text content is skipped at any depth and never pushed, so its closing tag is
        // consumed here.
        if (isRawText(name)) {
            const qsizetype close = scan.find(end, std::string("</") + std::string(name));
            if (close < 0)
                return std::nullopt;
            const qsizetype closeEnd = scan.tagEnd(close);
            if (closeEnd < 0)
                return std::nullopt;
            at = closeEnd;
            continue;
        }
        open.push_back(name);
        at = end;
    }
    // An element still open means the body's tags do not pair up.
    if (!open.empty() || last < 0)
        return std::nullopt;
    // Worked example: for "<body>\n<p>a</p>\n\n<p>b</p>", last starts at the second "<p" and moves
    // back over "\n\n" to just after the first "</p>". It never moves back past headEnd.
    while (last > found.headEnd && isSpace(file.at(last - 1)))
        --last;
    found.lastBlock = last;
    return found;
}

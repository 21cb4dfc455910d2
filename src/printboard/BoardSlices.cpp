/*
 * Cuts a board file into slices in one scan of its body. cut first breaks over-long paragraphs,
 * then walks from tag to tag. As it goes, it keeps the nesting depth of lists and tables and the
 * count of text characters in the current slice. A slice ends only where a top-level element
 * begins right after a "</p>", and only once the slice's bytes or characters have reached their
 * bounds. Each Slice stores three offsets into m_file, so html and bodyFrom build their results
 * without scanning again.
 */
#include "BoardSlices.h"

#include "BoardParagraphs.h"

#include <QByteArrayView>
#include <cstring>

namespace {

// The file must end with exactly these bytes, with no trailing newline.
const QByteArray kEnd = QByteArrayLiteral("</body></html>");

bool startsWith(const QByteArray& bytes, qsizetype at, const char* text) {
    const qsizetype length = qsizetype(std::strlen(text));
    return at + length <= bytes.size() && std::memcmp(bytes.constData() + at, text, length) == 0;
}

// Returns whether the tag at `at` ('<') opens (1) or closes (-1) a list or a table, else 0.
int nesting(const QByteArray& bytes, qsizetype at) {
    for (const char* name : {"table", "ul", "ol"}) {
        const qsizetype length = qsizetype(std::strlen(name));
        const bool closes = startsWith(bytes, at + 1, "/");
        const qsizetype nameAt = at + (closes ? 2 : 1);
        if (!startsWith(bytes, nameAt, name) || nameAt + length >= bytes.size())
            continue;
        const char after = bytes.at(nameAt + length);
        if (after == '>' || after == ' ' || after == '\n' || after == '/')
            return closes ? -1 : 1;
    }
    return 0;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::optional<BoardSlices> BoardSlices::cut(QByteArray file, const Bounds& bounds) {
    BoardSlices slices;
    const qsizetype bodyTag = file.indexOf("<body");
    const qsizetype headEnd = bodyTag < 0 ? -1 : file.indexOf('>', bodyTag);
    // Files without a body tag, without its closing '>', or without the exact end are not cut.
    if (headEnd < 0 || !file.endsWith(kEnd))
        return std::nullopt;
    slices.m_headEnd = headEnd + 1;
    const qsizetype oldSize = file.size();
    // Breaking only adds paragraph breaks, so a change in size is enough to tell whether any
    // paragraph was broken.
    file = BoardParagraphs::breakLong(file, slices.m_headEnd, file.size() - kEnd.size(),
                                      bounds.paragraph);
    slices.m_broke = file.size() != oldSize;
    const qsizetype bodyEnd = file.size() - kEnd.size();
    const char* const data = file.constData();

    qsizetype sliceFrom = slices.m_headEnd;
    qsizetype copyFrom = sliceFrom;
    qsizetype lastParagraph = -1; // the '\n' before the last top-level <p>, while it is the last
    qsizetype characters = 0;     // of the slice so far
    qsizetype textFrom = sliceFrom;
    int depth = 0;
    for (qsizetype at = slices.m_headEnd; at < bodyEnd;) {
        // The bytes from textFrom up to this '<' are text outside tags and are added to the
        // slice's count.
        const void* found = std::memchr(data + at, '<', size_t(bodyEnd - at));
        if (!found)
            break;
        at = static_cast<const char*>(found) - data;
        characters += BoardParagraphs::textCharacters(data + textFrom, at - textFrom);
        const int change = nesting(file, at);
        // A closing list or table tag at depth 0 has no opening tag to pair with.
        if (change < 0 && depth == 0)
            return std::nullopt;
        // A top-level start is at depth 0, right after a newline, and followed by a letter, so
        // closing tags and "<!" never qualify.
        const bool topLevel = depth == 0 && at > slices.m_headEnd && data[at - 1] == '\n' &&
                              at + 1 < bodyEnd && isLetter(data[at + 1]);
        if (topLevel) {
            // Between two top-level elements, after a paragraph: a slice may end here.
            const qsizetype line = at - 1;
            // For example, with a character bound of 1 and a body "\n<p>a</p>\n<p>b</p>": at the
            // second <p> the count is 1, so the first slice ends at that '\n'. The next slice's
            // copy then starts at the '\n' before "<p>a</p>".
            if ((line - sliceFrom >= bounds.bytes || characters >= bounds.characters) &&
                lastParagraph >= 0 && QByteArrayView(data + line - 4, 4) == "</p>") {
                slices.m_slices.push_back({copyFrom, sliceFrom, line});
                sliceFrom = line;
                copyFrom = lastParagraph;
                characters = 0;
            }
            // Only a plain top-level <p> may end a slice; any other top-level element clears the
            // mark.
            lastParagraph =
                change == 0 && (startsWith(file, at, "<p ") || startsWith(file, at, "<p>")) ? line
                                                                                            : -1;
        }
        depth += change;
        // The tag's own bytes (a picture's among them) are no text.
        const void* tagEnd = std::memchr(data + at, '>', size_t(bodyEnd - at));
        // A tag with no '>' runs to the body's end, which ends the scan.
        at = tagEnd ? static_cast<const char*>(tagEnd) - data + 1 : bodyEnd;
        textFrom = at;
    }
    // A list or table left open at the end means the tags do not pair up.
    if (depth != 0)
        return std::nullopt;
    slices.m_slices.push_back({copyFrom, sliceFrom, bodyEnd});
    slices.m_file = std::move(file);
    return slices;
}

QString BoardSlices::html(qsizetype k) const {
    const Slice& slice = m_slices.at(size_t(k));
    // The head runs up to and including the body tag's '>'.
    QString text = QString::fromUtf8(m_file.constData(), m_headEnd);
    text += QString::fromUtf8(m_file.constData() + slice.from, slice.to - slice.from);
    text += QString::fromLatin1(kEnd);
    return text;
}

QByteArray BoardSlices::bodyFrom(qsizetype k) const {
    // Asking past the last slice gives an empty body.
    if (k >= count())
        return QByteArray();
    // Starting at own leaves out the copy of the previous slice's last paragraph.
    const qsizetype from = m_slices.at(size_t(k)).own;
    return m_file.mid(from, m_file.size() - kEnd.size() - from);
}

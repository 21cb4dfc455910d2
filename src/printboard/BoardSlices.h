#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A board file cut between its top-level paragraphs, so that it can be loaded a slice at a time.
// Every slice after the first starts with a copy of the paragraph that ends the slice before it:
// a slice loaded after that paragraph then parses exactly as it does within the whole file, and
// the copy is removed again (BoardFill does both).
class BoardSlices final {
public:
    struct Bounds {
        // Of a slice: its bytes (pictures take time to decode) and characters of text (which
        // take time to lay out). A slice ends at the first paragraph end past either.
        qsizetype bytes;
        qsizetype characters;
        // A top-level paragraph with more characters is broken into several
        // (BoardParagraphs), so that no slice is longer than the two bounds together.
        qsizetype paragraph;
    };

    // Cuts a whole board file (its head up to <body ...>, the body, "</body></html>") into
    // slices; nothing when the body has no such shape (tags of lists and tables that do not pair
    // up, no body), and the file is then loaded whole.
    static std::optional<BoardSlices> cut(QByteArray file, const Bounds& bounds);

    qsizetype count() const { return qsizetype(m_slices.size()); }
    // Whether paragraphs were broken: the slices then differ from the file.
    bool brokeParagraphs() const { return m_broke; }
    // Slice k as a document of its own, with the file's head and end.
    QString html(qsizetype k) const;
    // The body of slices k and after, without copies: what is still to come after slice k - 1.
    QByteArray bodyFrom(qsizetype k) const;

private:
    struct Slice {
        qsizetype from; // the copy of the paragraph before it, or the body's start
        qsizetype own;  // where its own paragraphs start
        qsizetype to;
    };

    QByteArray m_file;
    qsizetype m_headEnd = 0;
    bool m_broke = false;
    std::vector<Slice> m_slices;
};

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
    // Cuts a whole board file (its head up to <body ...>, the body, "</body></html>") into slices
    // of at least sliceBytes each; nothing when the body has no such shape (tags of lists and
    // tables that do not pair up, no body), and the file is then loaded whole.
    static std::optional<BoardSlices> cut(QByteArray file, qsizetype sliceBytes);

    qsizetype count() const { return qsizetype(m_slices.size()); }
    // Slice k as a document of its own, with the file's head and end.
    QString html(qsizetype k) const;

private:
    struct Slice {
        qsizetype from; // the copy of the paragraph before it, or the body's start
        qsizetype to;
    };

    QByteArray m_file;
    qsizetype m_headEnd = 0;
    std::vector<Slice> m_slices;
};

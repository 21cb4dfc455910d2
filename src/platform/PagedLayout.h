#pragma once

#include <QRectF>
#include <QSizeF>
#include <QTextBlock>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QTextDocument;
class SafeTextDocument;
struct PrintPiece;

// The pages of a document laid out for a printer, in order. One layout places its lines only
// within 2^25 pixels (some 2,700 pages at 1,200 dpi) and keeps every line it lays out, so a long
// document is laid out a piece at a time: the pages the piece fills are handed out, and the rest
// of it is laid out again as the top of the next piece.
class PagedLayout final {
public:
    // A page of a laid-out piece: its body in the piece's layout, where it may draw (the body
    // and the lines that it holds most of), where the lines it holds are (a line drawn on
    // another page is left out of its text), and the paragraphs that its top cuts. Drawing a
    // paragraph, the layout draws the last line above what it is asked for too, which would put
    // that line's text in the PDF twice: those paragraphs are drawn a line at a time.
    struct Page {
        const QTextDocument* laid = nullptr;
        QRectF area;
        QRectF clip;
        QRectF lines;
        std::vector<QTextBlock> cut;
    };

    PagedLayout(const QTextDocument& document, QPaintDevice& device, const QSizeF& body);
    // The same for a document no one else needs, which a short one is laid out as, not copied.
    PagedLayout(std::unique_ptr<SafeTextDocument> document, QPaintDevice& device,
                const QSizeF& body);
    ~PagedLayout();

    // Returns the next page, which lasts until the following call; nothing after the last.
    std::optional<Page> next();

    // Lays documents out in pieces of about this many characters, 0 for the usual size (tests).
    static void setPieceCharacters(int characters);

private:
    // Where the next piece starts, and how much of the piece just laid out its pages hold.
    struct Carry {
        int position = 0;
        int pages = 0;
        qreal bottom = 0;
    };

    void layOutNextPiece();
    bool layOutInPlace();
    int pieceEnd(int characters) const;
    PrintPiece layOut(int end) const;
    void layOut(QTextDocument& laid) const;
    std::optional<Carry> carry(const PrintPiece& piece, qreal top) const;
    void handOut(PrintPiece& piece, int firstPage, int pages, qreal bottom);
    int paragraphAfter(int position) const;

    std::unique_ptr<SafeTextDocument> m_safeCopy;
    const SafeTextDocument* m_whole = nullptr;
    QPaintDevice& m_device;
    QSizeF m_body;
    int m_start = 0;
    int m_end = 0;
    int m_characters = 0;
    bool m_done = false;
    bool m_inPlace = false;
    std::unique_ptr<SafeTextDocument> m_laid;
    std::deque<Page> m_pages;
};

#include "PagedLayout.h"

#include "PrintPiece.h"
#include "SafeTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Tens of pages of text: few pieces, and a layout of a few megabytes at a time.
constexpr int kPieceCharacters = 1 << 18;
constexpr int kFewestCharacters = 256;
// A document no one else needs is laid out as it is up to this length (some hundreds of pages):
// a copy costs as much as a tenth of a print, and the layout's few tens of megabytes are no
// more than a print's own.
constexpr int kInPlaceCharacters = 1 << 20;
// Half of the 2^25 pixels a layout can place: a line or a picture of up to that height again
// still lands within them.
constexpr qreal kReach = qreal(1 << 24);

int g_pieceCharacters = 0;

// Returns whether every line of laid lies within what a layout can place: beyond it, positions
// wrap around to negative ones and the lines are drawn nowhere. (A page's first line may reach
// a little above it, never by a page.)
bool withinReach(const QTextDocument& laid, qreal pageHeight) {
    const QAbstractTextDocumentLayout& layout = *laid.documentLayout();
    for (QTextBlock block = laid.begin(); block.isValid(); block = block.next()) {
        const qreal blockTop = layout.blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            if (top < -pageHeight || top + line.height() > kReach)
                return false;
        }
    }
    return true;
}

// What a page draws beyond its body: a line that a page boundary cuts belongs to the page that
// holds most of it and is drawn whole there (into the margin, by a little: Qt's layout lets the
// leading of a page's first line reach above the boundary now and then), and not on the other.
struct PageEdges {
    qreal reachUp = 0;           // drawn above the body
    qreal reachDown = 0;         // drawn below the body
    qreal skipTop = 0;           // the lines ending this far below the top are the page before's
    qreal skipBottom = 0;        // the lines starting this far above the bottom are the next page's
    std::vector<QTextBlock> cut; // the paragraphs of more than a line that the top cuts
};

std::vector<PageEdges> pageEdges(const QTextDocument& laid, qreal pageHeight, int pages) {
    std::vector<PageEdges> edges(static_cast<size_t>(pages));
    const QAbstractTextDocumentLayout& layout = *laid.documentLayout();
    for (QTextBlock block = laid.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        const qreal blockTop = layout.blockBoundingRect(block).top();
        if (lines && lines->lineCount() > 1) {
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            const int from = int(std::floor((blockTop + lines->lineAt(0).y()) / pageHeight)) + 1;
            const qreal bottom = blockTop + last.y() + last.height();
            for (int page = std::max(0, from); page < pages && page * pageHeight < bottom; ++page)
                edges[size_t(page)].cut.push_back(block);
        }
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.height();
            const int page = int(std::floor(top / pageHeight));
            const qreal boundary = (page + 1) * pageHeight;
            if (page < 0 || page + 1 >= pages || bottom <= boundary || top >= boundary)
                continue;
            PageEdges& above = edges[size_t(page)];
            PageEdges& below = edges[size_t(page) + 1];
            if (top + bottom >= 2 * boundary) {
                above.skipBottom = std::max(above.skipBottom, boundary - top);
                below.reachUp = std::max(below.reachUp, boundary - top);
            } else {
                below.skipTop = std::max(below.skipTop, bottom - boundary);
                above.reachDown = std::max(above.reachDown, bottom - boundary);
            }
        }
    }
    return edges;
}

// Returns the first of a piece's own pages: the items that keep its numbered lists counting are
// laid out on pages before it.
int ownFirstPage(const PrintPiece& piece, qreal pageHeight) {
    if (piece.lead == 0)
        return 0;
    const QTextDocument& laid = *piece.document;
    const qreal top = laid.documentLayout()->blockBoundingRect(laid.findBlock(piece.lead)).top();
    return int(std::floor(top / pageHeight + 0.5));
}

// How many pages from top to bottom, a bottom on a page boundary ending the page above it.
int pagesTo(qreal top, qreal bottom, qreal pageHeight) {
    return int(std::ceil((bottom - top) / pageHeight - 1e-9));
}

} // namespace

PagedLayout::PagedLayout(const QTextDocument& document, QPaintDevice& device, const QSizeF& body)
    : m_device(device), m_body(body) {
    m_whole = qobject_cast<const SafeTextDocument*>(&document);
    if (!m_whole) {
        // Not clone(): a plain document would read the files its foreign pictures name.
        m_safeCopy = SafeTextDocument::copyOf(document);
        m_whole = m_safeCopy.get();
    }
    m_end = m_whole->characterCount() - 1;
    m_characters = g_pieceCharacters > 0 ? g_pieceCharacters : kPieceCharacters;
}

PagedLayout::PagedLayout(std::unique_ptr<SafeTextDocument> document, QPaintDevice& device,
                         const QSizeF& body)
    : m_safeCopy(std::move(document)), m_whole(m_safeCopy.get()), m_device(device), m_body(body) {
    m_end = m_whole->characterCount() - 1;
    m_characters = g_pieceCharacters > 0 ? g_pieceCharacters : kPieceCharacters;
    m_inPlace = m_end <= std::max(kInPlaceCharacters, m_characters);
}

PagedLayout::~PagedLayout() = default;

void PagedLayout::setPieceCharacters(int characters) {
    g_pieceCharacters = std::max(0, characters);
}

std::optional<PagedLayout::Page> PagedLayout::next() {
    if (m_pages.empty() && !m_done)
        layOutNextPiece();
    if (m_pages.empty())
        return std::nullopt;
    const Page page = m_pages.front();
    m_pages.pop_front();
    return page;
}

bool PagedLayout::layOutInPlace() {
    PrintPiece piece = PrintPiece::whole(std::move(m_safeCopy));
    layOut(*piece.document);
    const bool within = withinReach(*piece.document, m_body.height());
    if (within)
        handOut(piece, 0, std::max(1, piece.document->pageCount()),
                std::numeric_limits<qreal>::infinity());
    // Not within one layout: the pieces are cut from it, in its new layout.
    m_safeCopy = std::move(piece.document);
    m_done = within;
    return within;
}

void PagedLayout::layOutNextPiece() {
    if (std::exchange(m_inPlace, false) && layOutInPlace())
        return;
    const qreal height = m_body.height();
    int characters = m_characters;
    // The fewest characters found to reach beyond a layout: a piece only grows below them.
    int tooMany = INT_MAX;
    for (;;) {
        const int end = pieceEnd(characters);
        PrintPiece piece = layOut(end);
        const QTextDocument& laid = *piece.document;
        const bool within = withinReach(laid, height);
        if (!within) {
            tooMany = characters;
            // Unless the piece is one table that reaches that far, which is never parted.
            const int length = end - m_start;
            const int fewer = std::max(kFewestCharacters, std::min(characters, length) / 2);
            if (fewer < length && pieceEnd(fewer) != end) {
                characters = fewer;
                continue;
            }
        }
        const int firstPage = ownFirstPage(piece, height);
        const int pages = std::max(1, laid.pageCount());
        if (end == m_end) {
            handOut(piece, firstPage, pages - firstPage, std::numeric_limits<qreal>::infinity());
            m_done = true;
            break;
        }
        const std::optional<Carry> next = carry(piece, firstPage * height);
        if (!next && within && characters < tooMany / 2) {
            characters *= 2;
            continue;
        }
        if (!next) {
            // Less than a page that it is sure of, and more laid out at once reaches too far
            // (a table of thousands of pages): printed as it is.
            handOut(piece, firstPage, pages - firstPage, std::numeric_limits<qreal>::infinity());
            m_start = paragraphAfter(end);
            m_done = m_start >= m_end;
            break;
        }
        handOut(piece, firstPage, next->pages, next->bottom);
        m_start = next->position;
        break;
    }
    m_characters = characters;
}

int PagedLayout::pieceEnd(int characters) const {
    const qint64 target = qint64(m_start) + characters;
    if (target >= m_end)
        return m_end;
    // A piece never ends inside a table: one that the end falls in is taken whole, with the
    // paragraph after it.
    const QTextFrame* root = m_whole->rootFrame();
    QTextFrame* frame = m_whole->frameAt(int(target));
    if (!frame || frame == root)
        return int(target);
    while (frame->parentFrame() && frame->parentFrame() != root)
        frame = frame->parentFrame();
    const QTextBlock after = m_whole->findBlock(frame->lastPosition() + 1);
    return std::min(m_end, after.position() + after.length() - 1);
}

PrintPiece PagedLayout::layOut(int end) const {
    PrintPiece piece = PrintPiece::cut(*m_whole, m_start, end);
    layOut(*piece.document);
    return piece;
}

void PagedLayout::layOut(QTextDocument& laid) const {
    laid.documentLayout()->setPaintDevice(&m_device);
    laid.setDocumentMargin(0);
    QTextFrameFormat frame = laid.rootFrame()->frameFormat();
    frame.setMargin(0);
    frame.setPadding(0);
    laid.rootFrame()->setFrameFormat(frame);
    laid.setPageSize(m_body);
    // The glyphs the layout shapes are kept for drawing the pages: shaped again, they would
    // cost as much as the layout itself.
    for (QTextBlock block = laid.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    laid.pageCount();
}

std::optional<PagedLayout::Carry> PagedLayout::carry(const PrintPiece& piece, qreal top) const {
    const QTextDocument& laid = *piece.document;
    const QAbstractTextDocumentLayout& layout = *laid.documentLayout();
    const qreal height = m_body.height();
    // The piece's last two lines may break otherwise within the whole paragraph, which goes on
    // beyond the piece: the pages are those the lines above them fill.
    const QTextBlock last = laid.lastBlock();
    const QTextLayout* lastLines = last.layout();
    qreal sure = layout.blockBoundingRect(last).top();
    if (lastLines && lastLines->lineCount() > 0)
        sure += lastLines->lineAt(std::max(0, lastLines->lineCount() - 2)).y();
    const int pages = int(std::floor((sure - top) / height));
    if (pages < 1)
        return std::nullopt;
    const qreal boundary = top + pages * height;
    for (auto it = laid.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // A table is never parted between pieces: one that the boundary falls in is
            // printed to its end, which ends the page.
            const QRectF box = layout.frameBoundingRect(frame);
            if (box.bottom() <= boundary)
                continue;
            const QTextBlock after = laid.findBlock(frame->lastPosition() + 1);
            return Carry{piece.wholePosition(after.position()), pagesTo(top, box.bottom(), height),
                         box.bottom()};
        }
        const QTextBlock block = it.currentBlock();
        if (block.position() < piece.lead)
            continue;
        const qreal blockTop = layout.blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal lineTop = blockTop + line.y();
            const int position = piece.wholePosition(block.position() + line.textStart());
            // The page below holds the line that the boundary cuts when most of it is below.
            if (2 * lineTop + line.height() >= 2 * boundary && position > m_start)
                return Carry{position, pages, lineTop};
        }
    }
    return std::nullopt;
}

void PagedLayout::handOut(PrintPiece& piece, int firstPage, int pages, qreal bottom) {
    m_laid = std::move(piece.document);
    const qreal height = m_body.height();
    const int laidPages = std::max(1, m_laid->pageCount());
    const std::vector<PageEdges> edges = pageEdges(*m_laid, height, laidPages);
    for (int i = 0; i < pages; ++i) {
        const int page = std::min(firstPage + i, laidPages - 1);
        const QRectF area(0, page * height, m_body.width(), height);
        const PageEdges& e = edges[size_t(page)];
        Page out{m_laid.get(), area, area.adjusted(0, -e.reachUp, 0, e.reachDown),
                 // The layout draws every line the clip touches, and the PDF holds the text of
                 // all it draws, out of sight or not: each line goes to one page only, so that
                 // a search or a copy of the PDF's text finds it once.
                 area.adjusted(0, e.skipTop + 1, 0, -(e.skipBottom + 1)), e.cut};
        if (i == pages - 1) {
            out.clip.setBottom(std::min(out.clip.bottom(), bottom));
            out.lines.setBottom(std::min(out.lines.bottom(), bottom - 1));
        }
        m_pages.push_back(out);
    }
}

int PagedLayout::paragraphAfter(int position) const {
    const QTextFrame* root = m_whole->rootFrame();
    const QTextBlock block = m_whole->findBlock(position);
    if (position < block.position() + block.length() - 1)
        return position;
    QTextBlock after = block.next();
    while (after.isValid()) {
        QTextFrame* frame = m_whole->frameAt(after.position());
        if (!frame || frame == root)
            return after.position();
        while (frame->parentFrame() && frame->parentFrame() != root)
            frame = frame->parentFrame();
        after = m_whole->findBlock(frame->lastPosition() + 1);
    }
    return m_end;
}

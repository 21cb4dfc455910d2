#include "Printing.h"

#include "Clock.h"
#include "StyledHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <cmath>
#include <memory>
#include <vector>

QPageLayout PageSetup::defaultLayout() {
    const QLocale::Territory t = QLocale().territory();
    const bool letter = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

namespace {

// The smallest letter spacing Qt's layout keeps (one 64th of a pixel): too small to see, but
// any spacing turns the font's ligatures off, so a printed "fi" stays two characters that a
// reader of the PDF can copy and search, not the code point of the ligature.
constexpr qreal kNoLigatureSpacing = 1.0 / 64;

void keepCharactersApart(QTextDocument& document) {
    struct Run {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // A spacing of its own already keeps the characters apart.
            const bool percent = format.fontLetterSpacingType() == QFont::PercentageSpacing;
            if (format.hasProperty(QTextFormat::FontLetterSpacing) &&
                format.fontLetterSpacing() != (percent ? 100 : 0))
                continue;
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(kNoLigatureSpacing);
            runs.push_back({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

// A copy of document laid out for device: its fonts and pictures scale with the device.
std::unique_ptr<QTextDocument> layoutFor(const QTextDocument& document, QPaintDevice& device,
                                         const QSizeF& body) {
    // Not clone(): a plain document would read the files its foreign pictures name.
    std::unique_ptr<QTextDocument> copy = SafeTextDocument::copyOf(document);
    keepCharactersApart(*copy);
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(0);
    frame.setPadding(0);
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(body);
    return copy;
}

QSizeF bodySize(QPagedPaintDevice& device) {
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    return QSizeF(paint.width(), paint.height());
}

// What a page draws beyond its body: a line that a page boundary cuts belongs to the page that
// holds most of it and is drawn whole there (into the margin, by a little: Qt's layout lets the
// leading of a page's first line reach above the boundary now and then), and not on the other.
struct PageEdges {
    qreal reachUp = 0;    // drawn above the body
    qreal reachDown = 0;  // drawn below the body
    qreal skipTop = 0;    // the lines ending this far below the top are the page before's
    qreal skipBottom = 0; // the lines starting this far above the bottom are the next page's
};

std::vector<PageEdges> pageEdges(const QTextDocument& laid, qreal pageHeight, int pages) {
    std::vector<PageEdges> edges(static_cast<size_t>(pages));
    const QAbstractTextDocumentLayout& layout = *laid.documentLayout();
    for (QTextBlock block = laid.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        const qreal blockTop = layout.blockBoundingRect(block).top();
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

} // namespace

namespace Printing {

bool render(const QTextDocument& document, QPagedPaintDevice& device) {
    const QSizeF body = bodySize(device);
    if (body.width() <= 0 || body.height() <= 0)
        return false;
    auto laid = layoutFor(document, device, body);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int pages = std::max(1, laid->pageCount());
    const std::vector<PageEdges> edges = pageEdges(*laid, body.height(), pages);
    QAbstractTextDocumentLayout::PaintContext context;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        const QRectF area(0, page * body.height(), body.width(), body.height());
        const PageEdges& e = edges[size_t(page)];
        painter.translate(0, -area.top());
        painter.setClipRect(area.adjusted(0, -e.reachUp, 0, e.reachDown));
        // The layout draws every line the clip touches, and the PDF holds the text of all it
        // draws, out of sight or not: each line goes to one page only, so that a search or a
        // copy of the PDF's text finds it once.
        context.clip = area.adjusted(0, e.skipTop + 1, 0, -(e.skipBottom + 1));
        laid->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

int pageCount(const QTextDocument& document, const QPageLayout& layout) {
    // Measure at the resolution a PDF is written with, as a printer would lay it out.
    QPdfWriter probe(QString{});
    probe.setResolution(1200);
    probe.setPageLayout(layout);
    return std::max(1, layoutFor(document, probe, bodySize(probe))->pageCount());
}

QString defaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // Two prints in one second must not share a file: the second would replace the first.
    static QSet<QString> given;
    const QString stamp = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("Vellora %1.pdf").arg(stamp));
    for (int n = 2; given.contains(path) || QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("Vellora %1 %2.pdf").arg(stamp).arg(n));
    given.insert(path);
    return path;
}

} // namespace Printing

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
    QAbstractTextDocumentLayout::PaintContext context;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        const QRectF clip(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        // The layout draws a line that only touches the clip as well: the line that starts the
        // next page would go into this page's text too, clipped out of sight but found by a
        // search or a copy. Lines are never this thin.
        context.clip = clip.adjusted(0, 1, 0, -1);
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

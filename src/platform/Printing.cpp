/*
 * Prints or measures a text document on a paged device. Each print path reaches renderPrinted with
 * either a borrowed document pointer or an owned SafeTextDocument. PagedLayout lays it out within
 * the device's paint rectangle, and drawPages draws the pages it hands out one by one. A PDF print
 * goes through an OutputFile, which takes the place of the target only after the writer has
 * finished.
 */
#include "Printing.h"

#include "Clock.h"
#include "OutputFile.h"
#include "PagedLayout.h"
#include "SafeTextDocument.h"
#include "StyledHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>
#include <utility>
#include <variant>

// The territory picks Letter for the United States, Canada and Mexico and A4 for every other one;
// 12.7 mm is half an inch.
QPageLayout PageSetup::defaultLayout() {
    const QLocale::Territory t = QLocale().territory();
    const bool letter = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

namespace {

QSizeF bodySize(QPagedPaintDevice& device) {
    // The body is the paint rectangle in device pixels at the device's logical resolution, margins
    // already taken off.
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    return QSizeF(paint.width(), paint.height());
}

// Draws the lines of block that reach into within, and its background, as the layout draws a
// paragraph, but without the line above them.
void drawLinesWithin(QPainter& painter, const QTextDocument& laid, const QTextBlock& block,
                     const QRectF& within) {
    // The background is filled over the whole paragraph, but only the lines that overlap within
    // are drawn.
    const QTextLayout* lines = block.layout();
    const QPointF at = laid.documentLayout()->blockBoundingRect(block).topLeft();
    const QBrush background = block.blockFormat().background();
    if (background.style() != Qt::NoBrush)
        painter.fillRect(lines->boundingRect().translated(at), background);
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const qreal top = at.y() + line.y();
        // A line is drawn when any part of it overlaps: with within from 100 to 200, a line at 190
        // that is 20 high is drawn.
        if (top <= within.bottom() && top + line.height() >= within.top())
            line.draw(&painter, at);
    }
}

PrintResult notWritten(const OutputFile& file) {
    // A positive system error such as 28 comes back as -28; without one the result is Failed.
    return {file.error() > 0 ? -file.error() : PrintCode::Failed, file.failure()};
}

bool drawPages(PagedLayout& pages, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QAbstractTextDocumentLayout::PaintContext context;
    bool first = true;
    // The first page draws on the page the device starts with, and every later page needs newPage.
    while (const std::optional<PagedLayout::Page> page = pages.next()) {
        if (!std::exchange(first, false) && !device.newPage())
            return false;
        painter.save();
        // The page's area in the layout is shifted to the top of the device page.
        painter.translate(0, -page->area.top());
        painter.setClipRect(page->clip);
        context.clip = page->lines;
        // The cut paragraphs are hidden so the layout's draw skips them, and they are shown again
        // before being drawn line by line.
        for (QTextBlock block : page->cut)
            block.setVisible(false);
        page->laid->documentLayout()->draw(&painter, context);
        for (QTextBlock block : page->cut) {
            block.setVisible(true);
            drawLinesWithin(painter, *page->laid, block, page->lines);
        }
        painter.restore();
    }
    return painter.end();
}

// The document of the print, copied or taken.
using Printed = std::variant<const QTextDocument*, std::unique_ptr<SafeTextDocument>>;

bool renderPrinted(Printed document, QPagedPaintDevice& device) {
    const QSizeF body = bodySize(device);
    // An empty body fails before any layout is made.
    if (body.width() <= 0 || body.height() <= 0)
        return false;
    if (auto* shared = std::get_if<const QTextDocument*>(&document)) {
        PagedLayout pages(**shared, device, body);
        return drawPages(pages, device);
    }
    PagedLayout pages(std::get<std::unique_ptr<SafeTextDocument>>(std::move(document)), device,
                      body);
    return drawPages(pages, device);
}

// Written through a file of our own: the printer's own file says nothing of a full disk.
PrintResult writePdf(Printed document, const Printing::PdfFile& pdf,
                     QPagedPaintDevice::PdfVersion version, const QString& creator) {
    OutputFile file(pdf.path);
    if (!file.open())
        return notWritten(file);
    {
        QPdfWriter writer(&file.device());
        writer.setPdfVersion(version);
        writer.setResolution(pdf.resolution);
        writer.setPageLayout(pdf.layout);
        writer.setTitle(pdf.title);
        writer.setCreator(creator);
        if (!renderPrinted(std::move(document), writer))
            return {PrintCode::Failed, QStringLiteral("the PDF could not be made")};
    }
    if (!file.commit())
        return notWritten(file);
    return {};
}

} // namespace

namespace Printing {

bool render(const QTextDocument& document, QPagedPaintDevice& device) {
    return renderPrinted(&document, device);
}

PrintResult print(const QTextDocument& document, QPrinter& printer) {
    // A printer that is not writing a PDF file draws directly; a PDF with a file name is written
    // through writePdf using the printer's settings.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        if (renderPrinted(&document, printer))
            return {};
        return {PrintCode::Failed, QStringLiteral("the printer did not take the document")};
    }
    return writePdf(
        &document,
        {printer.outputFileName(), printer.pageLayout(), printer.resolution(), printer.docName()},
        printer.pdfVersion(), printer.creator());
}

PrintResult print(std::unique_ptr<SafeTextDocument> document, const PdfFile& pdf) {
    return writePdf(std::move(document), pdf, QPagedPaintDevice::PdfVersion_1_4, QString());
}

int pageCount(const QTextDocument& document, const QPageLayout& layout) {
    // Measure at the resolution a PDF is written with, as a printer would lay it out.
    QPdfWriter probe(QString{});
    probe.setResolution(1200);
    probe.setPageLayout(layout);
    PagedLayout pages(document, probe, bodySize(probe));
    int count = 0;
    while (pages.next())
        ++count;
    // An empty document still counts as one page.
    return std::max(1, count);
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
    // The stamp is followed by 2, 3 and so on until neither this process nor the folder has the
    // name.
    for (int n = 2; given.contains(path) || QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("Vellora %1 %2.pdf").arg(stamp).arg(n));
    given.insert(path);
    return path;
}

} // namespace Printing

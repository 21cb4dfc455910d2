#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class SafeTextDocument;

// Result codes of Print and PageSetup. A PDF file that cannot be written gives the system's
// error number of the cause, negated (a full disk -28).
namespace PrintCode {
constexpr int Done = 0;
constexpr int Cancelled = -128;
// The printer could not be started or did not finish the document.
constexpr int Failed = -1;
// Returns whether a code is an error: neither printed nor cancelled.
constexpr bool isError(int code) {
    return code != Done && code != Cancelled;
}
} // namespace PrintCode

// The page setup kept by each styled text field for its later prints.
struct PageSetup {
    QPageLayout layout = defaultLayout();

    // Returns the locale's paper (Letter or A4), portrait, with half-inch margins.
    static QPageLayout defaultLayout();
};

// What became of a print: its code and, when it failed, why, in the words of the messages.
struct PrintResult {
    int code = PrintCode::Done;
    QString failure;
};

namespace Printing {

// Draws document on device page after page, inside the device's page layout, with nothing of
// our own (no page numbers, headers or extra margins), every line once and in order however
// long it is; returns false when the device fails.
bool render(const QTextDocument& document, QPagedPaintDevice& device);

// Prints document on printer. A PDF file is written whole or not at all: the new file takes the
// place of an ordinary file only once it is complete. A file that cannot be written gives the
// system's error number, negated, and its cause ("the disk is full").
PrintResult print(const QTextDocument& document, QPrinter& printer);
// A PDF file to print to without a printer, as a printer set to a PDF file writes it.
struct PdfFile {
    QString path;
    QPageLayout layout = PageSetup::defaultLayout();
    int resolution = 1200;
    QString title;
};

// Prints document, which is thrown away after, to pdf as print() does. A document short enough
// to be laid out at once is laid out as it is, not copied; and no printer is asked for, which
// the printing system takes its time to answer.
PrintResult print(std::unique_ptr<SafeTextDocument> document, const PdfFile& pdf);

// Returns how many pages document takes with layout.
int pageCount(const QTextDocument& document, const QPageLayout& layout);

// Returns where a print to a PDF file goes by default: the documents folder (or home), a name
// with the date and time that no file in the folder has and no earlier call gave.
QString defaultPdfPath();

} // namespace Printing

// Printing::render of plain styled text to a PDF file, the way Print renders a field once the
// dialog is accepted, and the layout alone that it starts with; and a text of megabytes, longer
// than one layout can place, with the memory its print takes.

#include "BenchDocument.h"
#include "BenchSupport.h"

#include "platform/Printing.h"
#include "platform/SafeTextDocument.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Documents by page count, built once (each build lays out many times) and never deleted, as
// they must not outlive the QApplication.
const QTextDocument& printable(int pages) {
    static auto* documents = new std::map<int, std::unique_ptr<QTextDocument>>;
    auto& document = (*documents)[pages];
    if (!document)
        document = BenchDocument::printable(pages);
    return *document;
}

void setPageCounters(benchmark::State& state, int pages) {
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PrintToPdf(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QTextDocument& document = printable(pages);
    const QString path = BenchSupport::scratchPath(QStringLiteral("printed.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageLayout(PageSetup::defaultLayout());
        if (!Printing::render(document, writer)) {
            state.SkipWithError("render failed");
            break;
        }
    }
    setPageCounters(state, pages);
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_PrintLayout(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QTextDocument& document = printable(pages);
    const QPageLayout layout = PageSetup::defaultLayout();
    for (auto _ : state) {
        if (Printing::pageCount(document, layout) != pages) {
            state.SkipWithError("unexpected page count");
            break;
        }
    }
    setPageCounters(state, pages);
}

// A text of lines as a log or a book has them, in a field's kind of document: lines of 41 to 47
// characters, 250,000 of them (about 11 MB, some 4,500 Letter pages).
const QTextDocument& longText(int lines) {
    static auto* documents = new std::map<int, std::unique_ptr<QTextDocument>>;
    auto& document = (*documents)[lines];
    if (!document) {
        QString text;
        text.reserve(qsizetype(lines) * 48);
        for (int i = 1; i <= lines; ++i)
            text += QStringLiteral("Line %1 of the long text with some words\n").arg(i);
        document = std::make_unique<SafeTextDocument>();
        document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        document->setPlainText(text);
    }
    return *document;
}

void BM_PrintLongText(benchmark::State& state) {
    const QTextDocument& document = longText(int(state.range(0)));
    const QString path = BenchSupport::scratchPath(QStringLiteral("long.pdf"));
    double peak = 0;
    for (auto _ : state) {
        const double before = BenchSupport::startPeak();
        QPdfWriter writer(path);
        writer.setPageLayout(PageSetup::defaultLayout());
        if (!Printing::render(document, writer)) {
            state.SkipWithError("render failed");
            break;
        }
        peak = std::max(peak, BenchSupport::statusBytes("VmHWM") - before);
    }
    state.counters["text_MB"] = double(document.characterCount()) / 1e6;
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
    // The highest resident set of a print above the one it started with.
    state.counters["peak_MiB"] = peak / (1024 * 1024);
}

// 100 pages is the case reported; 25 and 400 show whether the cost per page stays flat.
BENCHMARK(BM_PrintToPdf)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintLayout)
    ->Arg(25)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintLongText)
    ->Arg(250000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

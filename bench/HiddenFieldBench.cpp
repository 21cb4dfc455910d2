// Pasting into the main window's hidden working fields (80 px wide, never shown), the way every
// job fills its print field: a long text and deeply nested tables.

#include "platform/WASTEfield.h"
#include "printjob/ClipboardSteps.h"

#include <QMimeData>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString longText(int kib) {
    QString line =
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.\n");
    QString text;
    text.reserve(kib * 1024);
    while (text.size() < kib * 1024)
        text += line;
    return text;
}

QString nestedTables(int depth) {
    QString html;
    for (int i = 0; i < depth; ++i)
        html +=
            QStringLiteral("<table border=1><tr><td>cell %1 with some words in it</td><td>").arg(i);
    html += QStringLiteral("innermost");
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

void pasteIntoHiddenField(benchmark::State& state, const QMimeData& mime) {
    QWidget window;
    auto* field =
        new WASTEfield(QStringLiteral("EditField2"), QStringLiteral("Lucida Grande"), 12, &window);
    field->setGeometry(-100, 44, 80, 22);
    field->makeWorkingField();
    for (auto _ : state) {
        field->SetText(QString());
        field->PasteFrom(mime);
    }
}

void BM_PasteLongTextIntoHiddenField(benchmark::State& state) {
    QMimeData mime;
    mime.setText(longText(int(state.range(0))));
    pasteIntoHiddenField(state, mime);
    state.counters["KiB"] = double(state.range(0));
}

void BM_PasteNestedTablesIntoHiddenField(benchmark::State& state) {
    QMimeData mime;
    mime.setHtml(nestedTables(int(state.range(0))));
    pasteIntoHiddenField(state, mime);
}

// The end of a print job on a long styled selection (about 100 pages): the print field's style
// reset and its emptying, reset first (argument 0, as before) or emptied first (1, as now).
void BM_FinishPrintField(benchmark::State& state) {
    QWidget window;
    WASTEfield field(QStringLiteral("EditField2"), QStringLiteral("Lucida Grande"), 12, &window);
    field.makeWorkingField();
    QString html;
    for (int i = 0; i < 3000; ++i)
        html += QStringLiteral("<p>Line %1 <b>bold</b> <span style=\"color:#c00000\">red</span> "
                               "and plain words after them, to the end.</p>")
                    .arg(i);
    QMimeData mime;
    mime.setHtml(html);
    const bool emptyFirst = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.SetText(QString());
        field.PasteFrom(mime);
        state.ResumeTiming();
        if (emptyFirst) {
            field.SetText(QString());
            ClipboardSteps::styleReset(field);
        } else {
            ClipboardSteps::styleReset(field);
            field.SetText(QString());
        }
    }
    state.SetLabel(emptyFirst ? "emptied first" : "restyled first");
}

} // namespace

BENCHMARK(BM_FinishPrintField)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20) // each needs the long selection pasted again, untimed
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PasteLongTextIntoHiddenField)
    ->Arg(64)
    ->Arg(256)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PasteNestedTablesIntoHiddenField)
    ->Arg(8)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

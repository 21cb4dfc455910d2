// Pasting into the main window's hidden working fields (80 px wide, never shown), the way every
// job fills its print field: a long text and deeply nested tables.

#include "platform/WASTEfield.h"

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

} // namespace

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

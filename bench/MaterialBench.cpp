// A job's material put into its document, the way every job takes what the copy brought: a
// long text and deeply nested tables. The document is never shown, so nothing is laid out.

#include "platform/Material.h"
#include "platform/SafeTextDocument.h"

#include <QMimeData>
#include <QTextCharFormat>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// Adds whole 62-character lines until the size reaches kib * 1024 characters (not bytes), so 64
// gives 1058 lines, 65596 characters.
QString longText(int kib) {
    QString line =
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.\n");
    QString text;
    text.reserve(kib * 1024);
    while (text.size() < kib * 1024)
        text += line;
    return text;
}

// Each table leaves its second cell open for the next, so depth 2 puts the second table inside the
// first one's second cell, around "innermost".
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

// The character format is built once, outside the timing loop. A fresh document per iteration
// keeps inserts from piling up, and its destruction at the end of each pass is timed too.
void insertIntoDocument(benchmark::State& state, const QMimeData& mime) {
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("Lucida Grande")});
    plain.setFontPointSize(12);
    for (auto _ : state) {
        SafeTextDocument document;
        QTextCursor cursor(&document);
        Material::insert(cursor, mime, plain);
    }
}

void BM_InsertLongText(benchmark::State& state) {
    QMimeData mime;
    mime.setText(longText(int(state.range(0))));
    insertIntoDocument(state, mime);
    state.counters["KiB"] = double(state.range(0));
}

void BM_InsertNestedTables(benchmark::State& state) {
    QMimeData mime;
    mime.setHtml(nestedTables(int(state.range(0))));
    insertIntoDocument(state, mime);
}

} // namespace

// The argument is the text size in KiB of characters, also reported as the KiB counter.
BENCHMARK(BM_InsertLongText)
    ->Arg(64)
    ->Arg(256)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The argument is the nesting depth of the tables.
BENCHMARK(BM_InsertNestedTables)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

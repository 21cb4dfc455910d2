// Turns the help sources (Markdown, kept in docs/help/) into what the application ships: each
// help document in the styled text field's own file form, and the user's guide as a PDF laid
// out by the application's own printing code.
#include "platform/Printing.h"
#include "platform/StyledHtml.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

int fail(const char* what, const QString& path) {
    std::fprintf(stderr, "make-help: %s %s\n", what, qPrintable(path));
    return 1;
}

bool readSource(const QString& path, QString& markdown) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    markdown += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    return true;
}

// The document as the field shows it: the help's fonts, the Markdown's headings and emphasis,
// some room above each heading. In the guide each chapter starts a page.
void fill(QTextDocument& document, const QString& markdown, const QString& family,
          bool chapterPages = false) {
    document.setDefaultFont(QFont(family, 12));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(first ? 0 : (level == 1 ? 18 : 12));
        format.setBottomMargin(4);
        if (chapterPages && level == 1 && !first)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor heading(block);
        heading.setBlockFormat(format);
        // Sizes in points, as the field's styles are, rather than relative to the text.
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setProperty(QTextFormat::FontSizeAdjustment, 0);
        size.setFontPointSize(level == 1 ? 18 : 14);
        heading.mergeCharFormat(size);
        first = false;
    }
}

int writeField(const QString& source, const QString& output, const QString& family,
               const QString& title) {
    QString markdown;
    if (!readSource(source, markdown))
        return fail("cannot read", source);
    QTextDocument document;
    fill(document, markdown, family);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(StyledHtml::fromDocument(document).toUtf8()) < 0 || !file.commit())
        return fail("cannot write", output);
    return 0;
}

int writeGuide(const QString& output, const QString& title, const QStringList& sources) {
    QString markdown;
    for (const QString& source : sources) {
        if (!readSource(source, markdown))
            return fail("cannot read", source);
    }
    // The old desktop's font names stand for the sans-serif fonts the desktop has.
    for (const char* name : {"Geneva", "System", "Helvetica"})
        QFont::insertSubstitutions(QString::fromLatin1(name), {QStringLiteral("DejaVu Sans"),
                                                               QStringLiteral("Liberation Sans")});
    QTextDocument document;
    fill(document, markdown, QStringLiteral("Geneva"), true);
    QPdfWriter pdf(output);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Vellora"));
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                  QMarginsF(54, 54, 54, 54), QPageLayout::Point));
    if (!Printing::render(document, pdf))
        return fail("cannot write", output);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // No display is needed to lay out a document.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("field"))
        return writeField(args[2], args[3], args[4], args[5]);
    if (args.size() >= 5 && args[1] == QLatin1String("guide"))
        return writeGuide(args[2], args[3], args.mid(4));
    std::fprintf(stderr, "usage: make-help field <source.md> <output> <font family> <title>\n"
                         "       make-help guide <output.pdf> <title> <source.md>...\n");
    return 2;
}

#include "VelloraTest.h"

#include "platform/Files.h"
#include "platform/PagedLayout.h"
#include "platform/Printing.h"
#include "platform/SafeTextDocument.h"
#include "platform/StyledHtml.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cerrno>
#include <memory>

namespace {

// Returns the text pdftotext reads from the page, or a null text when it cannot run.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool canReadPdfs() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Prints document to a PDF file at path with the default page setup; false when it fails.
bool printToPdf(const QTextDocument& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageLayout(PageSetup::defaultLayout());
    return Printing::render(document, writer);
}

// The words of a page's text; the marks pdftotext puts around a run of the other direction
// part words as a blank does (it leaves the blank out there).
QStringList wordsOf(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression marks(
        QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]"));
    return QString(text).replace(marks, QStringLiteral(" ")).split(space, Qt::SkipEmptyParts);
}

// Says where two long lists of words or pages part, which the test's own output cuts off.
std::string whereTheyPart(const QStringList& got, const QStringList& expected) {
    qsizetype i = 0;
    while (i < got.size() && i < expected.size() && got[i] == expected[i])
        ++i;
    auto around = [i](const QStringList& list) {
        return list.mid(std::max<qsizetype>(0, i - 3), 7).join(QLatin1Char('|')).toStdString();
    };
    return "they part at " + std::to_string(i) + " of " + std::to_string(got.size()) + " and " +
           std::to_string(expected.size()) + ": got " + around(got) + ", expected " +
           around(expected);
}

// The printed page gives back the characters that were printed: a reader who copies or
// searches "file://" must find it, not the ligature "ﬁ" (U+FB01) the font would draw.
TEST(Printing, PrintedTextKeepsItsPlainCharacters) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps installs it)";
    const QString line = QStringLiteral("file:// office fi fl ffi");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Serif and sans faces: both have the fi and fl ligatures.
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Geneva"}) {
        SCOPED_TRACE(family);
        QTextDocument document;
        document.setDefaultFont(QFont(QString::fromLatin1(family), 12));
        document.setPlainText(line);
        const QString pdf = dir.filePath(QString::fromLatin1(family) + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(PageSetup::defaultLayout());
            ASSERT_TRUE(Printing::render(document, writer));
        }
        EXPECT_EQ(pdfText(pdf).trimmed(), line);
    }
}

// Far more lines than one layout can place (its positions run out at 2^25 pixels, some 2,700
// pages at 1,200 dpi): every word is printed once and in order, whether each line is a
// paragraph of its own or all are one paragraph that wraps. A large font reaches that height
// with few words, one to a line.
TEST(Printing, ATextTallerThanOneLayoutCanPlacePrintsEveryWordInOrder) {
    if (!canReadPdfs())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps installs it)";
    QTemporaryDir dir;
    QStringList words;
    for (int i = 1; i <= 15000; ++i)
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
    for (const char* between : {"\n", " "}) {
        SCOPED_TRACE(between[0] == '\n' ? "a paragraph per line" : "one paragraph");
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 120));
        document.setPlainText(words.join(QLatin1String(between)));
        const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
        ASSERT_TRUE(printToPdf(document, pdf));
        const QString text = pdfText(pdf);
        EXPECT_GT(text.count(QLatin1Char('\f')), 2500);
        const QStringList printed = wordsOf(text);
        EXPECT_EQ(printed, words) << whereTheyPart(printed, words);
    }
}

// Where the pieces a long document is laid out in meet (inside a paragraph, a list, between
// paragraphs), the pages are those of the document laid out whole: each holds the same text,
// numbered lists count on, and a table that a piece ends in keeps every cell, in order.
TEST(Printing, APrintInPiecesHasThePagesOfOneLayout) {
    if (!canReadPdfs())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps installs it)";
    QTemporaryDir dir;
    QString flowing, tables;
    for (int i = 1; i <= 60; ++i) {
        QString words;
        for (int w = 0; w < 20 + (i * 37) % 90; ++w)
            words += QStringLiteral("s%1w%2 ").arg(i).arg(w);
        flowing += QStringLiteral("<h2>Section %1</h2>"
                                  "<p align=center style='text-indent:40px'>%2</p>"
                                  "<ol><li>one %1</li><li>two %2</li><li>three %1</li></ol>"
                                  "<ul><li>bullet %1</li></ul><p align=justify>%2</p>")
                       .arg(i)
                       .arg(words);
        tables += QStringLiteral("<p>before %1</p><table border=1><tr><td>a%1</td><td>%2</td></tr>"
                                 "<tr><td>b%1</td><td>c%1</td></tr></table>")
                      .arg(i)
                      .arg(words);
    }
    for (const QString& html : {flowing, tables}) {
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        document.setHtml(html);
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        const QString pieces = dir.filePath(QStringLiteral("pieces.pdf"));
        ASSERT_TRUE(printToPdf(document, whole));
        PagedLayout::setPieceCharacters(700);
        const bool printed = printToPdf(document, pieces);
        PagedLayout::setPieceCharacters(0);
        ASSERT_TRUE(printed);
        const QStringList expected = pdfText(whole).split(QLatin1Char('\f'));
        const QStringList got = pdfText(pieces).split(QLatin1Char('\f'));
        ASSERT_GT(expected.size(), 10);
        if (html == flowing) {
            EXPECT_EQ(got, expected) << whereTheyPart(got, expected);
        } else {
            const QStringList gotWords = wordsOf(got.join(QLatin1Char(' ')));
            const QStringList expectedWords = wordsOf(expected.join(QLatin1Char(' ')));
            EXPECT_EQ(gotWords, expectedWords) << whereTheyPart(gotWords, expectedWords);
        }
    }
}

// A document handed over to be printed and thrown away is laid out as it is, not copied: its
// pages are those of a copy's, whatever it holds, and one taller than a layout can place is
// still cut into pieces, every word once and in order.
TEST(Printing, ADocumentPrintedAsItIsHasThePagesOfACopy) {
    if (!canReadPdfs())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps installs it)";
    QTemporaryDir dir;
    QString mixed;
    for (int i = 1; i <= 40; ++i)
        mixed += QStringLiteral("<h2>Part %1</h2><p style='text-indent:40px'>office file %1 "
                                "مرحبا بالعالم</p><ol><li>one %1</li><li>two</li></ol>"
                                "<table border=1><tr><td>a%1</td><td>b%1</td></tr></table>")
                     .arg(i);
    QStringList words;
    for (int i = 1; i <= 15000; ++i)
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
    struct Row {
        const char* name;
        QString html;
        int points;
    } rows[] = {
        {"lists, tables and scripts", mixed, 12},
        {"taller than one layout", QStringLiteral("<p>") + words.join(QLatin1String("</p><p>")),
         120},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto document = std::make_unique<SafeTextDocument>();
        document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), r.points));
        document->setHtml(r.html);
        const QString copied = dir.filePath(QStringLiteral("copied.pdf"));
        const QString taken = dir.filePath(QStringLiteral("taken.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(copied);
        printer.setPageLayout(PageSetup::defaultLayout());
        ASSERT_EQ(Printing::print(*document, printer).code, PrintCode::Done);
        ASSERT_EQ(Printing::print(std::move(document), Printing::PdfFile{taken}).code,
                  PrintCode::Done);
        const QStringList expected = pdfText(copied).split(QLatin1Char('\f'));
        const QStringList got = pdfText(taken).split(QLatin1Char('\f'));
        ASSERT_GT(expected.size(), 3);
        EXPECT_EQ(got, expected) << whereTheyPart(got, expected);
    }
}

// A PDF that cannot be written whole is a failed print that says why, and the file that was
// there stays as it was; one that can is printed.
TEST(Printing, APdfThatCannotBeWrittenIsAFailedPrintWithItsCause) {
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    const QByteArray oldBytes = "the PDF printed before";
    struct Row {
        const char* name;
        QString path;
        bool writesFail;
        int code;
        QString failure;
    } rows[] = {
        {"a full disk", QStringLiteral("/dev/full"), false, -ENOSPC,
         QStringLiteral("the disk is full")},
        {"writes that fail", old, true, -ENOSPC, QStringLiteral("the disk is full")},
        {"a missing folder", dir.filePath(QStringLiteral("gone/out.pdf")), false, -ENOENT,
         QStringLiteral("the folder that holds it is missing")},
        {"a folder", dir.path(), false, -EISDIR, QStringLiteral("a folder is in its place")},
        {"an ordinary file", old, false, PrintCode::Done, QString()},
    };
    QTextDocument document;
    document.setPlainText(QStringLiteral("printed"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(oldBytes) == oldBytes.size());
        file.close();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(r.path);
        Files::setWritesFail(r.writesFail);
        const PrintResult result = Printing::print(document, printer);
        Files::setWritesFail(false);
        EXPECT_EQ(result.code, r.code);
        EXPECT_EQ(result.failure, r.failure);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        file.close();
        if (r.code == PrintCode::Done) {
            EXPECT_TRUE(now.startsWith("%PDF-"));
            if (canReadPdfs()) {
                EXPECT_EQ(pdfText(old).trimmed(), QStringLiteral("printed"));
            }
        } else {
            EXPECT_EQ(now, oldBytes);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("old.pdf")});
    }
}

// The spacing that keeps a ligature's letters apart is for the scripts whose ligatures are a
// choice of the font: Arabic letters must join and Hebrew ones stay together, so that their
// words print, and read back from the PDF, as words.
TEST(Printing, JoiningScriptsPrintAsWords) {
    if (!canReadPdfs())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps installs it)";
    const QStringList lines = {QStringLiteral("مرحبا بالعالم"), QStringLiteral("שלום עולם"),
                               QStringLiteral("office مرحبا file שלום")};
    QTemporaryDir dir;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    document.setPlainText(lines.join(QLatin1Char('\n')));
    const QString pdf = dir.filePath(QStringLiteral("scripts.pdf"));
    ASSERT_TRUE(printToPdf(document, pdf));
    // pdftotext gives the joined forms of Arabic letters; compatibility decomposition makes
    // them the letters that were printed.
    const QStringList printed =
        pdfText(pdf).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        ASSERT_LT(i, printed.size());
        const QStringList words = wordsOf(printed[i]);
        for (const QString& word : wordsOf(lines[i]))
            EXPECT_TRUE(words.contains(word)) << printed[i].toStdString();
    }
}

using PrintingTest = VelloraTest;

TEST_F(PrintingTest, DefaultPdfNamesDifferWithinOneSecondAndSkipExistingFiles) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder().toUtf8());
    const QString first = Printing::defaultPdfPath();
    const QString second = Printing::defaultPdfPath();
    QFile taken(folder() + QStringLiteral("/Vellora 2026-12-11 09.30.00 3.pdf"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString third = Printing::defaultPdfPath();
    qputenv("HOME", home);

    EXPECT_EQ(QSet<QString>({first, second, third, taken.fileName()}).size(), 4);
    for (const QString& path : {first, second, third}) {
        EXPECT_TRUE(path.startsWith(folder())) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}

} // namespace

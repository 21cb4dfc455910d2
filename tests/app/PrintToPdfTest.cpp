#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Runs the program as a script would: no display, no running copy, no platform chosen, no
// desktop session's runtime folder.
Outcome vellora(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELLORA_BIN), arguments);
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

QString pdfText(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text, HTML and standard input print to the PDF named, the stamp when asked.
TEST(PrintToPdf, PrintsAFileOrStandardInputWithoutADisplay) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    struct Row {
        const char* name;
        const char* file; // nullptr: standard input
        QByteArray content;
        bool stamp;
        QStringList expected;
        QStringList absent;
    } rows[] = {
        {"text",
         "in.txt",
         "first line\n<b>not markup</b>\n",
         false,
         {"first line", "<b>not markup</b>"},
         {"Selection"}},
        {"html",
         "in.html",
         "<html><body><p>styled <b>bold</b></p></body></html>",
         false,
         {"styled bold"},
         {"<b>"}},
        {"standard input, stamped",
         nullptr,
         "from a pipe",
         true,
         {"from a pipe", "---Selection---"},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        QFile::remove(out);
        QStringList arguments{QStringLiteral("--print-to-pdf"), out};
        QByteArray input;
        if (r.file) {
            QFile in(dir.filePath(QString::fromLatin1(r.file)));
            ASSERT_TRUE(in.open(QIODevice::WriteOnly) && in.write(r.content) == r.content.size());
            arguments << in.fileName();
        } else {
            arguments << QStringLiteral("-");
            input = r.content;
        }
        if (r.stamp)
            arguments << QStringLiteral("--stamp");
        const Outcome run = vellora(arguments, input);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << "nothing said on success";
        const QString text = pdfText(out);
        for (const QString& e : r.expected)
            EXPECT_TRUE(text.contains(e)) << text.toStdString();
        for (const QString& a : r.absent)
            EXPECT_FALSE(text.contains(a)) << text.toStdString();
    }
}

// A line that starts a page is drawn on that page only: drawn again, clipped away, at the foot
// of the page before, it would be found twice by anyone searching or copying the PDF's text.
// Enough pages for a boundary where the layout lets a first line's leading reach above it.
TEST(PrintToPdf, EveryLineOfALongTextIsInThePdfOnce) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QByteArray lines;
    for (int i = 1; i <= 2000; ++i)
        lines += QStringLiteral("Line %1 of the long text\n").arg(i).toUtf8();
    const QString out = dir.filePath(QStringLiteral("long.pdf"));
    const Outcome run =
        vellora({QStringLiteral("--print-to-pdf"), out, QStringLiteral("-")}, lines);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(out);
    EXPECT_GE(text.count(QLatin1Char('\f')), 4) << "several pages";
    for (int i = 1; i <= 2000; ++i) {
        const QString line = QStringLiteral("Line %1 of the long text").arg(i);
        EXPECT_EQ(text.count(line + QLatin1Char('\n')), 1) << line.toStdString();
    }
}

// A text of megabytes, as a long log or a book is, prints whole: every line once, in order.
TEST(PrintToPdf, ATextOfMegabytesPrintsEveryLineInOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QByteArray lines;
    QStringList words;
    for (int i = 1; i <= 100000; ++i) {
        lines += QStringLiteral("Line %1 of a text of megabytes\n").arg(i).toUtf8();
        words << QStringLiteral("Line") << QString::number(i) << QStringLiteral("of")
              << QStringLiteral("a") << QStringLiteral("text") << QStringLiteral("of")
              << QStringLiteral("megabytes");
    }
    const QString in = dir.filePath(QStringLiteral("long.txt"));
    const QString out = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(writeFile(in, lines));
    const Outcome run = vellora({QStringLiteral("--print-to-pdf"), out, in});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(wordsOf(pdfText(out)), words);
}

// A PDF that cannot be written whole ends the command with an error and one line that says why,
// without the toolkit's own warnings; no file is left half written.
TEST(PrintToPdf, AFailedWriteSaysWhyInOneLine) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    ASSERT_TRUE(writeFile(in, "some text\n"));
    struct Row {
        QString out;
        QString cause;
    } rows[] = {
        {QStringLiteral("/dev/full"), QStringLiteral("the disk is full")},
        {dir.filePath(QStringLiteral("gone/out.pdf")),
         QStringLiteral("the folder that holds it is missing")},
        {dir.path(), QStringLiteral("a folder is in its place")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.out.toStdString());
        const Outcome run = vellora({QStringLiteral("--print-to-pdf"), r.out, in});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QStringLiteral("vellora: cannot write %1: %2\n").arg(r.out, r.cause));
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("in.txt")});
    }
}

// What is not a text to print is refused with a message and left as it was: the output file
// itself (by any name), a device, and binary data, judged as a dropped file is judged.
TEST(PrintToPdf, RefusesWhatIsNoTextToPrint) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    const QString binary = dir.filePath(QStringLiteral("data.txt"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(writeFile(text, "the only copy of my notes\n"));
    ASSERT_TRUE(QFile::link(text, link));
    QByteArray bytes;
    for (int i = 0; i < 151 * 1024; ++i)
        bytes += char((i * 7919) % 251);
    ASSERT_TRUE(writeFile(binary, bytes));
    struct Row {
        const char* name;
        QString out;
        QString in;
        QByteArray input;
        int exitCode;
        QString said;
    } rows[] = {
        {"the output file", text, text, {}, 2, QStringLiteral("is also the output")},
        {"the output by a link", link, text, {}, 2, QStringLiteral("is also the output")},
        {"a device", out, QStringLiteral("/dev/zero"), {}, 1, QStringLiteral("is not a file")},
        {"a binary file", out, binary, {}, 1, QStringLiteral("does not hold text")},
        {"binary data on standard input", out, QStringLiteral("-"), bytes, 1,
         QStringLiteral("does not hold text")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Outcome run = vellora({QStringLiteral("--print-to-pdf"), r.out, r.in}, r.input);
        EXPECT_EQ(run.exitCode, r.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vellora: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.section(QLatin1Char('\n'), 0, 0).contains(r.said))
            << run.err.toStdString();
        EXPECT_EQ(contentOf(text), QByteArray("the only copy of my notes\n"));
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Wrong arguments and an unreadable input end with an error and no PDF.
TEST(PrintToPdf, RefusesWhatItCannotPrint) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    struct Row {
        QStringList arguments;
        int exitCode;
    } rows[] = {
        {{QStringLiteral("--print-to-pdf"), out}, 2},
        {{QStringLiteral("--print-to-pdf"), out, QStringLiteral("a"), QStringLiteral("b")}, 2},
        {{QStringLiteral("--print-to-pdf"), out, dir.filePath(QStringLiteral("missing"))}, 1},
        {{QStringLiteral("--print-to-pdf"), dir.filePath(QStringLiteral("no/folder.pdf")),
          QStringLiteral("-")},
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome run = vellora(r.arguments, "text");
        EXPECT_EQ(run.exitCode, r.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("vellora: "))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace

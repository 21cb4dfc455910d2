#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Runs the program as a script would: no display, no running copy, no platform chosen.
Outcome vellora(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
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

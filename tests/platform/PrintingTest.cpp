#include "VelloraTest.h"

#include "platform/Printing.h"

#include <QFont>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// Returns the text pdftotext reads from the page, or a null text when it cannot run.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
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

} // namespace

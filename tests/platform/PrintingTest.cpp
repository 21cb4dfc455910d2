#include "VelloraTest.h"

#include "platform/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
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

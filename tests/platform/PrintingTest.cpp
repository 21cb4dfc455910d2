#include "VelloraTest.h"

#include "platform/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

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

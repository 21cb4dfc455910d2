#include "DropSupport.h"
#include "ResourceHtml.h"

#include "platform/DroppedFile.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hostile dropped files, one row each: the file's name, what is there when it is dropped, and
// what is printed (null: nothing, and the message names the file as it is).
struct HostileDrop {
    const char* name; // the test's name
    QString fileName;
    enum { Text, Binary, Fifo, Vanished, Huge } kind;
    DroppedFile::Result refused; // when nothing is printed
    QString printed;
};

void PrintTo(const HostileDrop& r, std::ostream* os) {
    *os << r.name;
}

const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);

class HostileDropRows : public DropTest, public ::testing::WithParamInterface<HostileDrop> {
protected:
    // Where a shell that ran a name would have made its file.
    QStringList pwned() const {
        return {folder() + QStringLiteral("/pwned"),
                QDir::current().filePath(QStringLiteral("pwned"))};
    }
};

TEST_P(HostileDropRows, ArePrintedOrRefusedWithTheNameAsItIs) {
    const HostileDrop& r = GetParam();
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    const QString path = folder() + QLatin1Char('/') + r.fileName;
    if (r.kind == HostileDrop::Fifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (r.kind == HostileDrop::Huge) // text, one byte over the limit
            f.write(QByteArray(DroppedFile::kMaxBytes + 1, 'x'));
        else
            f.write(r.kind == HostileDrop::Binary ? kPng : QByteArray("the text\n"));
        f.close();
        // Gone between the drag and the drop.
        if (r.kind == HostileDrop::Vanished) {
            ASSERT_TRUE(QFile::remove(path));
        }
    }
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});

    alarm(30); // a read that waits for a writer ends the test program instead of hanging the run
    drop(main().PrinterIconButton, files, QStringLiteral("nautilus"));
    alarm(0);

    if (r.printed.isNull()) {
        EXPECT_TRUE(sim().prints().empty());
        EXPECT_EQ(sim().messages(), QStringList{DroppedFile::refusal(r.refused, path)});
        EXPECT_TRUE(sim().messages().value(0).contains(QLatin1Char('"') + r.fileName + '"'))
            << sim().messages().value(0).toStdString();
    } else {
        expectPrintedAlone(r.printed);
    }
    EXPECT_EQ(clipboardFormats(), before);
    for (const QString& file : pwned())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileDropRows,
    ::testing::Values(HostileDrop{"Fifo", QStringLiteral("pipe.txt"), HostileDrop::Fifo,
                                  DroppedFile::Result::Unreadable, QString()},
                      HostileDrop{"LargerThanTheLimit", QStringLiteral("large.txt"),
                                  HostileDrop::Huge, DroppedFile::Result::TooLarge, QString()},
                      HostileDrop{"VanishedBeforeTheDrop", QStringLiteral("gone.txt"),
                                  HostileDrop::Vanished, DroppedFile::Result::Unreadable,
                                  QString()},
                      HostileDrop{"NameWithQuotes",
                                  QStringLiteral("say \"hi\" 'there'.txt"),
                                  HostileDrop::Text,
                                  {},
                                  QStringLiteral("the text\r")},
                      HostileDrop{"NameWithANewline",
                                  QStringLiteral("two\nlines.txt"),
                                  HostileDrop::Text,
                                  {},
                                  QStringLiteral("the text\r")},
                      HostileDrop{"NameThatIsACommand",
                                  QStringLiteral("$(touch pwned)"),
                                  HostileDrop::Text,
                                  {},
                                  QStringLiteral("the text\r")},
                      HostileDrop{"BinaryNamedLikeACommand",
                                  QStringLiteral("$(touch pwned) \"`id`\";.png"),
                                  HostileDrop::Binary, DroppedFile::Result::NotText, QString()}),
    [](const ::testing::TestParamInfo<HostileDrop>& p) { return std::string(p.param.name); });

// Styled text dropped without plain text is printed as its text. The files its backgrounds,
// style sheets and pictures name are never opened: not a file beside it, not a FIFO, which
// would block for good, and not a device, which would be read until memory runs out.
TEST_F(DropTest, HtmlNamingFilesIsPrintedAsItsTextAndOpensNone) {
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    const QString file = folder() + QStringLiteral("/secret.png");
    ASSERT_TRUE(picture(20, 20, Qt::red).save(file));
    OpenWatch watch(file);
    if (!watch.valid())
        GTEST_SKIP() << "inotify cannot watch files here";
    ASSERT_EQ(mkfifo(QFile::encodeName(folder() + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder() + QStringLiteral("/zero")));
    const CurrentFolder current(folder());
    alarm(60); // a read that waits for a writer ends the test program instead of hanging the run
    for (const ResourceHtml::Form& form : ResourceHtml::forms()) {
        for (const char* name : {"secret.png", "pipe", "zero"}) {
            SCOPED_TRACE(std::string(form.name) + " naming " + name);
            sim().clearRecord();
            QMimeData html;
            html.setHtml(ResourceHtml::naming(form, folder(), QString::fromLatin1(name)));
            drop(main().PrinterIconButton, html);
            settle();
            EXPECT_TRUE(sim().messages().isEmpty());
            ASSERT_EQ(sim().prints().size(), 1u);
            EXPECT_TRUE(sim().prints()[0].text.contains(QLatin1Char('x')));
        }
    }
    alarm(0);
    EXPECT_FALSE(watch.opened());
}

} // namespace

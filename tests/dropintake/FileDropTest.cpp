#include "DropSupport.h"

#include "platform/DroppedFile.h"

#include <QFile>
#include <QUrl>

namespace {

struct FileRow {
    const char* name;
    QByteArray bytes;
    QString printed; // null when the file is refused as not holding text
};

void PrintTo(const FileRow& r, std::ostream* os) {
    *os << r.name;
}

QByteArray utf16WithBom(const QString& text) {
    QByteArray bytes("\xff\xfe", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);

// Text files are known by what they hold and by the desktop's type database, whatever their
// name ends with; only what really is binary is refused, with the message.
class FileDrop : public DropTest, public ::testing::WithParamInterface<FileRow> {};

TEST_P(FileDrop, PrintsTextFilesByContentAndRefusesBinaryOnes) {
    const FileRow& r = GetParam();
    session().preferences.dropAction = dropActionNamed(QStringLiteral("No Stamp"));
    const QString path = folder() + QLatin1Char('/') + QString::fromUtf8(r.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.bytes);
    f.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    drop(main().PrinterIconButton, files, QStringLiteral("nautilus"));
    if (r.printed.isNull()) {
        EXPECT_TRUE(sim().prints().empty());
        EXPECT_EQ(sim().messages(),
                  QStringList{DroppedFile::refusal(DroppedFile::Result::NotText, path)});
    } else {
        expectPrintedAlone(r.printed);
    }
    EXPECT_EQ(clipboardFormats(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileDrop,
    ::testing::Values(
        FileRow{"notes.md", "# Title\n\nSome *words*.\n",
                QStringLiteral("# Title\r\rSome *words*.\r")},
        FileRow{"table.csv", "a,b\n1,2\n", QStringLiteral("a,b\r1,2\r")},
        FileRow{"run.log", "12:00 started\n", QStringLiteral("12:00 started\r")},
        FileRow{"data.json", "{\"key\": [1, 2]}\n", QStringLiteral("{\"key\": [1, 2]}\r")},
        FileRow{"doc.xml", "<?xml version=\"1.0\"?>\n<a>b</a>\n",
                QStringLiteral("<?xml version=\"1.0\"?>\r<a>b</a>\r")},
        FileRow{"app.conf", "key = value\n", QStringLiteral("key = value\r")},
        FileRow{"setup.ini", "[section]\nkey=value\n", QStringLiteral("[section]\rkey=value\r")},
        FileRow{"main.cpp", "int main() {\n\treturn 0;\n}\n",
                QStringLiteral("int main() {\r\treturn 0;\r}\r")},
        FileRow{"tool.py", "print('hi')\n", QStringLiteral("print('hi')\r")},
        FileRow{"run.sh", "#!/bin/sh\necho hi\n", QStringLiteral("#!/bin/sh\recho hi\r")},
        FileRow{"README", "plain words\r\nmore\r\n", QStringLiteral("plain words\rmore\r")},
        // A clipping dragged out of the board, named with a date that holds dots.
        FileRow{"Vellora PrintBoard Clipping 11. Dezember 2026", "clipped\n",
                QStringLiteral("clipped\r")},
        FileRow{"latin1.txt", "caf\xe9 cr\xe8me\n", QStringLiteral("caf\u00e9 cr\u00e8me\r")},
        FileRow{"utf16.txt", utf16WithBom(QStringLiteral("h\u00e9llo\n")),
                QStringLiteral("h\u00e9llo\r")},
        FileRow{"empty.txt", "", QStringLiteral("")}, FileRow{"picture.txt", kPng, QString()},
        FileRow{"picture.png", kPng, QString()},
        // No control bytes, so only the type database knows it is not text.
        FileRow{"paper.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n", QString()}),
    [](const ::testing::TestParamInfo<FileRow>& p) {
        std::string name;
        for (char c : std::string(p.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace

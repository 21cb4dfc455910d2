/*
 * Tests that NoteField takes dropped data the way a desktop drag delivers it, a drag-enter and
 * then a drop sent to the field's viewport. A web link in any of the browsers' forms goes in once
 * as its address, and a local text file goes in as its text. A drop holding a file that is not
 * text inserts nothing and leaves one refusal message in sim().
 */
#include "VelloraTest.h"

#include "core/NoteField.h"
#include "platform/DroppedFile.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QUrl>

namespace {

const QString kLink = QStringLiteral("https://news.example/story?id=7#top");

// text/x-moz-url carries UTF-16; the QString's own units are copied in host byte order, two bytes
// each, with no byte-order mark.
QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class NoteFieldDrop : public VelloraTest {
protected:
    // Drops data on the field as the desktop delivers a drag; returns whether it was taken.
    bool drop(const QMimeData& data) {
        QWidget* target = field.viewport();
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // As on the desktop, a refused enter ends the drag with no drop event.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    NoteField field{QStringLiteral("EditField1"), nullptr};
};

// Browsers drag a link with its address in several forms; the note gets the address once.
TEST_F(NoteFieldDrop, AWebLinkInsertsItsAddressAsPlainText) {
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
    };
    const Case cases[] = {
        {"uri list only",
         [](QMimeData& d) { d.setData(QStringLiteral("text/uri-list"), kLink.toUtf8() + "\r\n"); }},
        {"as a browser drags a link",
         [](QMimeData& d) {
             d.setData(QStringLiteral("text/uri-list"), kLink.toUtf8() + "\r\n");
             d.setData(QStringLiteral("_NETSCAPE_URL"), kLink.toUtf8() + "\nThe story");
             d.setData(QStringLiteral("text/x-moz-url"),
                       utf16(kLink + QStringLiteral("\nThe story")));
             d.setHtml(QStringLiteral("<a href=\"%1\">The story</a>").arg(kLink));
             d.setText(kLink);
         }},
        {"browser forms without a uri list",
         [](QMimeData& d) {
             d.setData(QStringLiteral("text/x-moz-url"),
                       utf16(kLink + QStringLiteral("\nThe story")));
             d.setData(QStringLiteral("_NETSCAPE_URL"), kLink.toUtf8() + "\nThe story");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case, so the comparison proves that one drop inserted the address
        // exactly once.
        field.clear();
        QMimeData data;
        c.fill(data);
        EXPECT_TRUE(drop(data));
        EXPECT_EQ(field.toPlainText(), kLink);
        EXPECT_TRUE(sim().messages().isEmpty());
    }
}

TEST_F(NoteFieldDrop, ALocalTextFileInsertsItsTextAndABinaryOneNothing) {
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("todo.md"), "- milk\n- bread\n"))});
    EXPECT_TRUE(drop(text));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("- milk\n- bread\n"));

    field.clear();
    // The name ends in .txt, but the bytes hold NULs, so the content alone must cause the refusal.
    const QString png =
        writeFile(QStringLiteral("shot.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    QMimeData both;
    both.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("a.txt"), "first\n")),
                  QUrl::fromLocalFile(png)});
    // Whether a partly refused drop counts as accepted is left open; only the empty field is
    // checked.
    drop(both);
    EXPECT_TRUE(field.toPlainText().isEmpty()) << "nothing of a partly refused drop";

    // Several items go in one after another, each on a line of its own.
    QMimeData mixed;
    // A web URL and a local file with no extension; each item's text goes on its own line.
    mixed.setUrls({QUrl(kLink), QUrl::fromLocalFile(writeFile(QStringLiteral("b"), "second"))});
    EXPECT_TRUE(drop(mixed));
    EXPECT_EQ(field.toPlainText(), kLink + QStringLiteral("\nsecond"));
    // The single message is the refusal of the binary file from the earlier drop; the accepted
    // drops add none.
    EXPECT_EQ(sim().messages(),
              QStringList{DroppedFile::refusal(DroppedFile::Result::NotText, png)});
}

} // namespace

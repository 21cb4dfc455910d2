/*
 * Tests StyledTextField's offsets, clipboard, file loading and saving, and printing through the
 * shared fixture and the simulated desktop. Each test has two fields with different fonts, pastes
 * go through Clipboard and then Paste, and documents are compared with SimDesktop::describe as
 * text, style runs and pictures. Loads and pastes of hostile HTML are checked: bad files are
 * refused with the field unchanged, named files are never read, deep table nesting is cut back,
 * huge lengths are bounded and unsavable characters are dropped. Picture tests check that saving
 * writes a loaded file's PNG data URLs back within a global kept-bytes limit, re-encodes every
 * other form as plain PNG, and releases the kept bytes when a field's pictures go.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/Files.h"
#include "platform/SafeTextDocument.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two fields have different names and fonts, so a copy, paste or load shows whether styles
// came from the source or from the receiving field.
class StyledTextFieldTest : public VelloraTest {
protected:
    StyledTextField field{QStringLiteral("field"), QStringLiteral("Geneva"), 12};
    StyledTextField other{QStringLiteral("other"), QStringLiteral("Lucida Grande"), 12};

    // Joins the fixture's folder() with name, so every file a test writes lands there.
    QString path(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    // Puts an HTML-only QMimeData on the clipboard and pastes, so the field's own paste path
    // handles the HTML rather than a direct insert.
    void pasteHtml(StyledTextField& f, const QString& html) {
        auto* d = new QMimeData;
        d->setHtml(html);
        Clipboard::setMimeData(d);
        f.Paste();
    }
    void pastePicture(StyledTextField& f, const QImage& image) {
        Clipboard::setPicture(image);
        f.Paste();
    }
    // A file that cannot be opened reads as empty bytes, which the comparisons that use it then
    // catch.
    static QByteArray read(const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Line breaks are stored as \r and pictures as U+FFFC, each one character. "ab\rcd" is 5, the
// picture pasted at 5 makes 6 with the caret after it, and SetSelection(-5, 99) clamps to 0..6.
TEST_F(StyledTextFieldTest, OffsetsCountLineBreaksAndPicturesAsOneCharacter) {
    field.SetText(QStringLiteral("ab\rcd"));
    EXPECT_EQ(field.GetTextLength(), 5);
    field.SetSelection(5, 5);
    pastePicture(field, picture(5, 5, Qt::green));
    EXPECT_EQ(field.GetTextLength(), 6);
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.Text(), QStringLiteral("ab\rcd") + QChar(QChar::ObjectReplacementCharacter));
    // Selection 1..4 covers "b\rc", so its length is 3.
    field.SetSelection(1, 4);
    EXPECT_EQ(field.SelStart(), 1);
    EXPECT_EQ(field.SelEnd(), 4);
    EXPECT_EQ(field.SelLength(), 3);
    field.SetSelection(-5, 99); // clamped to the content
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelEnd(), 6);
}

// Three pastes append in turn: HTML, plain text whose \n becomes \r, then a picture.
TEST_F(StyledTextFieldTest, PastesHtmlPlainTextAndPictures) {
    pasteHtml(field, QStringLiteral("<b>bold</b> <i>it</i>"));
    Clipboard::setText(QStringLiteral(" plain\nline"));
    field.Paste();
    pastePicture(field, picture(8, 6, Qt::red));
    const auto doc = SimDesktop::describe(*field.document());
    EXPECT_EQ(doc.text,
              QStringLiteral("bold it plain\rline") + QChar(QChar::ObjectReplacementCharacter));
    ASSERT_EQ(doc.pictures.size(), 1u);
    EXPECT_EQ(doc.pictures[0].size(), QSize(8, 6));
    EXPECT_TRUE(doc.runs.at(0).bold);
    // Plain text takes the typing style: the field's own font, plain.
    field.SetSelection(8, 13);
    // Offsets 8..13 hold "plain": "bold it" ends at 7, where the plain text's leading blank sits.
    EXPECT_EQ(field.SelTextFont(), QStringLiteral("Geneva"));
    EXPECT_TRUE(field.SelPlain());
}

// CSS pixel sizes become points at 3/4, so 16px reads as 12 and 32px as 24. Text that only spells
// a size stays text. "font-size: 16px" fills offsets 0..15, "big" 15..18 and "kept" 18..22.
TEST_F(StyledTextFieldTest, BrowserPixelSizesBecomePointsAndTextThatNamesOneStays) {
    pasteHtml(field, QStringLiteral("<span style=\"font-size: 16px\">font-size: 16px</span>"
                                    "<b style=\"font-size:32px\">big</b><i>kept</i>"));
    const auto doc = SimDesktop::describe(*field.document());
    EXPECT_EQ(doc.text, QStringLiteral("font-size: 16pxbigkept"));
    field.SetSelection(0, 15);
    EXPECT_EQ(field.SelTextSize(), 12);
    field.SetSelection(15, 18);
    EXPECT_EQ(field.SelTextSize(), 24);
    EXPECT_TRUE(field.SelBold());
    field.SetSelection(18, 22);
    EXPECT_TRUE(field.SelItalic());
    EXPECT_EQ(field.SelTextSize(), 12) << "a run without a size keeps the field's own";
}

// The clipboard offers both HTML naming a web address and the picture's own data, and exactly one
// picture arrives in the field.
TEST_F(StyledTextFieldTest, ABrowserPictureCopyPastesThePictureNotTheWebAddress) {
    auto* d = new QMimeData;
    d->setHtml(QStringLiteral("<img src=\"https://example.org/cat.png\">"));
    d->setImageData(picture(10, 10, Qt::gray));
    Clipboard::setMimeData(d);
    field.Paste();
    EXPECT_EQ(SimDesktop::describe(*field.document()).pictures.size(), 1u);
}

// Color, point size and the picture's pixels must reach the other field, whose own font differs.
TEST_F(StyledTextFieldTest, CopyCarriesStylesAndPicturesToAnotherField) {
    pasteHtml(field, QStringLiteral("<span style=\"color:#00ff00; font-size:18pt\">green</span>"));
    pastePicture(field, picture(3, 3, Qt::yellow));
    field.SelectAll();
    field.Copy();
    other.Paste();
    const auto doc = SimDesktop::describe(*other.document());
    EXPECT_EQ(doc.text, QStringLiteral("green") + QChar(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(doc.runs.at(0).color, QColor(Qt::green));
    EXPECT_EQ(doc.runs.at(0).pointSize, 18);
    ASSERT_EQ(doc.pictures.size(), 1u);
    EXPECT_EQ(doc.pictures[0].pixelColor(1, 1), QColor(Qt::yellow));
}

// A selection that is only one picture goes to the clipboard as a picture and offers no text.
TEST_F(StyledTextFieldTest, ACopiedSinglePictureIsOfferedAsAPicture) {
    pastePicture(field, picture(7, 7, Qt::blue));
    field.SelectAll();
    field.Copy();
    EXPECT_TRUE(Clipboard::offersPicture());
    EXPECT_EQ(Clipboard::picture().size(), QSize(7, 7));
    EXPECT_FALSE(Clipboard::offersText());
}

// Builds content with two fonts, several sizes and colors, bold and italic, accented, dash and CJK
// characters, an empty paragraph and two pictures. Saving it and loading it into the other field
// must reproduce the text, the pictures and every run's start and style.
TEST_F(StyledTextFieldTest, SaveAndLoadRoundTripCharactersStylesAndPictures) {
    pasteHtml(
        field,
        QStringLiteral("<p><span style=\"font-family:'Lucida Grande'; font-size:9pt\">small</span> "
                       "<span style=\"font-size:24pt; color:#0000ff\"><b>big blue</b></span></p>"
                       "<p><i>italic</i> \u00e9t\u00e9 \u2014 \u6f22\u5b57</p><p></p>"));
    pastePicture(field, picture(12, 9, Qt::red));
    Clipboard::setText(QStringLiteral("\rafter"));
    field.Paste();
    pastePicture(field, picture(4, 16, Qt::green));
    const auto before = SimDesktop::describe(*field.document());

    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("doc.html"))));
    // Range 0..GetTextLength() replaces the other field's whole content.
    ASSERT_TRUE(other.LoadFile(path(QStringLiteral("doc.html")), 0, other.GetTextLength()));
    const auto after = SimDesktop::describe(*other.document());

    EXPECT_EQ(after.text, before.text);
    ASSERT_EQ(after.pictures.size(), 2u);
    EXPECT_EQ(after.pictures[0].size(), QSize(12, 9));
    EXPECT_EQ(after.pictures[1].pixelColor(0, 0), QColor(Qt::green));
    ASSERT_EQ(after.runs.size(), before.runs.size());
    // Runs are compared attribute by attribute, and SCOPED_TRACE reports the index of a run that
    // differs.
    for (size_t i = 0; i < before.runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.runs[i].start, before.runs[i].start);
        EXPECT_EQ(after.runs[i].family, before.runs[i].family);
        EXPECT_EQ(after.runs[i].pointSize, before.runs[i].pointSize);
        EXPECT_EQ(after.runs[i].bold, before.runs[i].bold);
        EXPECT_EQ(after.runs[i].italic, before.runs[i].italic);
        EXPECT_EQ(after.runs[i].color, before.runs[i].color);
    }
    EXPECT_EQ(other.SelStart(), other.GetTextLength()) << "the insertion point ends after the load";
}

// Range 1..3 of "[--]" is the two dashes, so the loaded text replaces only them.
TEST_F(StyledTextFieldTest, LoadingIntoARangeReplacesOnlyThatRange) {
    field.SetText(QStringLiteral("inserted"));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("part.html"))));
    other.SetText(QStringLiteral("[--]"));
    ASSERT_TRUE(other.LoadFile(path(QStringLiteral("part.html")), 1, 3));
    EXPECT_EQ(other.Text(), QStringLiteral("[inserted]"));
}

// One refused-file case: a name and a function that makes the file's bytes from a good saved file.
struct BadFile {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> bytes;
};

void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

class StyledTextFieldBadFiles : public StyledTextFieldTest,
                                public ::testing::WithParamInterface<BadFile> {};

// After a refused load, the text, the picture and its pixels must be exactly what they were.
TEST_P(StyledTextFieldBadFiles, AreRefusedAndLeaveTheFieldAsItWas) {
    field.SetText(QStringLiteral("a saved document"));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("good.html"))));
    write(path(QStringLiteral("bad")), GetParam().bytes(read(path(QStringLiteral("good.html")))));
    other.SetText(QStringLiteral("keep me"));
    // The caret goes to the end, so the picture pasted next follows "keep me".
    other.SetSelStart(other.GetTextLength());
    pastePicture(other, picture(6, 5, Qt::cyan));
    EXPECT_FALSE(other.LoadFile(path(QStringLiteral("bad")), 0, other.GetTextLength()));
    EXPECT_EQ(other.Text(), QStringLiteral("keep me") + QChar(QChar::ObjectReplacementCharacter));
    const auto doc = SimDesktop::describe(*other.document());
    ASSERT_EQ(doc.pictures.size(), 1u) << "a refused load keeps the pictures";
    EXPECT_EQ(doc.pictures[0].pixelColor(0, 0), QColor(Qt::cyan));
}

// Cases: the first two thirds of a good file, 4096 bytes computed from their index, a good file
// behind two bytes that UTF-8 never uses, an empty file, and 50 MiB of one letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyledTextFieldBadFiles,
    ::testing::Values(
        BadFile{"Truncated", [](const QByteArray& g) { return g.left(g.size() * 2 / 3); }},
        BadFile{"Binary",
                [](const QByteArray&) {
                    QByteArray b;
                    for (int i = 0; i < 4096; ++i)
                        b.append(char((i * 7919) % 256));
                    return b;
                }},
        BadFile{"NotUtf8", [](const QByteArray& g) { return QByteArray("\xff\xfe") + g; }},
        BadFile{"Empty", [](const QByteArray&) { return QByteArray(); }},
        BadFile{"FiftyMegabytesOfGarbage",
                [](const QByteArray&) { return QByteArray(50 * 1024 * 1024, 'A'); }}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(StyledTextFieldTest, AMissingFileIsRefused) {
    other.SetText(QStringLiteral("keep"));
    EXPECT_FALSE(other.LoadFile(path(QStringLiteral("missing")), 0, 4));
    EXPECT_EQ(other.Text(), QStringLiteral("keep"));
}

// The document names a file beside it by absolute and relative path, a local network address, a
// system file and a CSS background. Loading keeps only the text "xy" and adds no pictures.
TEST_F(StyledTextFieldTest, LoadingNeverReadsAFileOrTheNetworkThatTheDocumentNames) {
    // A picture beside the document that a careless loader would read.
    picture(20, 20, Qt::red).save(path(QStringLiteral("secret.png")));
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><body><p>x<img src=\"file://%1\">"
            "<img src=\"secret.png\"><img src=\"http://127.0.0.1:9/x.png\">"
            "<img src=\"file:///etc/passwd\"><span style=\"background-image:url(secret.png)\">"
            "y</span></p></body></html>")
            .arg(path(QStringLiteral("secret.png")));
    write(path(QStringLiteral("hostile.html")), html.toUtf8());
    ASSERT_TRUE(other.LoadFile(path(QStringLiteral("hostile.html")), 0, 0));
    const auto doc = SimDesktop::describe(*other.document());
    EXPECT_EQ(doc.text, QStringLiteral("xy"));
    EXPECT_TRUE(doc.pictures.empty());
    // Looked up by the relative name: a 20x20 image here would be the file beside the document,
    // read after all.
    const QVariant leaked = other.document()->resource(QTextDocument::ImageResource,
                                                       QUrl(QStringLiteral("secret.png")));
    EXPECT_NE(qvariant_cast<QImage>(leaked).size(), QSize(20, 20));
}

// Nested tables this deep overflowed the stack when laid out.
QString nested(int depth, const QString& text) {
    // Opens depth cells and closes them in reverse. Depth 2 gives "<table><tr><td><table><tr><td>"
    // + text + "</td></tr></table></td></tr></table>".
    return QStringLiteral("<table><tr><td>").repeated(depth) + text +
           QStringLiteral("</td></tr></table>").repeated(depth);
}

// Nesting 3000 deep is flattened when pasted, keeping the text and what came before it, and
// refused as a file, leaving the field unchanged. Nesting 8 deep keeps all 8 levels.
TEST_F(StyledTextFieldTest, DeeplyNestedHtmlIsFlattenedWhenPastedAndRefusedAsAFile) {
    pasteHtml(field, QStringLiteral("<b>kept</b>") + nested(3000, QStringLiteral("deep")));
    field.document()->adjustSize(); // lays it out, as showing and printing do
    EXPECT_TRUE(field.Text().contains(QStringLiteral("deep")));
    EXPECT_TRUE(field.Text().startsWith(QStringLiteral("kept")));

    write(path(QStringLiteral("deep.html")),
          (QStringLiteral("<!DOCTYPE html><html><body>") + nested(3000, QStringLiteral("x")) +
           QStringLiteral("</body></html>"))
              .toUtf8());
    other.SetText(QStringLiteral("as it was"));
    EXPECT_FALSE(other.LoadFile(path(QStringLiteral("deep.html")), 0, other.GetTextLength()));
    EXPECT_EQ(other.Text(), QStringLiteral("as it was"));

    // A real document's nesting stays as it is.
    pasteHtml(other, nested(8, QStringLiteral("shallow")));
    // Counts frames by following the first child from the root, one step per nested table, because
    // a QTextTable is a QTextFrame.
    int depth = 0;
    for (QTextFrame* f = other.document()->rootFrame(); !f->childFrames().isEmpty();
         f = f->childFrames().first())
        ++depth;
    EXPECT_EQ(depth, 8);
}

// The depth of the first table in a table, and so on, of document.
int tableDepth(const QTextDocument& document) {
    // Follows only the first child at each level, so tables beside each other do not add depth. A
    // document with no table gives 0.
    int depth = 0;
    for (QTextFrame* f = document.rootFrame(); !f->childFrames().isEmpty();
         f = f->childFrames().first())
        ++depth;
    return depth;
}

// Laying out a table in a table takes twice as long with each level: tables deeper than a real
// document nests them keep only their text, pasted or loaded, and the rest keeps its structure.
TEST_F(StyledTextFieldTest, TablesNestedTooDeepKeepTheirTextAndTheBoardLoads) {
    // A list and tables nested 12 deep: pasted or loaded, the tables keep 8 levels and the deepest
    // text, and the list stays a list.
    const QString html =
        QStringLiteral("<ul><li>item</li></ul>") + nested(12, QStringLiteral("deep"));
    pasteHtml(field, html);
    EXPECT_EQ(tableDepth(*field.document()), 8);
    EXPECT_TRUE(field.Text().contains(QStringLiteral("deep")));
    EXPECT_NE(field.document()->begin().textList(), nullptr);

    write(path(QStringLiteral("tables.html")),
          (QStringLiteral("<!DOCTYPE html><html><body>") + html + QStringLiteral("</body></html>"))
              .toUtf8());
    // Loaded, the content is cut back the same way, and saving and loading it again gives the same
    // text.
    ASSERT_TRUE(other.LoadFile(path(QStringLiteral("tables.html")), 0, 0));
    EXPECT_EQ(tableDepth(*other.document()), 8);
    EXPECT_TRUE(other.Text().contains(QStringLiteral("deep")));
    ASSERT_TRUE(other.SaveFile(path(QStringLiteral("again.html"))));
    EXPECT_TRUE(field.LoadFile(path(QStringLiteral("again.html")), 0, field.GetTextLength()));
    EXPECT_EQ(field.Text(), other.Text());
}

// Every spelling of a picture that names a file: none is read, shown or printed, and a FIFO
// (which blocks whoever opens it) never hangs the program.
TEST_F(StyledTextFieldTest, PicturesThatNameFilesAreNeverReadInAnySpelling) {
    // Two targets: a real picture and a FIFO with a picture's name. Opening the FIFO would block
    // until a writer comes.
    const QString png = path(QStringLiteral("secret.png"));
    picture(20, 20, Qt::red).save(png);
    const QString fifo = path(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The src is written after a leading blank, in capitals with a newline, after a no-break
    // space, with an entity for the i, as a file URL, and after an alt holding "<". The body is
    // wrapped in "x" and "y" so lost text shows.
    const QStringList spellings{
        QStringLiteral("< img src=\"%1\">"),       QStringLiteral("<IMG\nSRC=%1>"),
        QStringLiteral("<\u00a0img src='%1'>"),    QStringLiteral("<&#105;mg src=\"%1\">"),
        QStringLiteral("<img src=\"file://%1\">"), QStringLiteral("<img alt=\"<\" src=\"%1\">"),
    };
    alarm(20); // a hang ends the test program instead of the run
    for (const QString& file : {png, fifo}) {
        for (const QString& spelling : spellings) {
            const QString body = QStringLiteral("x") + spelling.arg(file) + QStringLiteral("y");
            SCOPED_TRACE(body.toStdString());
            write(path(QStringLiteral("hostile.html")),
                  (QStringLiteral("<!DOCTYPE html><html><body>") + body +
                   QStringLiteral("</body></html>"))
                      .toUtf8());
            // New fields for each spelling, so nothing a previous case loaded is still held.
            StyledTextField loaded(QStringLiteral("loaded"), QStringLiteral("Geneva"), 12);
            ASSERT_TRUE(loaded.LoadFile(path(QStringLiteral("hostile.html")), 0, 0));
            StyledTextField pasted(QStringLiteral("pasted"), QStringLiteral("Geneva"), 12);
            pasteHtml(pasted, body);
            for (StyledTextField* f : {&loaded, &pasted}) {
                // Layout and printing are run too, because they are further points where a named
                // picture could be read.
                f->document()->adjustSize();
                const auto doc = SimDesktop::describe(*f->document());
                EXPECT_TRUE(doc.pictures.empty());
                EXPECT_TRUE(doc.text.startsWith(QLatin1Char('x')) &&
                            doc.text.endsWith(QLatin1Char('y')))
                    << doc.text.toStdString();
                QPdfWriter pdf(path(QStringLiteral("out.pdf")));
                EXPECT_TRUE(Printing::render(*f->document(), pdf));
            }
            // A document that holds such a picture already (made by hand, not through the
            // field's loading) is printed without it as well.
            SafeTextDocument made;
            QTextImageFormat named;
            named.setName(file);
            QTextCursor(&made).insertImage(named);
            QPdfWriter pdf(path(QStringLiteral("made.pdf")));
            EXPECT_TRUE(Printing::render(made, pdf));
            EXPECT_NE(qvariant_cast<QImage>(made.resource(QTextDocument::ImageResource, QUrl(file)))
                          .size(),
                      QSize(20, 20));
        }
    }
    alarm(0);
}

TEST_F(StyledTextFieldTest, AFailedSaveKeepsTheOldFileWhole) {
    // Files::setWritesFail makes saving fail, and the file on disk must keep its earlier bytes.
    const QString file = path(QStringLiteral("board.html"));
    field.SetText(QStringLiteral("the old document"));
    ASSERT_TRUE(field.SaveFile(file));
    const QByteArray old = read(file);
    field.SetText(QStringLiteral("the new document"));

    Files::setWritesFail(true);
    EXPECT_FALSE(field.SaveFile(file));
    // Reset at once, so the saves later in this test and in other tests write normally.
    Files::setWritesFail(false);
    EXPECT_EQ(read(file), old);

    // A folder that cannot be written: the write goes nowhere and the old file stays.
    EXPECT_FALSE(field.SaveFile(path(QStringLiteral("no such folder/board.html"))));
    EXPECT_EQ(read(file), old);
    // A failed save must also leave no temporary file matching *.tmp* in the folder.
    EXPECT_TRUE(QDir(folder()).entryList(QStringList{QStringLiteral("*.tmp*")}).isEmpty());
}

TEST_F(StyledTextFieldTest, AFullDiskKeepsTheOldFileWhole) {
    // A tiny file system of its own; needs the rights to mount one, else it is skipped.
    const QString mount = path(QStringLiteral("tiny"));
    QDir().mkpath(mount);
    // A 64k tmpfs is mounted here, and without the right to mount the test is skipped.
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mount}) != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    const QString file = mount + QStringLiteral("/board.html");
    field.SetText(QStringLiteral("small"));
    // The small first save fits, so there is an old file to keep.
    ASSERT_TRUE(field.SaveFile(file));
    const QByteArray old = read(file);
    pastePicture(field, picture(400, 400, QColor(1, 2, 3)));
    for (int i = 0; i < 40; ++i) // pictures of noise do not compress
        pastePicture(field, QImage(QSize(64, 64), QImage::Format_ARGB32));
    QString noise;
    // Code points from 0x4e00 to 0x4e00 + 19999 each take three bytes in UTF-8. 200000 of them
    // come to 600000 bytes, about nine times the 64k file system, so the second save cannot fit.
    for (int i = 0; i < 200000; ++i)
        noise += QChar(0x4e00 + (i * 7919) % 20000);
    Clipboard::setText(noise);
    field.Paste();
    EXPECT_FALSE(field.SaveFile(file));
    EXPECT_EQ(read(file), old);
    // Unmounts the tmpfs after the checks.
    QProcess::execute(QStringLiteral("umount"), {mount});
}

} // namespace

namespace {

// Styling the whole content makes that style the typing style. It survives SetText(QString()), so
// plain text pasted into the emptied field takes Helvetica 16 red, and GetAttString for "font"
// reports Helvetica as well.
TEST_F(StyledTextFieldTest, StyleOfTheWholeContentBecomesTheTypingStyleAndSurvivesEmptying) {
    field.SetText(QStringLiteral("old"));
    field.SetSelection(0, field.GetTextLength());
    field.SetSelTextFont(QStringLiteral("Helvetica"));
    field.SetSelTextSize(16);
    field.SetSelTextColor(Qt::red);
    field.SetText(QString());
    Clipboard::setText(QStringLiteral("new"));
    field.Paste();
    field.SetSelection(0, 3);
    EXPECT_EQ(field.SelTextFont(), QStringLiteral("Helvetica"));
    EXPECT_EQ(field.SelTextSize(), 16);
    EXPECT_EQ(field.SelTextColor(), QColor(Qt::red));
    QString font;
    ASSERT_TRUE(field.GetAttString(QStringLiteral("font"), -2, font));
    EXPECT_EQ(font, QStringLiteral("Helvetica"));
}

// The page layout chosen in the simulated desktop's page setup goes with the field's prints. The
// first Print returns the scripted -30 and the second 0, and both are recorded.
TEST_F(StyledTextFieldTest, PrintAndPageSetupGoThroughTheDesktopWithTheFieldsPageSetup) {
    field.SetText(QStringLiteral("page"));
    const QPageLayout landscape(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                QMarginsF(5, 5, 5, 5));
    sim().setPageSetupChoice(landscape);
    EXPECT_EQ(field.PageSetup(), 0);
    sim().scriptPrintResult(-30);
    EXPECT_EQ(field.Print(), -30);
    EXPECT_EQ(field.Print(), 0);
    ASSERT_EQ(sim().prints().size(), 2u);
    EXPECT_TRUE(sim().prints()[1].layout.isEquivalentTo(landscape));
    EXPECT_EQ(sim().prints()[1].text, QStringLiteral("page"));
    // The other field never ran page setup, so its layout is not the landscape A5.
    EXPECT_FALSE(other.pageSetup().layout.isEquivalentTo(landscape)) << "each field keeps its own";
}

} // namespace

namespace {
// A blank and two line breaks after a picture must come through a copy to the other field, and
// must not be cut off as trailing.
TEST_F(StyledTextFieldTest, TrailingLineBreaksAfterAPictureSurviveACopy) {
    pastePicture(field, picture(4, 4, Qt::red));
    Clipboard::setText(QStringLiteral(" \r\r"));
    field.Paste();
    field.SelectAll();
    field.Copy();
    other.Paste();
    EXPECT_EQ(other.Text(), QString(QChar::ObjectReplacementCharacter) + " \r\r");
}
} // namespace

namespace {

// A picture whose every pixel differs, so that a wrong picture or a lossy copy shows.
QImage pattern(int seed) {
    // Each pixel is computed from x, y and seed, so different seeds give different pictures. Seed
    // 1 at (0, 0) is (37, 0, 1), and seed 2 at (0, 0) is (74, 0, 2).
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 10 + seed * 37) % 256, y * 15, (x * y + seed) % 256));
    }
    return image;
}

// Encodes into memory through a QBuffer. Quality -1 is Qt's default for the format.
QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Qt's PNG at quality 100 is stored without compression: never what saving writes.
QByteArray uncompressedPng(const QImage& image) {
    return encoded(image, "PNG", 100);
}

// The declared type is written as given, whatever the bytes are, so the tests can build mismatched
// URLs.
QString dataUrl(const char* type, const QByteArray& bytes) {
    return QStringLiteral("data:image/%1;base64,").arg(QLatin1String(type)) +
           QString::fromLatin1(bytes.toBase64());
}

// The data URLs of a saved file, in order.
QStringList urlsIn(const QByteArray& file) {
    // Only double-quoted src values that start with "data:" match, captured in document order.
    static const QRegularExpression src(QStringLiteral("src=\"(data:[^\"]*)\""));
    QStringList urls;
    auto it = src.globalMatch(QString::fromUtf8(file));
    while (it.hasNext())
        urls << it.next().captured(1);
    return urls;
}

// Both sides are converted to RGB32, so the comparison ignores the format a decoder returns.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Checks that url is what a browser reads as a PNG of picture: declared as one, plain base64,
// PNG bytes.
void expectPngOf(const QString& url, const QImage& picture) {
    // With AbortOnBase64DecodingErrors, a line break or any other character outside base64 makes
    // decoding fail.
    const QString prefix = QStringLiteral("data:image/png;base64,");
    ASSERT_TRUE(url.startsWith(prefix)) << url.left(40).toStdString();
    const auto bytes = QByteArray::fromBase64Encoding(url.mid(prefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    // The result converts to true only when decoding succeeded.
    ASSERT_TRUE(bytes) << "not plain base64";
    // The eight-byte PNG file signature.
    EXPECT_TRUE(bytes.decoded.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(rgb(QImage::fromData(bytes.decoded, "PNG")), rgb(picture));
}

// Collects the image name of every picture fragment, block by block, in document order.
QStringList pictureNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                names << f.toImageFormat().name();
        }
    }
    return names;
}

// Files whose pictures come in forms of their own, and what saving makes of them.
class StyledTextFieldPictureFiles : public StyledTextFieldTest {
protected:
    // The embedded-picture limit is global, so it is reset to the default after every test that
    // may have lowered it.
    void TearDown() override {
        StyledHtml::setEmbeddedPictureLimit(StyledHtml::kEmbeddedPictureLimit);
        StyledTextFieldTest::TearDown();
    }

    // Writes a document of text and one <img> for each data URL.
    QString writeDocument(const QString& name, const QStringList& urls) {
        // Every picture goes in one paragraph after the text "pictures".
        QString html = QStringLiteral("<!DOCTYPE html><html><body><p>pictures");
        for (const QString& url : urls)
            html += QStringLiteral("<img src=\"%1\">").arg(url);
        html += QStringLiteral("</p></body></html>");
        write(path(name), html.toUtf8());
        return path(name);
    }
};

// Two uncompressed PNG data URLs, a form saving itself never writes, must be written back
// character for character.
TEST_F(StyledTextFieldPictureFiles, SavingALoadedFileWritesItsPicturesAsTheFileHadThem) {
    const QStringList urls = {dataUrl("png", uncompressedPng(pattern(1))),
                              dataUrl("png", uncompressedPng(pattern(2)))};
    ASSERT_TRUE(field.LoadFile(writeDocument(QStringLiteral("in.html"), urls), 0, 0));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("out.html"))));
    EXPECT_EQ(urlsIn(read(path(QStringLiteral("out.html")))), urls);

    // What is copied out of the field is a picture as the file had it, too.
    field.SelectAll();
    field.Copy();
    // The copied HTML must carry the same URLs.
    EXPECT_EQ(urlsIn(Clipboard::mimeData()->html().toUtf8()), urls);
}

// One form of data URL a file may hold, made from a picture.
struct PictureForm {
    const char* name;
    std::function<QString(const QImage&)> url;
};

void PrintTo(const PictureForm& f, std::ostream* os) {
    *os << f.name;
}

class StyledTextFieldPictureForms : public StyledTextFieldPictureFiles,
                                    public ::testing::WithParamInterface<PictureForm> {};

// Pictures that a file holds in forms saving never writes are written as a plain PNG of what
// was loaded, not copied as they came.
TEST_P(StyledTextFieldPictureForms, AreSavedAsPlainPng) {
    // JPEG changes pixels, so the saved PNG is compared with the picture as loaded, not with
    // pattern(3).
    const QString url = GetParam().url(pattern(3));
    ASSERT_TRUE(field.LoadFile(writeDocument(QStringLiteral("in.html"), {url}), 0, 0));
    const auto loaded = SimDesktop::describe(*field.document());
    ASSERT_EQ(loaded.pictures.size(), 1u);
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("out.html"))));
    const QStringList saved = urlsIn(read(path(QStringLiteral("out.html"))));
    ASSERT_EQ(saved.size(), 1);
    expectPngOf(saved[0], loaded.pictures[0]);
}

// JPEG declared as JPEG, JPEG declared as PNG, PNG declared as GIF, and PNG with its base64 broken
// into lines by CRLF.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyledTextFieldPictureForms,
    ::testing::Values(
        PictureForm{"Jpeg", [](const QImage& p) { return dataUrl("jpeg", encoded(p, "JPEG")); }},
        PictureForm{"JpegDeclaredAsPng",
                    [](const QImage& p) { return dataUrl("png", encoded(p, "JPEG")); }},
        PictureForm{"PngDeclaredAsGif",
                    [](const QImage& p) { return dataUrl("gif", uncompressedPng(p)); }},
        PictureForm{"PngInLinesOf76",
                    [](const QImage& p) {
                        QString url = dataUrl("png", uncompressedPng(p));
                        // The prefix "data:image/png;base64," is 22 characters, so the first break
                        // at 98 falls after 76 base64 characters. Each later step of 78 skips the
                        // two inserted characters plus 76 more.
                        for (qsizetype at = 98; at < url.size(); at += 78)
                            url.insert(at, QStringLiteral("\r\n"));
                        return url;
                    }}),
    [](const ::testing::TestParamInfo<PictureForm>& p) { return std::string(p.param.name); });

// A loaded picture whose image under the same name is replaced must be saved as its current image,
// not as the bytes kept from the file. Another document using the same name must get its own
// picture.
TEST_F(StyledTextFieldPictureFiles, APictureReplacedUnderItsNameIsSavedAsItIsNow) {
    ASSERT_TRUE(field.LoadFile(
        writeDocument(QStringLiteral("in.html"), {dataUrl("png", uncompressedPng(pattern(4)))}), 0,
        0));
    const QStringList names = pictureNames(*field.document());
    ASSERT_EQ(names.size(), 1);
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("first.html"))));

    // Another document that holds another picture under the same name, and the same document
    // after its picture was changed in place.
    QTextDocument elsewhere;
    // A separate document with pattern(5) under the loaded picture's name must serialize
    // pattern(5).
    elsewhere.addResource(QTextDocument::ImageResource, QUrl(names[0]), pattern(5));
    QTextImageFormat f;
    f.setName(names[0]);
    QTextCursor(&elsewhere).insertImage(f);
    const QStringList there = urlsIn(StyledHtml::fromDocument(elsewhere).toUtf8());
    ASSERT_EQ(there.size(), 1);
    expectPngOf(there[0], pattern(5));

    // Replaces the field's picture in place, under its old name.
    field.document()->addResource(QTextDocument::ImageResource, QUrl(names[0]), pattern(6));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("second.html"))));
    const QStringList saved = urlsIn(read(path(QStringLiteral("second.html"))));
    ASSERT_EQ(saved.size(), 1);
    expectPngOf(saved[0], pattern(6));
}

TEST_F(StyledTextFieldPictureFiles, KeptPicturesStayWithinTheLimitAndTheRestAreEncodedAgain) {
    QStringList urls;
    std::vector<QImage> pictures;
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(pattern(10 + i));
        urls << dataUrl("png", uncompressedPng(pictures.back()));
    }
    // Room for five of the eight; the base64 is what counts.
    const qint64 limit = qint64(urls[0].size()) * 11 / 2;
    StyledHtml::setEmbeddedPictureLimit(limit);
    ASSERT_TRUE(field.LoadFile(writeDocument(QStringLiteral("in.html"), urls), 0, 0));
    // The kept bytes stay within the limit both after loading and after saving.
    EXPECT_LE(StyledHtml::embeddedPictureBytes(), limit);
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("out.html"))));
    EXPECT_LE(StyledHtml::embeddedPictureBytes(), limit);

    // The last five loaded are written as kept, without pushing each other out; the first three
    // are encoded again, and all are the pictures they were.
    const QStringList saved = urlsIn(read(path(QStringLiteral("out.html"))));
    ASSERT_EQ(saved.size(), urls.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        expectPngOf(saved[i], pictures[size_t(i)]);
        // Only the last five are written exactly as the file had them, and the first three are
        // re-encoded.
        EXPECT_EQ(saved[i] == urls[i], i >= 3);
    }
}

// What is kept for a field's pictures goes with them, so that the fields that load the board
// again and again do not hold every earlier load's pictures up to the limit.
TEST_F(StyledTextFieldPictureFiles, KeptPicturesGoWithTheirField) {
    // Each way a field's pictures can go must bring the kept total back to what it was before that
    // load: emptying, loading a text-only file over the content, Qt's clear(), and destroying the
    // field.
    const QString file =
        writeDocument(QStringLiteral("in.html"), {dataUrl("png", uncompressedPng(pattern(30))),
                                                  dataUrl("png", uncompressedPng(pattern(31)))});
    other.SetText(QStringLiteral("text"));
    ASSERT_TRUE(other.SaveFile(path(QStringLiteral("text.html"))));
    const std::vector<std::pair<const char*, std::function<void(StyledTextField&)>>> ends = {
        {"emptied", [](StyledTextField& f) { f.SetText(QString()); }},
        {"loaded over",
         [this](StyledTextField& f) {
             ASSERT_TRUE(f.LoadFile(path(QStringLiteral("text.html")), 0, f.GetTextLength()));
         }},
        {"cleared by Qt", [](StyledTextField& f) { f.clear(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // Measured on each pass, so each way of ending is checked against its own load.
        const qint64 before = StyledHtml::embeddedPictureBytes();
        ASSERT_TRUE(field.LoadFile(file, 0, field.GetTextLength()));
        EXPECT_GT(StyledHtml::embeddedPictureBytes(), before);
        end(field);
        EXPECT_EQ(StyledHtml::embeddedPictureBytes(), before);
    }
    const qint64 before = StyledHtml::embeddedPictureBytes();
    {
        StyledTextField passing(QStringLiteral("passing"), QStringLiteral("Geneva"), 12);
        ASSERT_TRUE(passing.LoadFile(file, 0, 0));
        EXPECT_GT(StyledHtml::embeddedPictureBytes(), before);
    }
    EXPECT_EQ(StyledHtml::embeddedPictureBytes(), before) << "destroyed";
}

struct LoadRange {
    const char* name;
    int start;
    int end; // -1: the end of the content
    // Whether the range covers all of "a", picture, "b".
    bool replacesAll;
};

void PrintTo(const LoadRange& r, std::ostream* os) {
    *os << r.name;
}

class StyledTextFieldLoadRanges : public StyledTextFieldPictureFiles,
                                  public ::testing::WithParamInterface<LoadRange> {};

// A load over the whole content lets go of the pictures it replaces, and keeps the field's own
// font; a load into part of the content keeps the pictures around it.
TEST_P(StyledTextFieldLoadRanges, KeepOnlyThePicturesThatAreStillShown) {
    // Each load puts the saved "loaded" over a range of "a" + picture + "b", which is 3
    // characters. Only a range that covers all 3 lets go of the picture, and every range keeps the
    // default font.
    const LoadRange range = GetParam();
    other.SetText(QStringLiteral("loaded"));
    ASSERT_TRUE(other.SaveFile(path(QStringLiteral("text.html"))));
    field.SetText(QStringLiteral("ab"));
    field.SetSelection(1, 1);
    pastePicture(field, pattern(20));
    // value(0) gives an empty name if no picture was found.
    const QString old = pictureNames(*field.document()).value(0);
    const QFont font = field.document()->defaultFont();

    ASSERT_TRUE(field.LoadFile(path(QStringLiteral("text.html")), range.start,
                               range.end < 0 ? field.GetTextLength() : range.end));
    // A picture the document no longer holds is the empty one.
    const QVariant kept = field.document()->resource(QTextDocument::ImageResource, QUrl(old));
    // 24x16 is pattern's size, so that size means the picture's image is still held.
    EXPECT_EQ(qvariant_cast<QImage>(kept).size() == QSize(24, 16), !range.replacesAll);
    EXPECT_EQ(pictureNames(*field.document()).contains(old), !range.replacesAll);
    EXPECT_EQ(field.document()->defaultFont(), font);
    if (range.replacesAll) {
        EXPECT_EQ(field.Text(), QStringLiteral("loaded"));
    }
    // The caret ends right after the loaded text. For OverTheText, "a" + picture + "loaded" puts
    // it at 2 + 6 = 8.
    EXPECT_EQ(field.SelStart(), field.Text().indexOf(QStringLiteral("loaded")) + 6)
        << "the insertion point ends after the load";
}

// BeyondBothEnds, -4..999, clamps to 0..3 and so replaces everything like Whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyledTextFieldLoadRanges,
    ::testing::Values(LoadRange{"Whole", 0, -1, true}, LoadRange{"BeyondBothEnds", -4, 999, true},
                      LoadRange{"AtTheStart", 0, 0, false}, LoadRange{"OverTheText", 2, 3, false},
                      LoadRange{"AtTheEnd", 3, 3, false}),
    [](const ::testing::TestParamInfo<LoadRange>& p) { return std::string(p.param.name); });

} // namespace

namespace {

// A character a saved board cannot hold: a NUL makes the file unreadable, a lone half of a
// surrogate pair or a picture's placeholder character does not come back from it.
struct Unsavable {
    const char* name;
    QString text; // pasted between "a" and "b"
    // Whether the text is pasted as HTML inside a paragraph or as plain text.
    bool html;
};

void PrintTo(const Unsavable& u, std::ostream* os) {
    *os << u.name;
}

class StyledTextFieldUnsavable : public StyledTextFieldTest,
                                 public ::testing::WithParamInterface<Unsavable> {};

// The character is dropped at paste, leaving "ab", and the saved board loads back into the other
// field as "ab".
TEST_P(StyledTextFieldUnsavable, IsDroppedWhenPastedAndTheBoardLoadsAgain) {
    const QString text = QStringLiteral("a") + GetParam().text + QStringLiteral("b");
    auto* d = new QMimeData;
    if (GetParam().html)
        d->setHtml(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    else
        d->setText(text);
    Clipboard::setMimeData(d);
    field.Paste();
    EXPECT_EQ(field.Text(), QStringLiteral("ab"));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("board.html"))));
    EXPECT_TRUE(other.LoadFile(path(QStringLiteral("board.html")), 0, 0));
    EXPECT_EQ(other.Text(), QStringLiteral("ab"));
}

// A NUL inside a tag: the address of a picture that cannot be shown is written back as it was.
TEST_F(StyledTextFieldTest, ANulInsideATagNeverReachesTheSavedBoard) {
    // Puts a NUL inside a style value and inside a picture's data URL.
    pasteHtml(field, QStringLiteral("<p style=\"font-style:") + QChar(0) +
                         QStringLiteral("\">a<img src=\"data:image/png;base64,AA") + QChar(0) +
                         QStringLiteral("AA\">b</p>"));
    ASSERT_TRUE(field.SaveFile(path(QStringLiteral("board.html"))));
    // The saved bytes contain no NUL, and the other field loads them back to the same text.
    EXPECT_FALSE(read(path(QStringLiteral("board.html"))).contains('\0'));
    EXPECT_TRUE(other.LoadFile(path(QStringLiteral("board.html")), 0, 0));
    EXPECT_EQ(other.Text(), field.Text());
}

// NUL and lone surrogate halves, raw and as entities, in HTML and in plain text, and a picture
// placeholder in plain text.
INSTANTIATE_TEST_SUITE_P(
    Characters, StyledTextFieldUnsavable,
    ::testing::Values(Unsavable{"NulInHtml", QString(QChar(0)), true},
                      Unsavable{"NulEntityInHtml", QStringLiteral("&#0;"), true},
                      Unsavable{"NulInPlainText", QString(QChar(0)), false},
                      Unsavable{"SurrogateHalfInHtml", QString(QChar(0xD800)), true},
                      Unsavable{"SurrogateHalfEntityInHtml", QStringLiteral("&#xDC00;"), true},
                      Unsavable{"SurrogateHalfInPlainText", QString(QChar(0xDC00)), false},
                      Unsavable{"PicturePlaceholderInPlainText",
                                QString(QChar(QChar::ObjectReplacementCharacter)), false}),
    [](const ::testing::TestParamInfo<Unsavable>& p) { return std::string(p.param.name); });

} // namespace

namespace {

// The largest length in the formats of document, and its largest text size.
struct Largest {
    double length = 0;
    double textSize = 0;
};

// Goes over every format in the document and keeps the largest absolute value of the listed
// lengths and of frame width and height. Text size is the larger of point size and pixel size. A
// property a format lacks reads as 0.
Largest largestIn(const QTextDocument& document) {
    static const int lengths[] = {QTextFormat::BlockLeftMargin,
                                  QTextFormat::BlockRightMargin,
                                  QTextFormat::BlockTopMargin,
                                  QTextFormat::BlockBottomMargin,
                                  QTextFormat::TextIndent,
                                  QTextFormat::LineHeight,
                                  QTextFormat::FrameBorder,
                                  QTextFormat::FrameMargin,
                                  QTextFormat::FramePadding,
                                  QTextFormat::TableCellSpacing,
                                  QTextFormat::TableCellPadding,
                                  QTextFormat::TableCellTopPadding,
                                  QTextFormat::TableCellLeftPadding,
                                  QTextFormat::TableCellRightPadding,
                                  QTextFormat::TableCellBottomPadding};
    Largest largest;
    for (const QTextFormat& format : document.allFormats()) {
        for (int id : lengths)
            largest.length = std::max(largest.length, std::abs(format.doubleProperty(id)));
        for (int id : {QTextFormat::FrameWidth, QTextFormat::FrameHeight})
            largest.length =
                std::max(largest.length, std::abs(format.lengthProperty(id).rawValue()));
        largest.textSize =
            std::max({largest.textSize, format.doubleProperty(QTextFormat::FontPointSize),
                      double(format.intProperty(QTextFormat::FontPixelSize))});
    }
    return largest;
}

// Lengths beyond any real document's, in every spelling the importer reads: a cell padding of
// 2^31 never finished laying out.
const QString kHugeLengths = QStringLiteral(
    "<style>p { margin-bottom: 2147483647px }</style>"
    "<p style=\"font-size:2147483647pt; margin-left:-2147483648px; text-indent:99999999px; "
    "line-height:1e12px\">big</p>"
    "<p style=\"font-size:99999999px; margin-top:&#50;147483647px\">pixels</p>"
    "<table cellpadding=\"2147483647\" cellspacing='99999999' border=99999999 "
    "width=\"2147483647\"><tr><td style=\"padding:99999999px\">x</td></tr></table>"
    "<table c&#101;llpadding=\"&#50;147483647\" title=\">\" cellspacing=\"9e99\">"
    "<tr><td>y</td></tr></table>");

// The bounds hold in a document that was never laid out, and pasted or loaded content with huge
// lengths still lays out within them. Ordinary padding, width and color are left as written.
TEST_F(StyledTextFieldTest, HugeLengthsAreBoundedBeforeAnythingIsLaidOut) {
    SafeTextDocument unlaid; // never laid out: the bounds are checked before any layout
    QTextCursor(&unlaid).insertFragment(StyledHtml::toFragment(kHugeLengths, unlaid));
    const Largest largest = largestIn(unlaid);
    ASSERT_LE(largest.length, 10000);
    ASSERT_LE(largest.textSize, 1000);
    // simplified() collapses the breaks between paragraphs and cells into single blanks.
    EXPECT_EQ(unlaid.toPlainText().simplified(), QStringLiteral("big pixels x y"));

    pasteHtml(field, kHugeLengths);
    field.document()->adjustSize();
    write(path(QStringLiteral("huge.html")), (QStringLiteral("<!DOCTYPE html><html><body>") +
                                              kHugeLengths + QStringLiteral("</body></html>"))
                                                 .toUtf8());
    ASSERT_TRUE(other.LoadFile(path(QStringLiteral("huge.html")), 0, 0));
    other.document()->adjustSize();
    EXPECT_LE(largestIn(*other.document()).length, 10000);

    // Ordinary lengths and colours stay as they are.
    StyledTextField ordinary(QStringLiteral("ordinary"), QStringLiteral("Geneva"), 12);
    pasteHtml(ordinary,
              QStringLiteral("<table cellpadding=\"4\" width=\"300\"><tr><td "
                             "style=\"color:#123456; padding:12px\">z</td></tr></table>"));
    // The first child frame of the root is the table the paste made.
    const QTextTable* table =
        qobject_cast<QTextTable*>(ordinary.document()->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().cellPadding(), 4);
    EXPECT_EQ(table->format().width().rawValue(), 300);
    // The color of the first character in the first cell.
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().charFormat().foreground().color(),
              QColor(0x12, 0x34, 0x56));
}

} // namespace

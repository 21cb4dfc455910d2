#include "PrintBoardSupport.h"

#include "core/Controls.h"
#include "core/Session.h"
#include "platform/Clipboard.h"
#include "platform/StyledHtml.h"
#include "platform/Wording.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/SaveToPrintBoard.h"
#include "printjob/JobContext.h"

#include <QMimeData>
#include <functional>
#include <memory>

namespace {

class SaveToPrintBoardTest : public PrintBoardTest {
protected:
    void save() { main().ClipboardToPrintBoardPushButton->click(); }
    // The save was refused as having nothing to save, with one beep.
    void expectNothingToSave() {
        ASSERT_EQ(sim().messages().size(), 1);
        EXPECT_TRUE(sim().messages()[0].startsWith(
            QStringLiteral("Whoops, there doesn't appear to be anything on the Clipboard to save "
                           "to the PrintBoard.\r\r")));
        EXPECT_EQ(sim().beeps(), 1);
    }
};

TEST_F(SaveToPrintBoardTest, AppendsEachPieceWithASpaceAndTwoLineBreaks) {
    EXPECT_EQ(boardText(), QStringLiteral("<missing>"));
    session().userWindow.remember(sim().windowOf(QStringLiteral("mousepad")));
    sim().activateSelf();
    Clipboard::setText(QStringLiteral("first piece"));
    save();
    EXPECT_EQ(boardText(), QStringLiteral("first piece \r\r")) << "no file creates one";
    Clipboard::setText(QStringLiteral("second\npiece"));
    save();
    EXPECT_EQ(boardText(), QStringLiteral("first piece \r\rsecond\rpiece \r\r"));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("second\rpiece"))
        << "the separator goes into the board, not onto the Clipboard";
    EXPECT_EQ(sim().frontCreator(), QStringLiteral("mousepad"));
    EXPECT_TRUE(sim().messages().isEmpty());
}

TEST_F(SaveToPrintBoardTest, ReturnsTheApplicationInFrontAtThePressNotThatOfTheLastPrint) {
    sim().addApp(QStringLiteral("featherpad"));
    for (const char* lastPrint : {"", "mousepad"}) {
        SCOPED_TRACE(lastPrint);
        session().userWindow.remember(sim().windowOf(QString::fromLatin1(lastPrint)));
        sim().setFront(QStringLiteral("featherpad"));
        Clipboard::setText(QStringLiteral("piece"));
        save();
        EXPECT_EQ(sim().frontCreator(), QStringLiteral("featherpad"));
    }
}

TEST_F(SaveToPrintBoardTest, APictureIsKeptWithTheStylesOfEarlierMaterial) {
    auto* styled = new QMimeData;
    styled->setHtml(QStringLiteral("<span style=\"color:#ff0000; font-size:20pt\">red</span>"));
    Clipboard::setMimeData(styled);
    save();
    EXPECT_EQ(boardText(), QStringLiteral("red \r\r"));
    Clipboard::setPicture(picture(16, 12, Qt::blue));
    save();
    StyledTextField loaded(QStringLiteral("loaded"), QStringLiteral("Geneva"), 12);
    ASSERT_TRUE(loaded.LoadFile(Settings::PrintBoard, 0, 0));
    const auto doc = SimDesktop::describe(*loaded.document());
    EXPECT_EQ(doc.text,
              QStringLiteral("red \r\r") + QChar(QChar::ObjectReplacementCharacter) + " \r\r");
    ASSERT_EQ(doc.pictures.size(), 1u);
    EXPECT_EQ(doc.pictures[0].size(), QSize(16, 12));
    EXPECT_EQ(doc.runs.at(0).color, QColor(Qt::red));
    EXPECT_EQ(doc.runs.at(0).pointSize, 20);
}

TEST_F(SaveToPrintBoardTest, RefusesWhileTheBoardIsOpenAndWithNothingToSave) {
    saveBoard(QStringLiteral("as it was"));
    const QByteArray before = boardBytes();
    open();
    PrintBoardWindow::instance().hide(); // also when the application's windows are hidden
    Clipboard::setText(QStringLiteral("not added"));
    save();
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral(
                                    "When the PrintBoard is open, you can add the contents of the "
                                    "Clipboard to it by using the Ctrl+V keyboard shortcut or by "
                                    "using Vellora's Edit menu.")});
    EXPECT_EQ(boardBytes(), before);
    EXPECT_EQ(Clipboard::text(), QStringLiteral("not added"));

    answer(QStringLiteral("Don't Save"));
    PrintBoardWindow::instance().close();
    sim().clearRecord();
    Clipboard::setMimeData(new QMimeData);
    save();
    expectNothingToSave();
    EXPECT_EQ(boardBytes(), before);

    Clipboard::setText(QStringLiteral("1")); // only text or a picture is asked for: "1" is saved
    save();
    EXPECT_EQ(boardText(), QStringLiteral("as it was1 \r\r"));
}

// Saving reads the Clipboard and never writes it: a picture, HTML, a file list and a program's
// own format are all still there afterwards, also when the save fails and says so.
TEST_F(SaveToPrintBoardTest, LeavesTheUsersClipboardAsItWasInEveryFormat) {
    for (const bool writesFail : {false, true}) {
        SCOPED_TRACE(writesFail ? "failing write" : "saved");
        Clipboard::setMimeData(richUserClipboard());
        const Formats before = clipboardFormats();
        Files::setWritesFail(writesFail);
        save();
        Files::setWritesFail(false);
        EXPECT_EQ(clipboardFormats(), before);
    }
    EXPECT_EQ(boardText(), QStringLiteral("the user's own text\rsecond line \r\r"));
}

// After Clear the Clipboard offers an empty text: nothing to save, and the board stays as it was.
TEST_F(SaveToPrintBoardTest, AnEmptyTextIsNothingToSave) {
    saveBoard(QStringLiteral("as it was"));
    const QByteArray before = boardBytes();
    Clipboard::setText(QStringLiteral("soon cleared"));
    main().ClearClipboardPushButton->click();
    save();
    expectNothingToSave();
    EXPECT_EQ(boardBytes(), before);
}

// Whether the entry is spliced onto the file (a board Save to PrintBoard wrote) or the board is
// loaded whole (one another field wrote).
TEST_F(SaveToPrintBoardTest, AFailingWriteKeepsTheOldFileAndTellsTheUser) {
    for (const bool spliced : {false, true}) {
        SCOPED_TRACE(spliced ? "spliced" : "loaded whole");
        sim().clearRecord();
        if (spliced) {
            Clipboard::setText(QStringLiteral("old board"));
            save();
        } else {
            saveBoard(QStringLiteral("old board"));
        }
        const QByteArray before = boardBytes();
        Files::setWritesFail(true);
        Clipboard::setText(QStringLiteral("material"));
        save();
        Files::setWritesFail(false);
        EXPECT_EQ(boardBytes(), before);
        ASSERT_EQ(sim().messages().size(), 1);
        EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("still on the Clipboard")));
        EXPECT_TRUE(Clipboard::text().startsWith(QStringLiteral("material")));
    }
}

// Adding to the board copies what it holds and passes only its last paragraph and the entry
// through a field; the board reads exactly as if it had been loaded whole, added to and saved,
// whatever the entries and the end of the board are.
TEST_F(SaveToPrintBoardTest, AnEntryAddedToTheFileReadsAsIfTheBoardHadBeenLoadedWhole) {
    struct Entry {
        const char* name;
        std::function<QMimeData*()> clipboard;
    };
    const auto html = [](const char* text) {
        return [text] {
            auto* mime = new QMimeData;
            mime->setHtml(QString::fromUtf8(text));
            return mime;
        };
    };
    const auto text = [](const char* plain) {
        return [plain] {
            auto* mime = new QMimeData;
            mime->setText(QString::fromUtf8(plain));
            return mime;
        };
    };
    const std::vector<Entry> entries = {
        {"styled", html("<span style=\"color:#ff0000; font-size:20pt\">red</span> plain")},
        {"a picture",
         [] {
             auto* mime = new QMimeData;
             mime->setImageData(picture(16, 12, Qt::blue));
             return mime;
         }},
        {"ends bold", html("<p>first</p><p style=\"margin-left:30px\">in <b>bold</b></p>")},
        {"lines", text("one\ntwo\n\nthree & <four>")},
        {"a picture in styled text",
         [] {
             auto* mime = new QMimeData;
             StyledTextField source(QStringLiteral("source"), QStringLiteral("Geneva"), 12);
             source.SetText(QStringLiteral("before "));
             auto* withPicture = new QMimeData;
             withPicture->setImageData(picture(8, 5, Qt::green));
             source.SetSelection(7, 7);
             source.PasteFrom(*std::unique_ptr<QMimeData>(withPicture));
             source.SelectAll();
             mime->setHtml(std::unique_ptr<QMimeData>(source.mimeForSelection())->html());
             return mime;
         }},
        {"a list", html("<ul><li>item</li><li><i>last</i></li></ul>")},
        {"after the list", text("tail")},
        {"a table", html("<table border=1><tr><td>cell</td><td><b>bold</b></td></tr></table>")},
        {"unicode", text("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")},
    };
    // A comment only the splice keeps: the rest of the board is copied, not written anew.
    const QByteArray marker = QByteArrayLiteral("<!-- copied -->");
    std::vector<QString> read[2];
    for (const bool splices : {true, false}) {
        SCOPED_TRACE(splices ? "spliced" : "loaded whole");
        Files::remove(Settings::PrintBoard);
        PrintBoardFile::resetForNewRun();
        PrintBoardFile::setSplices(splices);
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].name);
            Clipboard::setMimeData(entries[i].clipboard());
            save();
            if (i == 0) {
                QByteArray bytes = boardBytes();
                bytes.insert(bytes.indexOf('>', bytes.indexOf("<body")) + 1, marker);
                QFile file(Files::resolve(Settings::PrintBoard));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            }
            StyledTextField loaded(QStringLiteral("loaded"), QStringLiteral("Geneva"), 12);
            ASSERT_TRUE(loaded.LoadFile(Settings::PrintBoard, 0, 0));
            read[splices ? 0 : 1].push_back(StyledHtml::fromDocument(*loaded.document()));
        }
        EXPECT_EQ(boardBytes().contains(marker), splices);
    }
    PrintBoardFile::setSplices(true);
    EXPECT_TRUE(sim().messages().isEmpty());
    ASSERT_EQ(read[0].size(), read[1].size());
    for (size_t i = 0; i < read[0].size(); ++i)
        EXPECT_EQ(read[0][i], read[1][i]) << entries[i].name;
}

// Whoever wrote the board (its window, Save to PrintBoard, another program), an entry is added
// by rewriting only its last top-level block: the bytes before it stay as they were, and the
// board loads to the document that loading it whole, adding to it and saving gives. A board
// whose tags do not pair up is loaded whole. (A board with no font of its own shows in the
// window's; loaded whole and saved, it took the font of the field that loaded it, which the
// splice does not: the boards here name their font.)
TEST_F(SaveToPrintBoardTest, AnEntryIsSplicedOntoABoardWhoeverWroteIt) {
    const auto writeBytes = [](const QByteArray& bytes) {
        QFile file(Files::resolve(Settings::PrintBoard));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    const auto written = [writeBytes](const char* html) {
        return [writeBytes, html] { writeBytes(html); };
    };
    struct Board {
        const char* name;
        std::function<void()> write;
        // Where the last top-level block starts: nothing before it is rewritten (none: the board
        // is loaded whole).
        const char* lastBlock;
        // Whether the styles read back are compared too, not only the text: loaded whole, an
        // entry's text that joins a list item was written without its font, and read back in
        // the window's, where the splice keeps the font the entry had.
        bool styles = true;
    };
    const std::vector<Board> boards = {
        {"saved from the window",
         [this] {
             open();
             auto* styled = new QMimeData;
             styled->setHtml(QStringLiteral("<ul><li>item</li></ul><p>the window's "
                                            "<b>own</b> text</p>"));
             Clipboard::setMimeData(styled);
             field().Paste();
             answer(QStringLiteral("Save"));
             PrintBoardWindow::instance().close();
         },
         "\n<p "},
        {"written by Save to PrintBoard",
         [this] {
             Clipboard::setText(QStringLiteral("an earlier entry"));
             save();
         },
         "\n<p "},
        {"another program's, in capitals, with a head and comments",
         written("<!DOCTYPE html>\n<HTML><HEAD><TITLE>Notes</TITLE><STYLE>p { margin: 0 }"
                 "</STYLE></HEAD>\n<BODY STYLE=\"font-family:'DejaVu Sans'\">\n<!-- <p>not a "
                 "block</p> -->\n<H1>Notes</H1>\n<P>Some <B>bold</B> &amp; <I>slanted</I> "
                 "text</P>\n<P>last <FONT color=\"#008000\">green</FONT> line</P></BODY></HTML>"),
         "<P>last"},
        {"another program's, ending in a list",
         written("<html><body style=\"font-family:'DejaVu Sans'\"><p>intro</p><ol><li>one</li>"
                 "<li>two</li></ol></body></html>"),
         "<ol>", false},
        {"another program's, ending in a table, with a whole font of its own",
         written("<html><body style=\"font-family:'DejaVu Serif'; font-size:14pt; "
                 "font-weight:700\"><p>intro</p><table border=1><tr><td>cell</td><td>two</td>"
                 "</tr></table></body></html>"),
         "<table"},
        {"another program's, with text after its last block",
         written("<html><body style=\"font-family:'DejaVu Sans'\"><p>first</p>trailing "
                 "<b>text</b> <img src=\"x.png\" alt=\"a > b\"></body></html>"),
         "<p>first"},
        {"another program's, one block around everything",
         written("<html><body style=\"font-family:'DejaVu Sans'\"><div><p>a</p><p>b</p></div>"
                 "</body></html>"),
         "<div>"},
        {"another program's, with tags that do not pair up",
         written("<html><body style=\"font-family:'DejaVu Sans'\"><p>one<p>two <b>bold"
                 "</body></html>"),
         nullptr},
    };
    const auto saveEntry = [this] {
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<p><span style=\"color:#ff0000; font-size:20pt\">red"
                                     "</span> plain</p><p><i>second</i></p>"));
        Clipboard::setMimeData(mime);
        save();
    };
    const auto documentOf = [](const QByteArray& bytes, bool styles) {
        StyledTextField loaded(QStringLiteral("BoardEditorField"), QStringLiteral("Geneva"), 12);
        EXPECT_TRUE(loaded.LoadHtml(QString::fromUtf8(bytes), 0, 0));
        return styles ? StyledHtml::fromDocument(*loaded.document()) : loaded.Text();
    };
    for (const Board& board : boards) {
        SCOPED_TRACE(board.name);
        Files::remove(Settings::PrintBoard);
        PrintBoardFile::resetForNewRun();
        board.write();
        const QByteArray before = boardBytes();
        ASSERT_FALSE(before.isEmpty());
        QByteArray after[2];
        for (const bool splices : {false, true}) {
            writeBytes(before);
            PrintBoardFile::resetForNewRun();
            PrintBoardFile::setSplices(splices);
            saveEntry();
            after[splices] = boardBytes();
        }
        PrintBoardFile::setSplices(true);
        if (board.lastBlock) {
            const qsizetype last = before.lastIndexOf(board.lastBlock);
            ASSERT_GT(last, 0);
            QByteArray kept = before.left(last);
            while (kept.endsWith('\n') || kept.endsWith(' '))
                kept.chop(1);
            EXPECT_TRUE(after[1].startsWith(kept)) << after[1].left(kept.size() + 80).toStdString();
        }
        EXPECT_EQ(documentOf(after[1], board.styles), documentOf(after[0], board.styles));
    }
    EXPECT_TRUE(sim().messages().isEmpty())
        << sim().messages().join(QLatin1Char('|')).toStdString();
}

// The job works on the context it is given, not on the main window's.
TEST_F(SaveToPrintBoardTest, WorksOnTheContextItIsGiven) {
    Session own;
    JobContext context(own);
    Clipboard::setText(QStringLiteral("piece"));
    SaveToPrintBoard::run(context);
    EXPECT_EQ(boardText(), QStringLiteral("piece \r\r"));
    EXPECT_EQ(own.userWindow.window().creator(), QStringLiteral("mousepad"));
    EXPECT_TRUE(session().userWindow.window().isNone());
    EXPECT_TRUE(sim().messages().isEmpty());
}

} // namespace

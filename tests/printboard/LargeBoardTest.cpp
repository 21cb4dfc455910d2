#include "PrintBoardSupport.h"

#include "menus/MenuCommands.h"
#include "platform/StyledHtml.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardPrinting.h"

#include <QMimeData>
#include <memory>

namespace {

// A large board opens with its start and takes the rest a slice at a time; these boards are cut
// into slices of a few paragraphs.
class LargeBoardTest : public PrintBoardTest {
protected:
    void TearDown() override {
        PrintBoardFile::setBounds({});
        PrintBoardTest::TearDown();
    }

    // Writes a board of styled paragraphs, empty ones, lists, tables and pictures, in the shape
    // the board's fields save.
    void writeBoard(int rounds) {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
        for (int i = 0; i < rounds; ++i) {
            scratch.SetSelection(scratch.GetTextLength(), scratch.GetTextLength());
            auto styled = std::make_unique<QMimeData>();
            styled->setHtml(
                QStringLiteral(
                    "<p style=\"margin-left:20px\"><b>Entry %1</b> <span style=\"color:#c00000;"
                    "font-size:18pt\">red</span> &amp; plain</p><p></p><p align=\"center\">"
                    "centred</p><ul><li>item</li><li><i>last</i></li></ul><p>after the list</p>"
                    "<table border=1><tr><td>cell</td><td><p>two</p><p>lines</p></td></tr>"
                    "</table><p style=\"margin-top:12px\">after the table</p><p></p>")
                    .arg(i));
            scratch.PasteFrom(*styled);
            if (i % 3 == 1) {
                auto withPicture = std::make_unique<QMimeData>();
                withPicture->setImageData(
                    picture(12 + i, 9, QColor::fromHsv(i * 40 % 360, 200, 200)));
                scratch.PasteFrom(*withPicture);
            }
        }
        ASSERT_TRUE(scratch.SaveFile(Settings::PrintBoard));
    }

    // Opens the board whole (one slice larger than the file) or in slices of sliceBytes, and lets
    // it finish loading.
    QString openedAs(qsizetype sliceBytes, bool* wasLoading = nullptr) {
        setSliceBytes(sliceBytes);
        PrintBoardWindow& w = open();
        if (wasLoading)
            *wasLoading = w.loading();
        settle();
        EXPECT_FALSE(w.loading());
        EXPECT_FALSE(w.hasUnsavedChanges());
        const QString html = StyledHtml::fromDocument(*field().document());
        selStart = field().SelStart();
        w.close();
        EXPECT_EQ(PrintBoardWindow::existing(), nullptr);
        return html;
    }

    static void setSliceBytes(qsizetype bytes) {
        PrintBoardFile::Bounds bounds;
        bounds.slice.bytes = bytes;
        PrintBoardFile::setBounds(bounds);
    }

    int selStart = -1;
};

// Whatever the cut, the board loads to the document a whole load gives, from a file the window's
// own field wrote as well as one the hidden fields wrote; the insertion point ends where a whole
// load leaves it.
TEST_F(LargeBoardTest, LoadedInSlicesTheBoardIsTheDocumentAWholeLoadGives) {
    writeBoard(6);
    for (const bool savedByTheWindow : {false, true}) {
        SCOPED_TRACE(savedByTheWindow ? "saved by the window" : "saved by a hidden field");
        if (savedByTheWindow) {
            PrintBoardFile::setBounds({});
            PrintBoardWindow& w = open();
            typeInBoard(QStringLiteral("!"));
            w.SavePushButton->click();
            w.close();
            settle();
        }
        const QString whole = openedAs(PrintBoardFile::Bounds{}.slice.bytes);
        const int wholeSelStart = selStart;
        for (const qsizetype sliceBytes : {1, 700, 4000}) {
            SCOPED_TRACE(sliceBytes);
            bool wasLoading = false;
            EXPECT_EQ(openedAs(sliceBytes, &wasLoading), whole);
            EXPECT_TRUE(wasLoading);
            EXPECT_EQ(selStart, wholeSelStart);
        }
    }
}

// The window takes typing at once; what is typed stays where it was typed, at the start or at
// the end of what has come in so far, and a save while the rest is coming in writes the whole
// board with it.
TEST_F(LargeBoardTest, TypingWhileTheBoardLoadsKeepsItAndSavingWritesTheWholeBoard) {
    writeBoard(5);
    const QString original = boardText();
    struct Case {
        const char* name;
        const char* ending; // "Save button", "close, Save", "close, Don't Save"
    } cases[] = {{"saved with the button", "Save button"},
                 {"closed and saved", "close, Save"},
                 {"closed without saving", "close, Don't Save"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBoard(5);
        setSliceBytes(1500);
        PrintBoardWindow& w = open();
        ASSERT_TRUE(w.loading());
        typeInBoard(QStringLiteral("Top "));
        const int loadedSoFar = field().GetTextLength();
        field().SetSelection(loadedSoFar, loadedSoFar);
        typeInBoard(QStringLiteral("+"));
        ASSERT_TRUE(w.loading()) << "a few steps, not the whole board, went in meanwhile";
        EXPECT_TRUE(w.hasUnsavedChanges());
        QString expected = QStringLiteral("Top ") + original;
        expected.insert(loadedSoFar, QLatin1Char('+'));

        const std::string ending = c.ending;
        if (ending == "Save button") {
            w.SavePushButton->click();
            EXPECT_FALSE(w.loading());
            EXPECT_EQ(boardText(), expected);
            EXPECT_FALSE(w.hasUnsavedChanges());
            w.close();
        } else {
            answer(ending == "close, Save" ? QStringLiteral("Save") : QStringLiteral("Don't Save"));
            w.close();
            EXPECT_EQ(boardText(), ending == "close, Save" ? expected : original);
        }
        settle();
        EXPECT_EQ(PrintBoardWindow::existing(), nullptr);
    }
}

// Closed unchanged while the rest is still coming in: nothing is asked or written, and nothing
// runs for the window once it is gone. Printing, finding and selecting all take the whole board.
TEST_F(LargeBoardTest, WhatNeedsTheWholeBoardWaitsForItAndAnUnchangedCloseWritesNothing) {
    writeBoard(5);
    const QByteArray before = boardBytes();
    setSliceBytes(1500);
    PrintBoardWindow& w = open();
    ASSERT_TRUE(w.loading());
    EXPECT_FALSE(w.hasUnsavedChanges());
    w.close();
    settle();
    EXPECT_EQ(PrintBoardWindow::existing(), nullptr);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(boardBytes(), before);

    const QString whole = boardText();
    struct Need {
        const char* name;
        std::function<void(PrintBoardWindow&)> run;
    } needs[] = {
        {"find the last entry",
         [](PrintBoardWindow& board) { board.Find(QStringLiteral("Entry 4"), 0); }},
        {"select all", [](PrintBoardWindow&) { MenuCommands::EditSelectAll(); }},
        {"select all with the keyboard",
         [](PrintBoardWindow& board) {
             QTest::keyClick(board.BoardEditorField, Qt::Key_A, Qt::ControlModifier);
         }},
        {"print", [](PrintBoardWindow& board) { PrintBoardPrinting::printBoard(board); }},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.name);
        PrintBoardWindow& board = open();
        ASSERT_TRUE(board.loading());
        need.run(board);
        EXPECT_FALSE(board.loading());
        EXPECT_EQ(field().Text(), whole);
        board.close();
        settle();
    }
    EXPECT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints().front().text.contains(QStringLiteral("Entry 4")));
}

} // namespace

#include "PrintBoardSupport.h"

#include "core/Controls.h"
#include "core/JobFields.h"
#include "core/Module1.h"
#include "platform/Clipboard.h"
#include "platform/Wording.h"
#include "printboard/SaveToPrintBoard.h"

#include <QMimeData>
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
    Module1::FrontMostApp = QStringLiteral("mousepad");
    sim().BringProcessFront();
    Clipboard::setText(QStringLiteral("first piece"));
    save();
    EXPECT_EQ(boardText(), QStringLiteral("first piece \r\r")) << "no file creates one";
    Clipboard::setText(QStringLiteral("second\npiece"));
    save();
    EXPECT_EQ(boardText(), QStringLiteral("first piece \r\rsecond\rpiece \r\r"));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("second\rpiece"))
        << "the separator goes into the board, not onto the Clipboard";
    EXPECT_EQ(sim().GetFrontProcessCreator(), QStringLiteral("mousepad"));
    EXPECT_TRUE(sim().messages().isEmpty());
}

TEST_F(SaveToPrintBoardTest, ReturnsTheApplicationInFrontAtThePressNotThatOfTheLastPrint) {
    sim().addApp(QStringLiteral("featherpad"));
    for (const char* lastPrint : {"", "mousepad"}) {
        SCOPED_TRACE(lastPrint);
        Module1::FrontMostApp = QString::fromLatin1(lastPrint);
        sim().setFront(QStringLiteral("featherpad"));
        Clipboard::setText(QStringLiteral("piece"));
        save();
        EXPECT_EQ(sim().GetFrontProcessCreator(), QStringLiteral("featherpad"));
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
    WASTEfield loaded(QStringLiteral("loaded"), QStringLiteral("Geneva"), 12);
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

TEST_F(SaveToPrintBoardTest, AFailingWriteKeepsTheOldFileAndTellsTheUser) {
    saveBoard(QStringLiteral("old board"));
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

// The job works on the fields it is given, not on the main window's.
TEST_F(SaveToPrintBoardTest, WorksOnTheFieldsItIsGiven) {
    auto field = [](const char* name) {
        return std::make_unique<WASTEfield>(QString::fromLatin1(name), QStringLiteral("Geneva"),
                                            12);
    };
    const auto saved = field("saved"), last = field("last"), print = field("print"),
               stamp = field("stamp"), buffer = field("buffer"), board = field("board");
    Canvas holder(nullptr);
    const JobFields own{*saved, *last, *print, *stamp, *buffer, *board, holder};
    main().EditField2->SetText(QStringLiteral("window print"));
    main().NewEditfield3->SetText(QStringLiteral("window stamp"));
    Clipboard::setText(QStringLiteral("piece"));
    SaveToPrintBoard::run(own);
    EXPECT_EQ(boardText(), QStringLiteral("piece \r\r"));
    EXPECT_EQ(main().EditField2->Text(), QStringLiteral("window print"));
    EXPECT_EQ(main().NewEditfield3->Text(), QStringLiteral("window stamp"));
    EXPECT_EQ(print->GetTextLength(), 0);
    EXPECT_EQ(stamp->GetTextLength(), 0) << "the whole board does not stay in memory";
    EXPECT_TRUE(sim().messages().isEmpty());
}

} // namespace

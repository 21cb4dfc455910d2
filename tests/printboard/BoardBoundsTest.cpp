#include "PrintBoardSupport.h"

#include "platform/Clipboard.h"
#include "printboard/PrintBoardFile.h"

#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <memory>

namespace {

// The window lays a paragraph out whole at every change to it, and the whole board as it comes:
// what it is given is bounded by characters, here small ones.
class BoardBoundsTest : public PrintBoardTest {
protected:
    static constexpr qsizetype kParagraph = 300;

    void SetUp() override {
        PrintBoardTest::SetUp();
        PrintBoardFile::Bounds bounds;
        bounds.slice = {1024 * 1024, 400, kParagraph};
        PrintBoardFile::setBounds(bounds);
    }
    static void setBoardBound(qsizetype characters) {
        PrintBoardFile::Bounds bounds = PrintBoardFile::bounds();
        bounds.board = characters;
        PrintBoardFile::setBounds(bounds);
    }
    void TearDown() override {
        PrintBoardFile::setBounds({});
        PrintBoardTest::TearDown();
    }

    // A line of words of every length up to nine letters, as a one-line clipping is.
    static QString words(int characters, int seed) {
        QString text;
        for (int i = 0; text.size() < characters; ++i) {
            text += QString(1 + (i * 7 + seed) % 9, QChar(u'a' + (i + seed) % 26));
            text += QLatin1Char(' ');
        }
        text.truncate(characters);
        return text;
    }

    // Every paragraph of a document; the document's text is the paragraphs joined by breaks.
    static QStringList paragraphsOf(const QTextDocument& document) {
        QStringList paragraphs;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            paragraphs << b.text();
        return paragraphs;
    }

    // Checks that parts are text broken into paragraphs of at most kParagraph characters, each
    // after a blank, every character kept in its order.
    static void expectBrokenAfterBlanks(const QStringList& parts, const QString& text) {
        EXPECT_EQ(parts.join(QString()), text);
        EXPECT_GT(parts.size(), text.size() / kParagraph);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].size(), kParagraph) << "paragraph " << i;
            if (i + 1 < parts.size()) {
                EXPECT_TRUE(parts[i].endsWith(QLatin1Char(' '))) << "paragraph " << i;
            }
        }
    }

    QStringList setAside(const QString& why) const {
        return QDir(resources()).entryList({QStringLiteral("PrintBoard (%1 *").arg(why)});
    }
};

// A one-line clipping of many characters, with styled runs and a link in it, opens a bounded
// slice at a time: its parts come in as paragraphs of their own, in order, in their styles.
TEST_F(BoardBoundsTest, ALongParagraphOpensInBoundedSlicesWholeAndInItsStyles) {
    const QString start = words(1200, 1);
    const QString bold = words(500, 2);
    const QString link = words(400, 3);
    const QString rest = words(1400, 4);
    auto styled = std::make_unique<QMimeData>();
    styled->setHtml(QStringLiteral("<p>Before</p><p>%1<b>%2</b><a href=\"https://example.org/\">%3"
                                   "</a>%4</p><p>After</p>")
                        .arg(start, bold, link, rest));
    StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
    scratch.PasteFrom(*styled);
    ASSERT_TRUE(scratch.SaveFile(Settings::PrintBoard));
    const QString line = start + bold + link + rest;

    PrintBoardWindow& w = open();
    EXPECT_TRUE(w.loading());
    EXPECT_LE(field().GetTextLength(), 400 + kParagraph) << "the first slice is bounded";
    settle();
    ASSERT_FALSE(w.loading());
    QStringList parts = paragraphsOf(*field().document());
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(parts.takeFirst(), QStringLiteral("Before"));
    EXPECT_EQ(parts.takeLast(), QStringLiteral("After"));
    expectBrokenAfterBlanks(parts, line);
    for (const auto& [text, at] :
         {std::pair{bold, start.size()}, std::pair{link, start.size() + bold.size()}}) {
        // "Before", its break, and one break for every part before the character.
        const int offset = 7 + int(at);
        for (const int inside : {0, int(text.size()) - 1}) {
            const int position = offset + inside;
            const int breaks = field().document()->findBlock(position).blockNumber() - 1;
            QTextCursor c(field().document());
            c.setPosition(position + breaks + 1);
            if (text == bold)
                EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold) << position;
            else
                EXPECT_EQ(c.charFormat().anchorHref(), QStringLiteral("https://example.org/"))
                    << position;
        }
    }
    EXPECT_FALSE(w.hasUnsavedChanges()) << "the breaks are no change of the user's";
    w.close();
    EXPECT_TRUE(asked.empty());
}

// Save to PrintBoard breaks a one-line clipping as the window would, so the file is what opens.
TEST_F(BoardBoundsTest, SaveToPrintBoardBreaksALongLineAsTheWindowWould) {
    const QString line = words(900, 5);
    Clipboard::setText(line);
    main().ClipboardToPrintBoardPushButton->click();
    EXPECT_TRUE(sim().messages().isEmpty());
    StyledTextField saved(QStringLiteral("saved"), QStringLiteral("Geneva"), 12);
    ASSERT_TRUE(saved.LoadFile(Settings::PrintBoard, 0, 0));
    QStringList parts = paragraphsOf(*saved.document());
    // The separator's two breaks end it.
    ASSERT_EQ(parts.takeLast(), QString());
    ASSERT_EQ(parts.takeLast(), QString());
    expectBrokenAfterBlanks(parts, line + QLatin1Char(' '));
    EXPECT_EQ(Clipboard::text(), line);
}

// A long line pasted or dropped into the open board is broken the same way before the window
// lays it out, and one undo takes the whole paste back.
TEST_F(BoardBoundsTest, ALongLinePastedIntoTheOpenBoardIsBrokenAndUndoneAsOne) {
    saveBoard(QStringLiteral("Before"));
    open();
    field().moveCursor(QTextCursor::End);
    const QString line = words(1000, 11);
    Clipboard::setText(line);
    field().EditPaste();
    QStringList parts = paragraphsOf(*field().document());
    ASSERT_GE(parts.size(), 2);
    EXPECT_TRUE(parts.first().startsWith(QStringLiteral("Before")));
    parts.first().remove(0, 6);
    expectBrokenAfterBlanks(parts, line);
    field().Undo();
    EXPECT_EQ(field().Text(), QStringLiteral("Before"));
    answer(QStringLiteral("Don't Save"));
    PrintBoardWindow::instance().close();
}

// A board with more text than the window can take is neither opened nor written: an old one is
// set aside and told, Save to PrintBoard and the Save button refuse to make one.
TEST_F(BoardBoundsTest, MoreTextThanTheWindowCanTakeIsNeitherOpenedNorWritten) {
    setBoardBound(1000);
    const QRegularExpression tooMuch(
        QStringLiteral("[0-9,]+ characters of text, more than the 1,000 the PrintBoard can show"));

    saveBoard(words(1500, 6));
    const QByteArray large = boardBytes();
    PrintBoardWindow& w = open();
    ASSERT_EQ(sim().messages().size(), 1);
    const QString told = sim().messages().first();
    sim().clearRecord();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The PrintBoard file holds 1,500 characters of "
                                               "text, more than the 1,000 the PrintBoard can "
                                               "show, so Vellora has kept it as \"PrintBoard (too "
                                               "large ")))
        << told.toStdString();
    EXPECT_TRUE(field().Text().isEmpty());
    ASSERT_EQ(setAside(QStringLiteral("too large")).size(), 1);
    QFile kept(resources() + QLatin1Char('/') + setAside(QStringLiteral("too large"))[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), large);
    EXPECT_EQ(boardText(), QStringLiteral("<missing>"));
    w.close();

    struct Case {
        const char* name;
        int onTheBoard;
        int added;
        const char* toldStart;
    } cases[] = {
        {"an entry too large for the board it joins", 900, 200,
         "The PrintBoard could not be saved because it would then hold "},
        {"an entry too large for any board", 0, 1200,
         "What is on the Clipboard holds 1,200 characters of text, more than the 1,000 the "
         "PrintBoard can show, so nothing was saved to the PrintBoard."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveBoard(words(c.onTheBoard, 7));
        const QByteArray before = boardBytes();
        Clipboard::setText(words(c.added, 8));
        main().ClipboardToPrintBoardPushButton->click();
        ASSERT_EQ(sim().messages().size(), 1) << sim().messages().join('|').toStdString();
        const QString refused = sim().messages().first();
        sim().clearRecord();
        EXPECT_TRUE(refused.startsWith(QString::fromLatin1(c.toldStart))) << refused.toStdString();
        EXPECT_TRUE(refused.contains(tooMuch)) << refused.toStdString();
        EXPECT_TRUE(refused.contains(QStringLiteral("still on the Clipboard")))
            << refused.toStdString();
        EXPECT_EQ(boardBytes(), before);
        EXPECT_EQ(Clipboard::text(), words(c.added, 8));
    }

    saveBoard(words(900, 9));
    const QByteArray before = boardBytes();
    PrintBoardWindow& board = open();
    field().moveCursor(QTextCursor::End);
    typeInBoard(words(200, 10));
    board.SavePushButton->click();
    ASSERT_EQ(sim().messages().size(), 1);
    const QString refused = sim().messages().first();
    sim().clearRecord();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("The PrintBoard could not be saved because it "
                                                  "would then hold ")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(tooMuch)) << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(QStringLiteral(
        "so your changes are still only in the PrintBoard window.\r\rPlease remove from the "
        "PrintBoard what you no longer need, then try again.")))
        << refused.toStdString();
    EXPECT_TRUE(board.hasUnsavedChanges());
    EXPECT_EQ(boardBytes(), before);
    answer(QStringLiteral("Don't Save"));
    board.close();
}

} // namespace

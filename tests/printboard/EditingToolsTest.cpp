/*
 * Tests the PrintBoard's editing tools. These are the Undo and Redo texts made from undo codes,
 * the undo history of each kind of edit, the size and font pop-ups that follow the selection, the
 * plain black style of typed characters, the Find window's options and placement, and the picture
 * well that takes dropped images. The fixtures build on PrintBoardTest, which saves a board file,
 * opens the window and types into its field. Each table-driven test reopens the board for every
 * row and closes it with "Don't Save", so rows share no unsaved state.
 */
#include "PrintBoardSupport.h"

#include "platform/Clipboard.h"
#include "printboard/FindWindow.h"
#include "printboard/PictureWell.h"
#include "printboard/UndoInfo.h"
#include "printjob/ClipboardLoan.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Code 0 means no step and code 1 an unnamed one. Codes past the table (13) and negative codes
// (-5) both fall back to the bare prefix with its trailing space. Code 6 gives a bare "Undo" whose
// redo reads "Redo Undo".
TEST(UndoTexts, FollowTheCodesOfTheTable) {
    struct Case {
        int code;
        const char* undo;
        const char* redo;
    } cases[] = {
        {0, "Can't Undo", "Can't Redo"},
        {1, "Undo ???", "Redo ???"},
        {2, "Undo Typing", "Redo Typing"},
        {6, "Undo", "Redo Undo"},
        {7, "Undo Style Change", "Redo Style Change"},
        {12, "Undo Object Resize", "Redo Object Resize"},
        {13, "Undo ", "Redo "},
        {-5, "Undo ", "Redo "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BoardEditor::undoText(c.code), QString::fromLatin1(c.undo));
        EXPECT_EQ(BoardEditor::redoText(c.code), QString::fromLatin1(c.redo));
    }
}

// Characters 0-3 plain, 4-7 in 13 points, 8-11 in 72 points, 12-15 in a listed font, 16-19
// in a font that is not installed.
class EditingTest : public PrintBoardTest {
protected:
    // Writes a board whose five runs (see the class comment) each exercise one pop-up rule; saving
    // through a scratch field's SaveFile puts the runs' styles into the board file.
    void saveStyledBoard(const QString& listedFont) {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Geneva"), 12);
        scratch.SetText(QStringLiteral("aaa bbb ccc ddd eee end"));
        scratch.SetSelection(4, 7);
        scratch.SetSelTextSize(13);
        scratch.SetSelection(8, 11);
        scratch.SetSelTextSize(72);
        scratch.SetSelection(12, 15);
        scratch.SetSelTextFont(listedFont);
        scratch.SetSelection(16, 19);
        scratch.SetSelTextFont(QStringLiteral("No Such Font"));
        ASSERT_TRUE(scratch.SaveFile(Settings::PrintBoard));
    }
    // A cursor's charFormat describes the character before its position, so the position is offset
    // + 1 to read the character at offset.
    QTextCharFormat formatAt(int offset) {
        QTextCursor c(field().document());
        c.setPosition(offset + 1);
        return c.charFormat();
    }
};

TEST_F(EditingTest, EveryEditNamesItsUndoAndItsRedo) {
    struct Case {
        const char* name;
        std::function<void(PrintBoardWindow&)> edit;
        const char* undo;
        const char* redo;
    } cases[] = {
        {"typing", [&](auto&) { typeInBoard(QStringLiteral("new")); }, "Undo Typing",
         "Redo Typing"},
        {"Return", [&](auto&) { QTest::keyClick(&field(), Qt::Key_Return); }, "Undo Typing",
         "Redo Typing"},
        {"Edit > Cut",
         [&](auto&) {
             field().SetSelection(0, 3);
             field().EditCut();
         },
         "Undo Cut", "Redo Cut"},
        {"Ctrl+X",
         [&](auto&) {
             field().SetSelection(0, 3);
             QTest::keyClick(&field(), Qt::Key_X, Qt::ControlModifier);
         },
         "Undo Cut", "Redo Cut"},
        {"Edit > Paste",
         [&](auto&) {
             Clipboard::setText(QStringLiteral("pasted"));
             field().EditPaste();
         },
         "Undo Paste", "Redo Paste"},
        {"Ctrl+V",
         [&](auto&) {
             Clipboard::setText(QStringLiteral("pasted"));
             QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
         },
         "Undo Paste", "Redo Paste"},
        {"Edit > Clear",
         [&](auto&) {
             field().SetSelection(0, 3);
             field().EditClear();
         },
         "Undo Delete", "Redo Delete"},
        {"the Clear button", [&](PrintBoardWindow& w) { w.ClearPushButton->click(); },
         "Undo Delete", "Redo Delete"},
        {"Backspace", [&](auto&) { QTest::keyClick(&field(), Qt::Key_Backspace); },
         "Undo Backspace", "Redo Backspace"},
        {"Delete",
         [&](auto&) {
             field().SetSelStart(0);
             QTest::keyClick(&field(), Qt::Key_Delete);
         },
         "Undo Forward Delete", "Redo Forward Delete"},
        {"a size from the pop-up",
         [&](PrintBoardWindow& w) {
             field().SetSelection(0, 3);
             w.sizepopup->setCurrentIndex(w.sizepopup->findText(QStringLiteral("36")));
         },
         "Undo Style Change", "Redo Style Change"},
        {"a key on red text",
         [&](auto&) {
             field().SetSelection(0, 3);
             field().SetSelTextColor(Qt::red);
             // Clearing the stacks after the color change leaves only what the arrow key adds: the
             // restyling to plain black that TypedCharactersArePlainAndBlack checks.
             field().document()->clearUndoRedoStacks();
             QTest::keyClick(&field(), Qt::Key_Right);
         },
         "Undo Style Change", "Redo Style Change"},
        {"a key on plain text adds no step",
         [&](auto&) {
             field().SetSelection(0, 3);
             // On unstyled text the arrow changes nothing, so the undo text stays "Can't Undo" and
             // the undo/redo checks below are skipped for this row.
             QTest::keyClick(&field(), Qt::Key_Right);
         },
         "Can't Undo", "Can't Redo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveBoard(QStringLiteral("abc def"));
        PrintBoardWindow& w = open();
        // The cursor goes to the end of "abc def" (7 characters), so typing appends and Backspace
        // removes the "f".
        field().SetSelStart(7);
        EXPECT_EQ(field().getundostring(), QStringLiteral("Can't Undo"));
        c.edit(w);
        EXPECT_EQ(field().getundostring(), QString::fromLatin1(c.undo));
        EXPECT_EQ(field().getredostring(), QStringLiteral("Can't Redo"));
        // Only rows that recorded a step are undone and redone.
        if (field().UndoInfo() != UndoCode::None) {
            const QString edited = field().Text();
            field().EditUndo();
            // Undoing a style change leaves the text equal; every other edit changes the text, so
            // for them the comparison must be false.
            EXPECT_EQ(field().Text() == edited, c.undo == std::string("Undo Style Change"));
            EXPECT_EQ(field().getundostring(), QStringLiteral("Can't Undo"));
            EXPECT_EQ(field().getredostring(), QString::fromLatin1(c.redo));
            field().EditRedo();
            EXPECT_EQ(field().Text(), edited);
            EXPECT_EQ(field().getundostring(), QString::fromLatin1(c.undo));
        }
        answer(QStringLiteral("Don't Save"));
        w.close();
    }
}

TEST_F(EditingTest, UndoAndRedoWalkAMixedHistory) {
    saveBoard(QStringLiteral("start"));
    PrintBoardWindow& w = open();
    field().SetSelStart(5);
    typeInBoard(QStringLiteral(" more"));
    Clipboard::setText(QStringLiteral(" pasted"));
    field().EditPaste();
    field().SetSelection(0, 5);
    // Choosing the last font for the selected "start" adds a style step between the paste and the
    // Backspace.
    w.fontpopup->setCurrentIndex(w.fontpopup->count() - 1);
    field().SetSelStart(field().GetTextLength());
    QTest::keyClick(&field(), Qt::Key_Backspace);
    // Both lists read newest first. Each pass checks both texts and then undoes one step, so after
    // five passes all four edits are undone and the text is back to "start".
    const char* undos[] = {"Undo Backspace", "Undo Style Change", "Undo Paste", "Undo Typing",
                           "Can't Undo"};
    const char* redos[] = {"Can't Redo", "Redo Backspace", "Redo Style Change", "Redo Paste",
                           "Redo Typing"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(field().getundostring(), QString::fromLatin1(undos[i]));
        EXPECT_EQ(field().getredostring(), QString::fromLatin1(redos[i]));
        field().EditUndo();
    }
    EXPECT_EQ(field().Text(), QStringLiteral("start"));
    // Two redos replay the typing and the paste, so the newest undo step is the paste again.
    field().EditRedo();
    field().EditRedo();
    EXPECT_EQ(field().getundostring(), QStringLiteral("Undo Paste"));
    field().SetSelStart(0);
    // A new edit after undoing drops the two redo steps still waiting.
    typeInBoard(QStringLiteral("x"));
    EXPECT_EQ(field().getredostring(), QStringLiteral("Can't Redo")) << "a new edit ends redo";
    EXPECT_EQ(field().getundostring(), QStringLiteral("Undo Typing"));
}

TEST_F(EditingTest, ThePopupsFollowTheSelectionWithoutRestyling) {
    // The first open only reads the installed font list; the window is closed before the styled
    // board is written, then opened again.
    PrintBoardWindow* w = &open();
    ASSERT_GE(w->fontpopup->count(), 2) << "needs two installed fonts";
    const QString listed = w->fontpopup->itemText(w->fontpopup->count() - 1);
    w->close();
    saveStyledBoard(listed);
    w = &open();
    struct Case {
        const char* name;
        int start, end;
        const char* size; // the size row shown afterwards
        QString font;     // the font row shown afterwards
    } cases[] = {
        {"plain 12", 0, 3, "12", QString()},
        {"13 points show 14", 4, 7, "14", QString()},
        {"72 points keep the row", 8, 11, "14", QString()},
        {"a listed font", 12, 15, "12", listed},
        {"an unlisted font keeps the row", 16, 19, "12", listed},
    };
    const QString fontBefore = w->fontpopup->currentText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field().SetSelection(c.start, c.end);
        EXPECT_EQ(w->sizepopup->currentText(), QString::fromLatin1(c.size));
        EXPECT_EQ(w->fontpopup->currentText(), c.font.isEmpty() ? fontBefore : c.font);
        // Moving a pop-up to match the selection must not restyle the text, so the board stays
        // unchanged and Save stays off.
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_FALSE(w->SavePushButton->isEnabled()) << "recomputed after the pop-up's change";
    }
    // The 72-point run and the plain run keep their styles, so the pop-ups' moves were not applied
    // to the text.
    EXPECT_EQ(formatAt(8).fontPointSize(), 72);
    EXPECT_NE(formatAt(0).fontFamilies().toStringList().value(0), listed);
}

TEST_F(EditingTest, AStyleChangeEnablesSaveUntilItIsUndone) {
    saveBoard(QStringLiteral("one two three"));
    PrintBoardWindow& w = open();
    const QString font = w.fontpopup->itemText(w.fontpopup->count() - 1);
    field().SetSelection(4, 7);
    w.fontpopup->setCurrentIndex(w.fontpopup->count() - 1);
    EXPECT_TRUE(w.SavePushButton->isEnabled());
    EXPECT_EQ(formatAt(4).fontFamilies().toStringList().value(0), font);
    EXPECT_NE(formatAt(0).fontFamilies().toStringList().value(0), font) << "only the selection";
    // The next selection change recomputes Save from the content, which still differs.
    field().SetSelStart(0);
    EXPECT_TRUE(w.SavePushButton->isEnabled());
    // After the undo the content matches the file again, but Save turns off only once a selection
    // change recomputes it.
    field().EditUndo();
    field().SetSelStart(1);
    EXPECT_FALSE(w.SavePushButton->isEnabled());
}

TEST_F(EditingTest, TypedCharactersArePlainAndBlack) {
    saveBoard(QStringLiteral("one two"));
    open();
    field().SetSelection(4, 7);
    field().SetSelBold(true);
    field().SetSelTextColor(Qt::red);
    // The cursor sits right after the bold red word, whose style new characters would otherwise
    // inherit; they must come out plain and black.
    field().SetSelStart(7);
    typeInBoard(QStringLiteral("xy"));
    EXPECT_EQ(field().Text(), QStringLiteral("one twoxy"));
    for (int at : {7, 8}) {
        SCOPED_TRACE(at);
        EXPECT_FALSE(formatAt(at).font().bold());
        EXPECT_EQ(formatAt(at).foreground().color(), QColor(Qt::black));
    }
    EXPECT_TRUE(formatAt(4).font().bold()) << "the bold word itself was not selected";
    // A shortcut is a command, not a key typed into the board: copying leaves the word as it is.
    field().SetSelection(4, 7);
    // A lone Control press and then Ctrl+C are both shortcuts and must leave the selected word's
    // style alone, unlike the arrow key below.
    QTest::keyClick(&field(), Qt::Key_Control);
    QTest::keyClick(&field(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(formatAt(5).font().bold());
    EXPECT_EQ(formatAt(5).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("two"));
    // A key on a selected red word, an arrow too, turns it plain and black first.
    QTest::keyClick(&field(), Qt::Key_Right);
    EXPECT_FALSE(formatAt(5).font().bold());
    EXPECT_EQ(formatAt(5).foreground().color(), QColor(Qt::black));
}

class FindTest : public PrintBoardTest {
protected:
    // Shows the Find window for the board, sets the term and the three boxes (CheckBox3 for whole
    // words, CheckBox1 for case, CheckBox2 for diacriticals), then clicks Find.
    FindWindow& find(const QString& term, bool whole, bool caseSensitive, bool diacriticals) {
        FindWindow& f = FindWindow::showFor(PrintBoardWindow::instance());
        f.SearchField->setText(term);
        f.CheckBox3->setChecked(whole);
        f.CheckBox1->setChecked(caseSensitive);
        f.CheckBox2->setChecked(diacriticals);
        f.FindButton->click();
        return f;
    }
};

TEST_F(FindTest, EveryOptionCombinationFindsItsHitsToTheEnd) {
    // 0-4 "Cafe", 5-9 "café", 10-14 "CAFE", 15-24 "cafeteria"
    const QString text = QStringLiteral("Cafe caf\u00e9 CAFE cafeteria");
    // Read across the rows, options is 1 for whole words, plus 2 when case is ignored, plus 4 with
    // diacriticals checked; whole words while ignoring case gives 1 + 2 = 3. With diacriticals
    // checked, "cafe" also matches "café" at 5. Whole words exclude "cafeteria" at 15. So whole
    // words, case-sensitive, without diacriticals finds nothing and reports it.
    struct Case {
        bool whole, caseSensitive, diacriticals;
        int options;
        std::vector<int> starts; // each hit is four characters long
    } cases[] = {
        {false, false, false, 2, {0, 10, 15}},   {true, true, true, 5, {5}},
        {false, true, false, 0, {15}},           {true, false, false, 3, {0, 10}},
        {false, false, true, 6, {0, 5, 10, 15}}, {false, true, true, 4, {5, 15}},
        {true, false, true, 7, {0, 5, 10}},      {true, true, false, 1, {}},
    };
    saveBoard(text);
    PrintBoardWindow& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Clears messages and beeps, so the single expected beep belongs to this combination
        // alone.
        sim().clearRecord();
        find(QStringLiteral("cafe"), c.whole, c.caseSensitive, c.diacriticals);
        EXPECT_EQ(w.options, c.options);
        EXPECT_FALSE(FindWindow::existing()) << "closed after each search";
        if (c.starts.empty()) {
            EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("\"cafe\" was not found.")});
            EXPECT_EQ(w.lastfound, -1);
            continue;
        }
        // The first hit comes from Find itself, and each later one from FindNext.
        for (size_t i = 0; i < c.starts.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0)
                w.FindNext();
            EXPECT_EQ(field().SelStart(), c.starts[i]);
            EXPECT_EQ(field().SelEnd(), c.starts[i] + 4);
            EXPECT_TRUE(w.FindNextEnabled());
        }
        EXPECT_TRUE(sim().messages().isEmpty());
        // One more FindNext past the last hit reports the end, beeps once, and disables Find Next
        // until a new search.
        w.FindNext();
        EXPECT_EQ(sim().messages(),
                  QStringList{QStringLiteral("No more occurrences of \"cafe\" found.")});
        EXPECT_EQ(sim().beeps(), 1);
        EXPECT_FALSE(w.FindNextEnabled());
    }
}

TEST_F(FindTest, AnEmptyTermOnlyBeepsAndFindNextNeedsASearch) {
    saveBoard(QStringLiteral("words"));
    PrintBoardWindow& w = open();
    // A newly opened board has Find Next enabled; with no term it only beeps and then disables
    // itself.
    EXPECT_TRUE(w.FindNextEnabled()) << "a new board starts at 0";
    w.FindNext();
    EXPECT_EQ(sim().beeps(), 1);
    EXPECT_TRUE(sim().messages().isEmpty());
    EXPECT_FALSE(w.FindNextEnabled());
    // An empty term beeps and leaves the window open so a term can be entered.
    find(QString(), true, true, true);
    EXPECT_EQ(sim().beeps(), 2);
    ASSERT_TRUE(FindWindow::existing()) << "stays open for a term";
    FindWindow::existing()->close();
    FindWindow& fresh = FindWindow::showFor(w);
    EXPECT_FALSE(fresh.CheckBox1->isChecked() || fresh.CheckBox2->isChecked() ||
                 fresh.CheckBox3->isChecked())
        << "a new window starts unchecked";
    typeInBoard(QStringLiteral("!"));
    EXPECT_FALSE(FindWindow::existing()) << "a key in the board closes it";
}

TEST_F(FindTest, TheWindowIsPlacedBelowAboveOrBesideTheBoard) {
    sim().setScreenSize(QSize(1280, 800));
    PrintBoardWindow& w = open();
    struct Case {
        QPoint board;
        bool beside;
        QPoint find;
    } cases[] = {
        {{100, 100}, false, {100, 100 + 330 + 26}}, {{100, 400}, false, {100, 400 - 144}},
        {{1100, 400}, false, {1280 - 318, 256}},    {{100, 400}, true, {560, 400}},
        {{900, 400}, true, {1280 - 318, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find.x());
        // Only the board's position changes; its size stays as it is.
        w.setGeometry(c.board.x(), c.board.y(), w.width(), w.height());
        FindWindow& f = c.beside ? FindWindow::showBeside(w) : FindWindow::showFor(w);
        EXPECT_EQ(f.geometry().topLeft(), c.find);
        f.close();
    }
}

class WellTest : public PrintBoardTest {
protected:
    // Sends a drag-enter to the picture well, then either a drop or a drag-leave, the events a
    // real drag over the well produces.
    void drag(const QMimeData& mime, bool drop) {
        QWidget* well = PrintBoardWindow::instance().ImageWell1;
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(well, &enter);
        if (drop) {
            QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(well, &e);
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(well, &leave);
        }
    }
};

TEST_F(WellTest, APictureIsAddedAndTheClipboardComesBack) {
    struct Case {
        const char* name;
        std::function<QMimeData*()> dropped;
        bool drop;
        const char* board; // U+FFFC marks the picture
        const char* message;
    } cases[] = {
        {"a picture",
         [] {
             auto* m = new QMimeData;
             m->setImageData(picture(8, 6, Qt::blue));
             return m;
         },
         true, "ab\xef\xbf\xbc  \r\r", nullptr},
        {"text",
         [] {
             auto* m = new QMimeData;
             m->setText(QStringLiteral("words"));
             return m;
         },
         true, "ab", PictureWell::kDropTextOnBoard},
        {"a picture that cannot be read",
         [] {
             auto* m = new QMimeData;
             m->setData(QStringLiteral("image/png"), "not a picture");
             return m;
         },
         true, "ab", PictureWell::kNoPicture},
        {"passing over without a drop",
         [] {
             auto* m = new QMimeData;
             m->setImageData(picture(8, 6, Qt::blue));
             return m;
         },
         false, "ab", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveBoard(QStringLiteral("ab"));
        PrintBoardWindow& w = open();
        field().SetSelStart(2);
        sim().clearRecord();
        // Sets a rich user Clipboard first. The well must leave its formats exactly as they were
        // and return every Clipboard loan, whether the drop succeeds, is refused, or never
        // happens.
        Clipboard::setMimeData(richUserClipboard());
        const Formats before = clipboardFormats();
        const std::unique_ptr<QMimeData> mime(c.dropped());
        drag(*mime, c.drop);
        EXPECT_EQ(field().Text(), QString::fromUtf8(c.board));
        EXPECT_EQ(clipboardFormats(), before);
        EXPECT_FALSE(ClipboardLoan::anyOutstanding());
        EXPECT_EQ(sim().messages(),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        // The well's own label reads "D+D" again after every drag.
        EXPECT_EQ(w.ImageWell1->text(), QStringLiteral("D+D"));
        answer(QStringLiteral("Don't Save"));
        w.close();
    }
}

} // namespace

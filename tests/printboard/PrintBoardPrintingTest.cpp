/*
 * Checks the PrintBoard window's print buttons and its help window against a simulated desktop
 * that records each printed document, message and beep. Each test scripts the results the
 * simulation returns for Page Setup and Print, clicks a button, then compares the printed text,
 * styles, pictures and layout with the messages shown and the state left behind. The first two
 * tests clear the record before every case, so the counts they check belong to that one click. The
 * help tests write the help file through a scratch styled field before opening the help window.
 */
#include "PrintBoardSupport.h"

#include "platform/Clipboard.h"
#include "printboard/PrintBoardHelpWindow.h"
#include "printboard/PrintBoardPrinting.h"

#include <QMimeData>

namespace {

// With Ctrl held, Page Setup runs before printing. A cancelled Page Setup still prints, but a Page
// Setup error stops the print and shows a message. A cancelled Print shows nothing, while a print
// error is reported.
TEST_F(PrintBoardTest, ThePrintButtonPrintsTheWholeBoard) {
    struct Case {
        const char* name;
        bool ctrl;
        int pageSetup; // scripted Page Setup result
        int print;     // scripted Print result
        int prints;    // documents printed
        const char* message;
    } cases[] = {
        {"Print", false, 0, 0, 1, nullptr},
        {"cancelled Print", false, 0, -128, 1, nullptr},
        {"print error", false, 0, -108, 1, "Printing Error: -108"},
        {"Ctrl, page setup confirmed", true, 0, 0, 1, nullptr},
        {"Ctrl, page setup cancelled still prints", true, -128, 0, 1, nullptr},
        {"Ctrl, page setup error", true, -50, 0, 0, "Page Setup Error: -50"},
        {"Ctrl, print error", true, 0, -108, 1, "Printing Error: -108"},
    };
    saveBoard(QStringLiteral("the whole\rboard"));
    PrintBoardWindow& w = open();
    field().SetSelection(0, 3);
    // Typing "The" over the selected "the" changes only the window. The printed "The whole\rboard"
    // therefore shows that printing takes the field's current text, not the saved file.
    typeInBoard(QStringLiteral("The"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim().clearRecord();
        sim().setCommandKey(c.ctrl);
        if (c.ctrl)
            sim().scriptPageSetupResult(c.pageSetup);
        // A Print result is scripted only for cases that are expected to reach printing; the Page
        // Setup error case prints nothing.
        if (c.prints)
            sim().scriptPrintResult(c.print);
        w.PrintPrintBoardButton->click();
        // Ctrl is released straight after the click so that it does not carry into the next case.
        sim().setCommandKey(false);
        ASSERT_EQ(int(sim().prints().size()), c.prints);
        if (c.prints) {
            EXPECT_EQ(sim().prints()[0].text, QStringLiteral("The whole\rboard"));
        }
        EXPECT_EQ(sim().messages(),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(field().SelStart(), 3) << "the selection is left alone";
        EXPECT_TRUE(w.isVisible());
    }
}

// Comparing the Clipboard formats before and after each click shows that printing a selection
// leaves the user's Clipboard as it was, whatever it held. On "Now print only this", selecting 4
// to 9 prints "print" and 10 to 14 prints "only". Selecting 0 to 3 prints "Now", not the "1" that
// is on the Clipboard.
TEST_F(PrintBoardTest, PrintSelectionPrintsOnlyTheSelectionAndLeavesTheClipboard) {
    struct Case {
        const char* name;
        int start, end;
        std::function<QMimeData*()> clipboard;
        int print;
        const char* printed; // nullptr: nothing printed
        const char* message;
    } cases[] = {
        {"only an insertion point", 4, 4, [] { return richUserClipboard(); }, 0, nullptr,
         PrintBoardPrinting::kSelectFirst},
        {"a picture on the Clipboard", 4, 9,
         [] {
             auto* m = new QMimeData;
             m->setImageData(picture(5, 5, Qt::green));
             return m;
         },
         0, "print", nullptr},
        {"\"1\" on the Clipboard", 0, 3,
         [] {
             auto* m = new QMimeData;
             m->setText(QStringLiteral("1"));
             return m;
         },
         0, "Now", nullptr},
        {"a print error", 10, 14, [] { return richUserClipboard(); }, -108, "only",
         "Printing Error: -108"},
    };
    saveBoard(QStringLiteral("Now print only this"));
    PrintBoardWindow& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim().clearRecord();
        Clipboard::setMimeData(c.clipboard());
        const Formats before = clipboardFormats();
        field().SetSelection(c.start, c.end);
        if (c.printed)
            sim().scriptPrintResult(c.print);
        w.PrintSelectionPushButton->click();
        EXPECT_EQ(clipboardFormats(), before);
        EXPECT_EQ(sim().messages(),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(field().Text(), QStringLiteral("Now print only this"));
        // With only an insertion point, nothing is printed; the click beeps once and shows the
        // select-first message.
        if (!c.printed) {
            EXPECT_TRUE(sim().prints().empty());
            EXPECT_EQ(sim().beeps(), 1);
            sim().clearRecord();
            continue;
        }
        ASSERT_EQ(sim().prints().size(), 1u);
        EXPECT_EQ(sim().prints()[0].text, QString::fromLatin1(c.printed));
    }
}

TEST_F(PrintBoardTest, PrintSelectionKeepsStylesAndPictures) {
    saveBoard(QStringLiteral("ab"));
    PrintBoardWindow& w = open();
    field().SetSelection(0, 1);
    field().SetSelBold(true);
    field().SetSelStart(2);
    Clipboard::setPicture(picture(6, 4, Qt::red));
    field().EditPaste();
    Clipboard::setText(QStringLiteral("user's"));
    field().SetSelection(0, 3);
    w.PrintSelectionPushButton->click();
    ASSERT_EQ(sim().prints().size(), 1u);
    const SimDesktop::PrintedDocument& printed = sim().prints()[0];
    EXPECT_EQ(printed.text, QStringLiteral("ab\ufffc"));
    EXPECT_EQ(printed.pictures.size(), 1u);
    ASSERT_FALSE(printed.runs.empty());
    EXPECT_TRUE(printed.runs[0].bold);
    EXPECT_EQ(Clipboard::text(), QStringLiteral("user's"));
}

class HelpTest : public PrintBoardTest {
protected:
    // The bold first ten characters are exactly "Help title"; the paragraphs follow, each after a
    // \r.
    void writeHelp(int paragraphs) {
        StyledTextField scratch(QStringLiteral("scratch"), QStringLiteral("Helvetica"), 12);
        QString text = QStringLiteral("Help title");
        for (int i = 0; i < paragraphs; ++i)
            text += QStringLiteral("\rParagraph %1 of the help.").arg(i);
        scratch.SetText(text);
        scratch.SetSelection(0, 10);
        scratch.SetSelBold(true);
        ASSERT_TRUE(scratch.SaveFile(Settings::PrintBoardHelp));
    }
};

// Without a help file, the window still opens under its title, shows kNoHelpFile and beeps once.
// Once the file exists, a second click reuses the same window and fills it with the file's text,
// with no further message.
TEST_F(HelpTest, TheHelpButtonShowsTheHelpTextOrSaysItIsMissing) {
    PrintBoardWindow& w = open();
    w.HelpPrintBoardButton->click();
    ASSERT_TRUE(PrintBoardHelpWindow::existing());
    PrintBoardHelpWindow& help = *PrintBoardHelpWindow::existing();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Printboard Help"));
    EXPECT_EQ(sim().messages(), QStringList{PrintBoardHelpWindow::kNoHelpFile});
    EXPECT_EQ(sim().beeps(), 1);

    writeHelp(2);
    w.HelpPrintBoardButton->click();
    EXPECT_EQ(&help, PrintBoardHelpWindow::existing()) << "one help window";
    EXPECT_TRUE(help.PrintBoardHelpEditField->Text().startsWith(QStringLiteral("Help title\r")));
    EXPECT_EQ(sim().messages().size(), 1);
}

// 120 paragraphs make the help run past one page. The print goes out without a dialog, with left
// and top margins of 36 points and a 540 by 720 point block.
TEST_F(HelpTest, ThePrintButtonPrintsEveryPageWithItsStylesWithoutADialog) {
    writeHelp(120);
    open().HelpPrintBoardButton->click();
    PrintBoardHelpWindow& help = *PrintBoardHelpWindow::existing();
    const QString shown = help.PrintBoardHelpEditField->Text();
    help.PrintPrintBoardHelp->click();
    ASSERT_EQ(sim().prints().size(), 1u);
    const SimDesktop::PrintedDocument& printed = sim().prints()[0];
    EXPECT_FALSE(printed.throughDialog);
    EXPECT_EQ(printed.text, shown);
    EXPECT_GT(printed.pageCount, 1);
    const QRectF block = printed.layout.paintRect(QPageLayout::Point);
    EXPECT_EQ(block, QRectF(36, 36, 540, 720));
    ASSERT_FALSE(printed.runs.empty());
    EXPECT_TRUE(printed.runs[0].bold) << "the help prints with its styles";
    // Ten is the length of "Help title", the span writeHelp made bold.
    EXPECT_EQ(printed.runs[0].length, 10);
    EXPECT_EQ(help.PrintBoardHelpEditField->Text(), shown);
    EXPECT_TRUE(sim().messages().isEmpty());

    // A failing print result from the help window is reported as a Printing Error message carrying
    // that result.
    sim().scriptPrintResult(-1);
    help.PrintPrintBoardHelp->click();
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("Printing Error: -1")});
}

} // namespace

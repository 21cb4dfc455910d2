/*
 * Tests the help window's loading, its report of a help file that is missing or unreadable, its
 * printing, its user's guide button and the About window, all through the simulated desktop that
 * sim() gives. Each test writes the help file with shipHelp before it opens the window, because an
 * open window does not read the file again. closeWindow destroys the window so that the next open
 * builds it and reads the file anew. The table-driven tests run each row under SCOPED_TRACE and
 * close the window at the end of the row, so no row inherits the window of the one before.
 */
#include "VelloraTest.h"

#include "app/AppMenus.h"
#include "help/AboutVelloraWindow.h"
#include "help/HelpDisplayWindow.h"
#include "menus/Menu.h"
#include "platform/Files.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

namespace {

// Field text expected after loading a one-paragraph help file: the bold title and the paragraph,
// with a carriage return between them.
const QString kHelpText = QStringLiteral("Vellora Help\rPrinting a selection.");

class HelpDisplayWindowTest : public VelloraTest {
protected:
    // A help document of a bold title and paragraphs of body text.
    void shipHelp(int paragraphs) {
        QString html = QStringLiteral("<!DOCTYPE html><html><body><p><b>Vellora Help</b></p>");
        for (int i = 0; i < paragraphs; ++i)
            html += QStringLiteral("<p>Printing a selection.</p>");
        html += QStringLiteral("</body></html>");
        // A fatal assertion inside this void helper returns only from the helper; gtest still
        // records the failure, but the calling test goes on.
        ASSERT_TRUE(Files::writeAll(Settings::MainHelp, html.toUtf8()));
    }
    // existing() can be null, and this dereferences it, so call it only once the window has been
    // opened.
    HelpDisplayWindow& window() { return *HelpDisplayWindow::existing(); }
    // Closes the window for good, so that the next open builds and loads it anew.
    void closeWindow() {
        window().close();
        // Runs pending deferred deletions at once, so a window that closing scheduled for deletion
        // is gone before the next open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    StyledTextField& field() { return *window().EditFieldHelpDisplay; }
    // The last print recorded by the simulated desktop; callers first check that prints() is not
    // empty.
    const SimDesktop::PrintedDocument& printed() { return sim().prints().back(); }
};

TEST_F(HelpDisplayWindowTest, TheButtonAndTheMenuItemOpenOneWindowThatLoadsTheHelpOnce) {
    shipHelp(1);
    main().VLHelp->click();
    ASSERT_NE(HelpDisplayWindow::existing(), nullptr);
    EXPECT_TRUE(window().isVisible());
    // Expected window size in pixels.
    EXPECT_EQ(window().size(), QSize(451, 395));
    EXPECT_EQ(field().Text(), kHelpText);
    // No message means the load succeeded.
    EXPECT_TRUE(sim().messages().isEmpty());

    // While it stays open the window is the same one, not loaded again.
    HelpDisplayWindow* first = &window();
    shipHelp(3);
    // The help file now holds three paragraphs, but the field keeps the one-paragraph text, which
    // shows the open window was reused and not reloaded.
    AppMenus::instance().menu().item(QStringLiteral("HelpViewVelloraHelpFile"))->trigger();
    EXPECT_EQ(&window(), first);
    EXPECT_EQ(field().Text(), kHelpText);
}

TEST_F(HelpDisplayWindowTest, AHelpFileThatIsMissingOrUnreadableIsReportedAndTheWindowStillOpens) {
    struct Row {
        const char* name;
        QByteArray content; // empty: no file
    } rows[] = {{"missing", {}}, {"not a document", "\x00\x01garbage"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row starts with no help file; a row with empty content writes nothing, so the file
        // stays absent.
        Files::remove(Settings::MainHelp);
        if (!r.content.isEmpty()) {
            ASSERT_TRUE(Files::writeAll(Settings::MainHelp, r.content));
        }
        // Drops the messages and beeps of earlier rows, so the counts below belong to this row.
        sim().clearRecord();
        main().VLHelp->click();
        ASSERT_NE(HelpDisplayWindow::existing(), nullptr);
        EXPECT_TRUE(window().isVisible());
        // A failed load leaves the field empty and shows kHelpMissing once with one beep, yet the
        // window still appears.
        EXPECT_EQ(field().Text(), QString());
        EXPECT_EQ(sim().messages(), QStringList{HelpDisplayWindow::kHelpMissing});
        EXPECT_EQ(sim().beeps(), 1);
        closeWindow();
    }
}

TEST_F(HelpDisplayWindowTest, ThePrintedHelpStartsWithTheIndentedHeadingOnAsManyPagesAsNeeded) {
    struct Row {
        const char* name;
        int paragraphs;
        bool severalPages;
    } rows[] = {{"short", 1, false}, {"long", 150, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        shipHelp(r.paragraphs);
        HelpDisplayWindow::open();
        // Captured before printing, to check both the printed text and that printing leaves the
        // field alone.
        const QString before = field().Text();

        window().HelpPrintButton->click();

        ASSERT_FALSE(sim().prints().empty());
        // The printed text is the field's text preceded by a heading line: 51 spaces, the heading,
        // then a carriage return.
        EXPECT_EQ(printed().text,
                  QString(51, QLatin1Char(' ')) + QStringLiteral("Vellora 5.0 Help\r") + before);
        // Blocks of 540 by 720 points.
        EXPECT_EQ(printed().layout.paintRect(QPageLayout::Point).size(), QSizeF(540, 720));
        EXPECT_EQ(printed().pageCount > 1, r.severalPages);
        // Nothing after the last block that could start an empty page.
        EXPECT_FALSE(printed().text.endsWith(QLatin1Char('\r')));
        // The window shows the help as it was, its title still bold.
        EXPECT_EQ(field().Text(), before);
        // The first character belongs to the bold title, so this checks that printing kept the
        // field's styles.
        field().SetSelection(0, 1);
        EXPECT_TRUE(field().SelBold());
        closeWindow();
    }
}

TEST_F(HelpDisplayWindowTest, TheUsersGuideOpensBesideTheWindowOrItsAbsenceIsReported) {
    struct Row {
        const char* name;
        bool shipped;
        int screenWidth;
        // A value of -1 means this row checks no position.
        int left; // of the help window after the click
    } rows[] = {
        {"wide screen", true, 1440, 850},
        {"narrow screen", true, 900, 800},
        {"no guide", false, 1440, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Files::remove(HelpDisplayWindow::kGuide);
        if (r.shipped) {
            ASSERT_TRUE(Files::writeAll(HelpDisplayWindow::kGuide, "%PDF-1.4\n"));
        }
        sim().setScreenSize(QSize(r.screenWidth, 900));
        // Every row starts from x 20, so the x after the click comes only from opening the guide:
        // 850 on the 1440-wide screen, 800 on the 900-wide one.
        HelpDisplayWindow::open().move(20, 30);
        sim().clearRecord();
        // Puts another program in front, so the row without a guide can check that Vellora is
        // brought forward.
        sim().setFront(QStringLiteral("mousepad"));

        window().ViewQuickStartGuide->click();

        if (r.shipped) {
            // A shipped guide gives exactly one open event, for the guide's resolved path.
            ASSERT_EQ(sim().events().size(), 1u);
            EXPECT_EQ(sim().events()[0].kind, SimDesktop::EventKind::Open);
            EXPECT_EQ(sim().events()[0].text, Files::resolve(HelpDisplayWindow::kGuide));
            EXPECT_EQ(window().x(), r.left);
        } else {
            EXPECT_EQ(sim().frontCreator(), kVelloraCreator);
            EXPECT_EQ(sim().messages(), QStringList{HelpDisplayWindow::kGuideMissing});
            EXPECT_EQ(sim().beeps(), 1);
        }
    }
}

TEST_F(HelpDisplayWindowTest, TheAboutWindowShowsItsPictureAtTwoTwoAndNothingElse) {
    shipHelp(1);
    HelpDisplayWindow::open().HelpAboutVLButton->click();
    AboutVelloraWindow* about = AboutVelloraWindow::existing();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(542, 384));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Vellora 5.0"));
    // The picture fills the window apart from a 2-pixel margin: 2 + 538 + 2 = 542 wide and 2 + 380
    // + 2 = 384 high.
    EXPECT_EQ(about->ImageWell1->geometry(), QRect(2, 2, 538, 380));
    EXPECT_EQ(about->ImageWell1->pixmap().size(), QSize(538, 380));
    // findChildren searches recursively, so the image well is the only widget anywhere in the
    // window.
    EXPECT_EQ(about->findChildren<QWidget*>(), QList<QWidget*>{about->ImageWell1});
    AppMenus::instance().menu().item(QStringLiteral("AppleAboutVellora"))->trigger();
    // The About menu item reuses the open window instead of making a second one.
    EXPECT_EQ(AboutVelloraWindow::existing(), about);
}

} // namespace

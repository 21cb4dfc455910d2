/*
 * Checks what the date-stamp and note jobs print after the selection: a page address for browser
 * sources, the note if there is one, then the date and time the stamping timer fired and a
 * separator. The table rows build the expected text from Stamp's own formatting functions. The
 * fixture tests cover how PageAddress chooses between an address the browser attached and its
 * address bar, which application decides whether an address is sought, and when address keys must
 * not be posted.
 */
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/StyledTextField.h"
#include "printjob/AddNoteWindow.h"
#include "printjob/PageAddress.h"
#include "printjob/Stamp.h"

#include <QMimeData>
#include <QTest>

namespace {

const QString kUrl = QStringLiteral("https://news.example/story.html");

struct PageCase {
    const char* name;
    const char* source; // creator code of the application in front
    bool withNote;
    bool browserAnswers; // the browser's address bar copies its address
    // An editor source gets two returns; a browser source also gets its address and two more
    // returns.
    QString middle;      // what stands between the selection and the date line
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class StampedPage : public VelloraTest, public ::testing::WithParamInterface<PageCase> {};

// The selection, then the stamp: checked character by character, with the moment the second
// timer fired (two seconds after the button, one second after Add Note).
TEST_P(StampedPage, PrintsTheSelectionThenTheStamp) {
    const PageCase& c = GetParam();
    const QString source = QString::fromLatin1(c.source);
    auto& app = sim().addApp(source);
    if (c.browserAnswers)
        app.addressBar = kUrl;
    sim().selectText(source, QStringLiteral("Selected paragraph."));
    sim().setFront(source);
    const QDateTime clicked = clock.now();

    if (c.withNote) {
        main().DateNoteButton->click();
        AddNoteWindow& note = AddNoteWindow::instance();
        QTest::keyClicks(note.EditField3, QStringLiteral("check the figures"));
        note.AddNoteButton->click();
    } else {
        main().DateStampButton->click();
    }
    settle();

    // A plain stamp fires two seconds after the click and a note job one second after it; for
    // example, a click at t stamps t + 2000 ms.
    const QDateTime fired = clicked.addMSecs(c.withNote ? 1000 : 2000);
    const QString expected = QStringLiteral("Selected paragraph.") + c.middle +
                             Stamp::dateText(fired) + QStringLiteral("  ") +
                             Stamp::timeText(fired) + QStringLiteral("\r") + Stamp::PrintSeparator;
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].text, expected);
    EXPECT_EQ(session().userWindow.window().creator(), source);
    EXPECT_EQ(sim().frontCreator(), source);
    // The stamp keeps the stamp field's own style.
    const auto& last = sim().prints()[0].runs.back();
    // The final run keeps the stamp field's 12 point family, whatever style the selection had.
    EXPECT_EQ(last.family, QStringLiteral("Lucida Grande"));
    EXPECT_EQ(last.pointSize, 12);
}

// When the address script fails, the address is dropped but its breaks are not, so the middle is
// six returns instead of two.
INSTANTIATE_TEST_SUITE_P(
    Rows, StampedPage,
    ::testing::Values(
        PageCase{"DateStampFromAnEditor", "mousepad", false, true, QStringLiteral("\r\r")},
        PageCase{"DateStampFromSafari", "sfri", false, true,
                 QStringLiteral("\r\r") + kUrl + "\r\r"},
        PageCase{"DateStampFromFirefox", "MOZB", false, true,
                 QStringLiteral("\r\r") + kUrl + "\r\r"},
        PageCase{"AddressScriptFails", "sfri", false, false, QStringLiteral("\r\r\r\r\r\r")},
        PageCase{"NoteFromAnEditor", "mousepad", true, true,
                 QStringLiteral("\r\rNote: check the figures\r\r")},
        PageCase{"NoteFromSafari", "sfri", true, true,
                 QStringLiteral("\r\r") + kUrl + "\r\rNote: check the figures\r\r"}),
    [](const ::testing::TestParamInfo<PageCase>& p) { return std::string(p.param.name); });

class StampTest : public VelloraTest {};

TEST_F(StampTest, TheAddressTheBrowserAttachedIsUsedAsPlainTextWithoutPostingKeys) {
    auto& firefox = sim().addApp(QStringLiteral("MOZB"));
    firefox.addressBar = QStringLiteral("https://wrong.example/");
    firefox.selection.insert(QStringLiteral("text/plain"), "quote");
    firefox.selection.insert(QStringLiteral("text/html"), "<i>quote</i>");
    const QString page = QStringLiteral("https://a.example/<b>x</b>");
    // The private flavour holds raw UTF-16 code units, two bytes per character, hence page.size()
    // * 2.
    firefox.selection.insert(
        QStringLiteral("text/x-moz-url-priv"),
        QByteArray(reinterpret_cast<const char*>(page.utf16()), page.size() * 2));
    sim().setFront(QStringLiteral("MOZB"));
    main().DateStampButton->click();
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    // The attached address wins over the address bar and is printed as plain text, markup and all.
    EXPECT_TRUE(sim().prints()[0].text.startsWith(QStringLiteral("quote\r\r") + page + "\r\r"))
        << sim().prints()[0].text.toStdString();
    // Since the browser attached an address, no address-bar keys may be posted.
    EXPECT_FALSE(sim().postedKeys().contains(QStringLiteral("Ctrl+L")));
}

TEST_F(StampTest, ThePictureOfABrowserIsPrintedWithTheStampAndTheAddress) {
    auto& safari = sim().addApp(QStringLiteral("sfri"));
    safari.addressBar = kUrl;
    safari.selectedPicture = picture(40, 30, Qt::darkGreen);
    sim().setFront(QStringLiteral("sfri"));
    main().DateStampButton->click();
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_EQ(sim().prints()[0].pictures.size(), 1u);
    // The picture stands in the text as one object replacement character, followed by the address.
    EXPECT_TRUE(sim().prints()[0].text.startsWith(QString(QChar::ObjectReplacementCharacter) +
                                                  "\r\r" + kUrl + "\r\r"));
}

TEST_F(StampTest, NoteJobsTellSafariByTheApplicationInFrontWhenTheTimerFires) {
    auto& safari = sim().addApp(QStringLiteral("sfri"));
    safari.addressBar = kUrl;
    sim().selectText(QStringLiteral("sfri"), QStringLiteral("from safari"));
    sim().setFront(QStringLiteral("sfri"));
    main().DateNoteButton->click();
    QTest::keyClicks(AddNoteWindow::instance().EditField3, QStringLiteral("n"));
    AddNoteWindow::instance().AddNoteButton->click();
    // For creator sfri, the application in front when the timer fires decides, so moving to the
    // editor loses the address.
    sim().setFront(QStringLiteral("mousepad")); // the user went elsewhere within the second
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_FALSE(sim().prints()[0].text.contains(kUrl));

    // Firefox goes by the application the job started from, whatever is in front later.
    sim().clearRecord();
    auto& firefox = sim().addApp(QStringLiteral("MOZB"));
    firefox.addressBar = kUrl;
    sim().selectText(QStringLiteral("MOZB"), QStringLiteral("from firefox"));
    // For creator MOZB, the application the job started from decides, so the address is printed
    // even though the editor is in front later.
    sim().setFront(QStringLiteral("MOZB"));
    main().DateNoteButton->click();
    QTest::keyClicks(AddNoteWindow::instance().EditField3, QStringLiteral("n"));
    AddNoteWindow::instance().AddNoteButton->click();
    sim().setFront(QStringLiteral("mousepad"));
    settle();
    ASSERT_EQ(sim().prints().size(), 1u);
    EXPECT_TRUE(sim().prints()[0].text.contains(kUrl));
}

TEST_F(StampTest, ThePageAddressIsTheOneTheBrowserAttachedElseItsAddressBar) {
    auto& firefox = sim().addApp(QStringLiteral("MOZB"));
    firefox.addressBar = QStringLiteral("https://bar.example/");
    sim().setFront(QStringLiteral("MOZB"));
    const AppWindow browser = sim().windowOf(QStringLiteral("MOZB"));
    const QString attached = QStringLiteral("https://source.example/page.html");
    // An attached address is returned as is, and no keys are posted.
    EXPECT_EQ(PageAddress::of(browser, attached), attached);
    EXPECT_TRUE(sim().postedKeys().isEmpty());
    EXPECT_EQ(PageAddress::of(browser, QString()), QStringLiteral("https://bar.example/"));
    // With a null attached address the bar is read by posting these three keys in this order.
    EXPECT_EQ(sim().postedKeys(), (QStringList{"Ctrl+L", "Ctrl+C", "Escape"}));
    // A browser that does not answer gives no address.
    firefox.addressBar.clear();
    // An empty address bar gives a null result, not an empty string.
    EXPECT_TRUE(PageAddress::of(browser, QString()).isNull());
}

TEST_F(StampTest, OneDateAndTimeFormatWithSeconds) {
    const QDateTime moment(QDate(2026, 12, 11), QTime(14, 5, 9));
    // One format only: the weekday and the date, two spaces, then a 12-hour time with seconds.
    EXPECT_EQ(Stamp::dateAndTime(moment), QStringLiteral("Friday, December 11, 2026  2:05:09 PM"));
    // The print separator is 62 characters long and the print board's is 52.
    EXPECT_EQ(Stamp::PrintSeparator.size(), 62);
    EXPECT_EQ(Stamp::PrintBoardSeparator.size(), 52);
}

} // namespace

// The user went to another application before the stamp was made, and the browser cannot be
// brought forward: the address keys would reach that application (Ctrl+L left-aligns text in an
// office suite), so none are posted and the stamp goes without an address.
TEST_F(StampTest, ABrowserThatCannotBeBroughtForwardGetsNoAddressKeys) {
    auto& safari = sim().addApp(QStringLiteral("sfri"));
    safari.addressBar = kUrl;
    // The browser refuses to come forward, so posting its address keys would reach whatever
    // application is in front.
    safari.refusesFront = true;
    sim().addApp(QStringLiteral("mousepad"));
    sim().selectText(QStringLiteral("sfri"), QStringLiteral("from safari"));
    sim().setFront(QStringLiteral("sfri"));
    main().DateStampButton->click();
    clock.advance(1500); // the selection is copied; the stamp is made at two seconds
    sim().setFront(QStringLiteral("mousepad"));
    settle();

    ASSERT_EQ(sim().prints().size(), 1u);
    // With no address, the selection is followed by four returns.
    EXPECT_TRUE(sim().prints()[0].text.startsWith(QStringLiteral("from safari\r\r\r\r")))
        << sim().prints()[0].text.toStdString();
    EXPECT_FALSE(sim().prints()[0].text.contains(kUrl));
    for (const char* key : {"Ctrl+L", "Ctrl+C", "Escape"})
        EXPECT_FALSE(sim().postedKeys().contains(QString::fromLatin1(key))) << key;
}

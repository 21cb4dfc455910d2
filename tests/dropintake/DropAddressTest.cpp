/*
 * Checks which page address a text drop carries, across all sixteen combinations of drop page,
 * Clipboard page, stamp or note preference, and printer or PrintBoard target. The address must
 * come from the dropped data's own source URL when it has one, and otherwise from the browser's
 * address bar after a posted Ctrl+L. It must never come from a source URL left on the user's
 * Clipboard, and the Clipboard's formats must come out as they went in.
 */
#include "DropSupport.h"

#include "dropintake/DropNoteWindow.h"
#include "dropintake/Drops.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

const QString kDragged = QStringLiteral("https://dragged.example/source.html");
const QString kCopied = QStringLiteral("https://copied.example/elsewhere.html");

struct AddressRow {
    bool dropNamesItsPage;
    bool clipboardNamesAnotherPage;
    const char* pref;
    bool toBoard;
};

// Builds the readable test name, for example BoardWithNote_DropNamesItsPage_ClipboardNamesNone.
// Any preference other than With Note is named WithStamp.
std::string nameOf(const AddressRow& r) {
    std::string name = r.toBoard ? "Board" : "Printer";
    name += std::string(r.pref) == "With Note" ? "WithNote" : "WithStamp";
    name += r.dropNamesItsPage ? "_DropNamesItsPage" : "_DropNamesNoPage";
    name += r.clipboardNamesAnotherPage ? "_ClipboardNamesAnother" : "_ClipboardNamesNone";
    return name;
}

void PrintTo(const AddressRow& r, std::ostream* os) {
    *os << nameOf(r);
}

// The user's Clipboard, as another application left it, may carry its own page address; the
// drop's job must use the dropped data's page, or the browser's address bar when it names none.
class DropAddress : public DropTest, public ::testing::WithParamInterface<AddressRow> {};

TEST_P(DropAddress, IsThePageOfTheDroppedDataNeverTheClipboards) {
    const AddressRow& r = GetParam();
    QMimeData* users = richUserClipboard();
    if (r.clipboardNamesAnotherPage)
        users->setData(QStringLiteral("chromium/x-source-url"), kCopied.toUtf8());
    QGuiApplication::clipboard()->setMimeData(users); // owned by another application
    // The baseline is taken again after the Clipboard is replaced, so the final comparison is
    // against this Clipboard and not the one SetUp left.
    before = clipboardFormats();
    if (r.toBoard)
        saveBoard(QStringLiteral("board "));
    session().preferences.dropAction = dropActionNamed(QString::fromLatin1(r.pref));

    std::unique_ptr<QMimeData> data(text(QStringLiteral("quote")));
    if (r.dropNamesItsPage)
        data->setData(QStringLiteral("chromium/x-source-url"), kDragged.toUtf8() + "\n");
    drop(r.toBoard ? main().OpenPrintBoardButton : main().PrinterIconButton, *data,
         QStringLiteral("sfri"));
    if (QLatin1String(r.pref) == QLatin1String("With Note")) {
        // With Note holds the drop for a note. Typing one character and adding the note releases
        // the job, so there is a result to check.
        DropNoteWindow& note = *main().findChild<Drops*>()->pendingNote();
        QTest::keyClicks(note.noteField, QStringLiteral("n"));
        note.addNoteButton->click();
    }

    QString result;
    if (r.toBoard) {
        result = boardText();
    } else {
        ASSERT_EQ(sim().prints().size(), 1u);
        result = sim().prints()[0].text;
    }
    const QString expected = r.dropNamesItsPage ? kDragged : kUrl;
    EXPECT_TRUE(result.contains(QStringLiteral("quote\r\r") + expected + QStringLiteral("\r\r")))
        << result.toStdString();
    EXPECT_FALSE(result.contains(kCopied)) << result.toStdString();
    // Ctrl+L must be posted exactly when the address has to come from the address bar.
    EXPECT_EQ(sim().postedKeys().contains(QStringLiteral("Ctrl+L")), !r.dropNamesItsPage);
    EXPECT_EQ(clipboardFormats(), before);
}

std::vector<AddressRow> allRows() {
    std::vector<AddressRow> rows;
    for (bool dropNamesItsPage : {true, false})
        for (bool clipboardNamesAnotherPage : {true, false})
            for (const char* pref : {"With Stamp", "With Note"})
                for (bool toBoard : {false, true})
                    rows.push_back({dropNamesItsPage, clipboardNamesAnotherPage, pref, toBoard});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(PreferencesAndTargets, DropAddress, ::testing::ValuesIn(allRows()),
                         [](const ::testing::TestParamInfo<AddressRow>& p) {
                             return nameOf(p.param);
                         });

} // namespace

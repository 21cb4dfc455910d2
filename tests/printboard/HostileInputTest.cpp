/*
 * Runs a table of broken and hostile inputs through the PrintBoard and the print path. Each
 * Hostile row builds the input, enters it through a user action, names text the first message must
 * contain (or none), and checks what must survive. The parameterized test arms a 60-second alarm
 * around the entry, so a blocking read kills the program, and resets the simulated write failure
 * before the checks. Unreadable boards are expected to be set aside under a "PrintBoard
 * (unreadable" name with their bytes intact. FIFOs, links and folders in place of files are
 * expected to stay as found. A separate test covers saving over another program's change.
 */
#include "PrintBoardSupport.h"

#include "platform/Clipboard.h"
#include "printboard/PrintBoardFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hostile and broken files and data, one row each: how the input is made, where it enters,
// what the user is told, and what must be kept.
class HostileInputTest : public PrintBoardTest {
public:
    // The rows of the table below reach these.
    using PrintBoardTest::boardText;
    using PrintBoardTest::field;
    using PrintBoardTest::open;
    using VelloraTest::editorSelects;
    using VelloraTest::folder;
    using VelloraTest::main;
    using VelloraTest::resources;
    using VelloraTest::settle;
    using VelloraTest::sim;

    // Builds paths inside the resources folder, where the board and its setting files live.
    QString at(const QString& name) const { return resources() + QLatin1Char('/') + name; }
    QString board() const { return at(QStringLiteral("PrintBoard")); }
    // Writes the bytes as given, with no encoding, so rows can plant invalid or cut-off content; a
    // failed open ends the calling row.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) {
        QFile f(path);
        // A missing or unopenable file reads as "<missing>", which rows compare against.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void makeFifo(const QString& path) {
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // lstat examines the name itself, so a link to a FIFO is not reported as one.
    static bool isFifo(const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    // Lists files named like a set-aside unreadable board; rows expect exactly one after a bad
    // board, or none.
    QStringList setAside() const {
        return QDir(resources()).entryList(QStringList{QStringLiteral("PrintBoard (unreadable*")});
    }

    // Opens the PrintBoard, types, saves, and closes it.
    void openTypeAndSave() {
        PrintBoardWindow& w = open();
        typeInBoard(QStringLiteral("new"));
        w.SavePushButton->click();
        // Answering "Don't Save" ahead of the close keeps a failed save from leaving the close
        // waiting on a question.
        answer(QStringLiteral("Don't Save"));
        w.close();
    }
    // Pairs the HTML with a plain-text part, so rows can check the Clipboard still holds "plain"
    // afterwards; the main window's button then saves the Clipboard into the board.
    void saveClipboardHtml(const QString& html) {
        auto* d = new QMimeData;
        d->setHtml(html);
        d->setText(QStringLiteral("plain"));
        Clipboard::setMimeData(d);
        main().ClipboardToPrintBoardPushButton->click();
    }
};

// Wraps the body in the minimal page the board is stored as, encoded as UTF-8.
QByteArray boardHtml(const QString& body) {
    return (QStringLiteral("<!DOCTYPE html><html><body>") + body + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Builds depth tables, each inside the cell of the one around it, with "deep" at the centre; rows
// use 3000 levels.
QString nestedTables(int depth) {
    return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("deep") +
           QStringLiteral("</td></tr></table>").repeated(depth);
}

// A picture the loader refuses to decode: its header claims 20,000 x 20,000 pixels.
const QString kHugePicture = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAATiAAAE4gCAIAAABsEtFuAAAADElEQVR4nGNgoAwAAABAAAG3"
    "NHzvAAAAAElFTkSuQmCC");
// And one whose bytes are no picture at all.
const QString kBrokenPicture = QStringLiteral("data:image/png;base64,AAAAbm90IGEgcGljdHVyZQ==");

// A row's make runs before the record is cleared, so only messages raised by enter are compared
// with seen, and kept runs last.
struct Hostile {
    const char* name;
    std::function<void(HostileInputTest&)> make;
    std::function<void(HostileInputTest&)> enter;
    const char* seen; // part of the one message the user sees; "" for none
    std::function<void(HostileInputTest&)> kept;
};

// Lets gtest print a row by its name in failure output.
void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

// A board cut off before the ends of its body and page.
const QByteArray kTruncated = "<!DOCTYPE html><html><body>half a board";

auto openTypeAndSave = [](HostileInputTest& t) { t.openTypeAndSave(); };
auto printNoStamp = [](HostileInputTest& t) {
    t.main().NoStampButton->click();
    t.settle();
};
// Builds a check that the unreadable board was set aside exactly once with its original bytes, and
// that the following save wrote the typed "new" as the new board.
auto setAsideWhole = [](const QByteArray& bytes) {
    return [bytes](HostileInputTest& t) {
        ASSERT_EQ(t.setAside().size(), 1);
        EXPECT_EQ(t.readFile(t.at(t.setAside()[0])), bytes);
        EXPECT_EQ(t.boardText(), QStringLiteral("new"));
    };
};

// Clipboard HTML whose backgrounds and style sheets name a FIFO (%1), which blocks whoever opens
// it, and a character device (%2), which is read without end: a web page can leave it there.
const QString kHtmlNamingFiles = QStringLiteral(
    "<table background=\"%1\"><tr><td style=\"background-image:url(%2)\">cell</td></tr></table>"
    "<style>@import url(%1); p { background: url(%2) }</style>"
    "<link rel=stylesheet type=text/css href=\"%2\"></link><p>para</p>");

// Makes the FIFO in the test folder and returns new Clipboard data naming it and /dev/zero; the
// caller hands the data to the Clipboard.
QMimeData* htmlNamingFiles(HostileInputTest& t) {
    t.makeFifo(t.folder() + QStringLiteral("/pipe"));
    auto* html = new QMimeData;
    html->setHtml(
        kHtmlNamingFiles.arg(t.folder() + QStringLiteral("/pipe"), QStringLiteral("/dev/zero")));
    return html;
}

// Each row's name becomes its test name, so names must be unique and usable as gtest names.
const Hostile kRows[] = {
    {"BoardThatIsAFifo", [](HostileInputTest& t) { t.makeFifo(t.board()); }, openTypeAndSave,
     "is not an ordinary file",
     [](HostileInputTest& t) {
         EXPECT_TRUE(HostileInputTest::isFifo(t.board())) << "neither read forever nor replaced";
         EXPECT_TRUE(t.setAside().isEmpty());
     }},
    {"BoardThatLinksToAFifo",
     [](HostileInputTest& t) {
         t.makeFifo(t.folder() + QStringLiteral("/pipe"));
         ASSERT_TRUE(QFile::link(t.folder() + QStringLiteral("/pipe"), t.board()));
     },
     openTypeAndSave, "is not an ordinary file",
     [](HostileInputTest& t) {
         // The link still points where it did, and the FIFO behind it remains.
         EXPECT_EQ(QFileInfo(t.board()).symLinkTarget(), t.folder() + QStringLiteral("/pipe"));
         EXPECT_TRUE(HostileInputTest::isFifo(t.folder() + QStringLiteral("/pipe")));
     }},
    {"BoardThatLinksToNothing",
     [](HostileInputTest& t) {
         ASSERT_TRUE(QFile::link(t.folder() + QStringLiteral("/gone"), t.board()));
     },
     openTypeAndSave, "is not an ordinary file",
     [](HostileInputTest& t) {
         EXPECT_FALSE(QFileInfo::exists(t.folder() + QStringLiteral("/gone")));
     }},
    {"BoardNested3000Deep",
     [](HostileInputTest& t) { t.writeFile(t.board(), boardHtml(nestedTables(3000))); },
     openTypeAndSave, "could not be read", setAsideWhole(boardHtml(nestedTables(3000)))},
    {"ClipboardNested3000Deep", [](HostileInputTest&) {},
     [](HostileInputTest& t) { t.saveClipboardHtml(nestedTables(3000)); }, "",
     [](HostileInputTest& t) { EXPECT_TRUE(t.boardText().contains(QStringLiteral("deep"))); }},
    {"SelectionNested3000Deep", [](HostileInputTest&) {},
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("deep"), nestedTables(3000));
         t.main().NoStampButton->click();
         t.settle();
     },
     "",
     [](HostileInputTest& t) {
         ASSERT_EQ(t.sim().prints().size(), 1u);
         EXPECT_TRUE(t.sim().prints()[0].text.contains(QStringLiteral("deep")));
     }},
    {"BoardOver256MB",
     [](HostileInputTest& t) {
         t.writeFile(t.board(), QByteArray());
         // truncate extends the empty file to 300 MB without writing its bytes, above the 256 MB
         // limit the message names.
         ASSERT_EQ(::truncate(QFile::encodeName(t.board()).constData(), 300LL * 1024 * 1024), 0);
     },
     openTypeAndSave, "larger than the limit of 256 MB",
     [](HostileInputTest& t) {
         ASSERT_EQ(t.setAside().size(), 1);
         // The oversized board is set aside whole, not shortened.
         EXPECT_EQ(QFileInfo(t.at(t.setAside()[0])).size(), 300LL * 1024 * 1024);
     }},
    {"BoardTruncated", [](HostileInputTest& t) { t.writeFile(t.board(), kTruncated); },
     openTypeAndSave, "could not be read", setAsideWhole(kTruncated)},
    {"BoardGarbage", [](HostileInputTest& t) { t.writeFile(t.board(), QByteArray(3000, '\x9c')); },
     openTypeAndSave, "could not be read", setAsideWhole(QByteArray(3000, '\x9c'))},
    {"BoardInvalidUtf8",
     [](HostileInputTest& t) {
         t.writeFile(t.board(), boardHtml(QString()).insert(30, "\xc3\x28"));
     },
     openTypeAndSave, "could not be read",
     setAsideWhole(boardHtml(QString()).insert(30, "\xc3\x28"))},
    {"BoardThatCannotBeSetAside",
     [](HostileInputTest& t) {
         t.writeFile(t.board(), kTruncated);
         // The name it would be set aside under is taken.
         t.writeFile(t.board() + QStringLiteral(" (unreadable 2026-12-11 09.30.00)"), "other");
     },
     openTypeAndSave, "could not set it aside either",
     [](HostileInputTest& t) { EXPECT_EQ(t.readFile(t.board()), kTruncated); }},
    {"BoardWithScriptsStylesAndForeignPictures",
     [](HostileInputTest& t) {
         t.writeFile(t.board(),
                     boardHtml(QStringLiteral(
                         "<p>text<img src=\"file:///etc/passwd\"><img src=\"http://127.0.0.1:9/"
                         "x.png\">< img src=\"/etc/passwd\"></p><script>alert(1)</script>"
                         "<style>@import url(/etc/passwd); p{background:url(/etc/passwd)}</style>"
                         "<link rel=stylesheet href=\"/etc/passwd\">")));
     },
     [](HostileInputTest& t) { t.open(); }, "",
     [](HostileInputTest& t) {
         // describe lists the document's pictures. None may come from a local path or the network,
         // and the scripts, styles and links must not keep the text from loading.
         const auto doc = SimDesktop::describe(*t.field().document());
         EXPECT_TRUE(doc.pictures.empty());
         EXPECT_TRUE(t.boardText().contains(QStringLiteral("text"))) << t.boardText().toStdString();
         EXPECT_TRUE(doc.text.contains(QStringLiteral("text"))) << doc.text.toStdString();
     }},
    {"BoardWithPicturesThatCannotBeShown",
     [](HostileInputTest& t) {
         t.writeFile(t.board(), boardHtml(QStringLiteral("<p>a<img src=\"%1\">b<img src='%2'>c</p>")
                                              .arg(kHugePicture, kBrokenPicture)));
     },
     [](HostileInputTest& t) {
         // The board is saved twice, once from the field and once by appending Clipboard HTML;
         // both saves must write the undisplayable pictures back as the file had them.
         t.openTypeAndSave();
         t.saveClipboardHtml(QStringLiteral("<b>appended</b>"));
     },
     "",
     [](HostileInputTest& t) {
         const QByteArray saved = t.readFile(t.board());
         EXPECT_TRUE(saved.contains(kHugePicture.toUtf8())) << "kept as the file had it";
         EXPECT_TRUE(saved.contains(kBrokenPicture.toUtf8()));
         EXPECT_TRUE(t.boardText().contains(QStringLiteral("appended")));
     }},
    {"LeftoverTemporaryBoard",
     [](HostileInputTest& t) { t.writeFile(t.at(QStringLiteral("PrintBoard.a1B2c3")), "half"); },
     [](HostileInputTest& t) {
         PrintBoardFile::resetForNewRun(); // the next start
         t.open();
     },
     "",
     [](HostileInputTest& t) {
         // The temporary file left from an earlier run is removed, and the board opens empty.
         EXPECT_FALSE(QFileInfo::exists(t.at(QStringLiteral("PrintBoard.a1B2c3"))));
         EXPECT_TRUE(t.field().Text().isEmpty());
     }},
    {"SettingFileThatIsAFifo",
     [](HostileInputTest& t) { t.makeFifo(t.at(QStringLiteral("Vellora PBWPreferences"))); },
     [](HostileInputTest& t) { t.open().close(); }, "\"Vellora PBWPreferences\"",
     [](HostileInputTest& t) {
         // The FIFO is named in the message and left in place.
         EXPECT_TRUE(HostileInputTest::isFifo(t.at(QStringLiteral("Vellora PBWPreferences"))));
     }},
    {"FolderInPlaceOfASettingFile",
     [](HostileInputTest& t) {
         QDir(t.resources()).mkdir(QStringLiteral("Vellora PBWPreferences"));
     },
     [](HostileInputTest& t) { t.open().close(); }, "a folder is in its place",
     [](HostileInputTest& t) {
         EXPECT_TRUE(QFileInfo(t.at(QStringLiteral("Vellora PBWPreferences"))).isDir());
     }},
    {"FullDiskForASettingFile", [](HostileInputTest&) { Files::setWritesFail(true); },
     [](HostileInputTest& t) { t.open().close(); }, "the disk is full",
     [](HostileInputTest& t) {
         // With writes failing, no setting file is created.
         EXPECT_FALSE(QFileInfo::exists(t.at(QStringLiteral("Vellora PBWPreferences"))));
     }},
    {"FullDiskForTheBoard", [](HostileInputTest&) { Files::setWritesFail(true); },
     [](HostileInputTest& t) { t.saveClipboardHtml(QStringLiteral("<b>piece</b>")); },
     "because the disk is full",
     [](HostileInputTest& t) {
         // The board was never written, and the Clipboard still holds both parts the row put
         // there.
         EXPECT_EQ(t.boardText(), QStringLiteral("<missing>"));
         EXPECT_EQ(Clipboard::text(), QStringLiteral("plain")) << "the Clipboard as it was";
         EXPECT_EQ(Clipboard::mimeData()->html(), QStringLiteral("<b>piece</b>"));
     }},
    {"PositionOffEveryScreen",
     [](HostileInputTest& t) {
         t.sim().setScreenSize(QSize(1280, 800));
         t.writeFile(t.at(QStringLiteral("Vellora PBWPreferences")), "\x7f\xff\x7f\xff");
     },
     [](HostileInputTest& t) { t.open(); }, "",
     [](HostileInputTest&) {
         // Checked on x alone, against the 1280-wide screen the row set.
         EXPECT_EQ(PrintBoardWindow::instance().geometry().topLeft().x(), 1280 - 350)
             << "the default placement";
     }},
    {"PositionAboveTheScreen",
     [](HostileInputTest& t) {
         t.sim().setScreenSize(QSize(1280, 800));
         t.writeFile(t.at(QStringLiteral("Vellora PBWPreferences")),
                     QByteArray("\0\x10\xff\xf0", 4));
     },
     [](HostileInputTest& t) { t.open(); }, "",
     [](HostileInputTest&) {
         EXPECT_EQ(PrintBoardWindow::instance().geometry().topLeft().x(), 1280 - 350);
     }},
    {"ClipboardOwnerThatDoesNotAnswer",
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("the selection"));
         auto* users = new QMimeData;
         users->setText(QStringLiteral("the user's text"));
         // The simulated owner holds the Clipboard and never answers, so printing must give up and
         // say so without posting the copy keys.
         t.sim().clipboardOwnerHangsWith(users);
     },
     [](HostileInputTest& t) {
         t.main().NoStampButton->click();
         t.settle();
     },
     "does not answer",
     [](HostileInputTest& t) {
         EXPECT_TRUE(t.sim().prints().empty());
         EXPECT_FALSE(t.sim().postedKeys().contains(QStringLiteral("Command down")))
             << "no copy is asked for";
     }},
    {"UsersClipboardHtmlNamingAFifoAndADevice",
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("the selection"));
         Clipboard::setMimeData(htmlNamingFiles(t));
     },
     printNoStamp, "",
     [](HostileInputTest& t) {
         ASSERT_EQ(t.sim().prints().size(), 1u);
         // The printed text is the editor's selection, not the Clipboard's HTML, and the HTML
         // comes back unchanged.
         EXPECT_EQ(t.sim().prints()[0].text, QStringLiteral("the selection"));
         EXPECT_EQ(Clipboard::mimeData()->html(),
                   kHtmlNamingFiles.arg(t.folder() + QStringLiteral("/pipe"),
                                        QStringLiteral("/dev/zero")));
     }},
    {"ClipboardHtmlNamingAFifoAndADeviceSavedToTheBoard", [](HostileInputTest&) {},
     [](HostileInputTest& t) {
         Clipboard::setMimeData(htmlNamingFiles(t));
         t.main().ClipboardToPrintBoardPushButton->click();
     },
     "",
     [](HostileInputTest& t) {
         // The HTML's text reaches the board even though its backgrounds and style sheets name the
         // FIFO and /dev/zero.
         EXPECT_TRUE(t.boardText().contains(QStringLiteral("cell")));
         EXPECT_TRUE(t.boardText().contains(QStringLiteral("para")));
     }},
    {"FiveMegabyteClipboard",
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("the selection"));
         // A 5 MB text Clipboard must be put back in full after the selection is printed.
         Clipboard::setText(QString(5 * 1024 * 1024, QLatin1Char('x')));
     },
     [](HostileInputTest& t) {
         t.main().NoStampButton->click();
         t.settle();
     },
     "",
     [](HostileInputTest& t) {
         ASSERT_EQ(t.sim().prints().size(), 1u);
         EXPECT_EQ(t.sim().prints()[0].text, QStringLiteral("the selection"));
         EXPECT_EQ(Clipboard::text(), QString(5 * 1024 * 1024, QLatin1Char('x')));
     }},
    {"UndecodableClipboardPicture",
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("the selection"));
         auto* users = new QMimeData;
         users->setText(QStringLiteral("caption"));
         users->setData(QStringLiteral("image/png"), QByteArray("not a picture"));
         Clipboard::setMimeData(users);
     },
     [](HostileInputTest& t) {
         t.main().NoStampButton->click();
         t.settle();
     },
     "",
     [](HostileInputTest&) {
         const QMimeData& back = *Clipboard::mimeData();
         // The undecodable PNG bytes come back unchanged, and no decoded image format is added
         // next to them.
         EXPECT_EQ(back.data(QStringLiteral("image/png")), QByteArray("not a picture"));
         EXPECT_FALSE(back.hasFormat(QStringLiteral("application/x-qt-image")))
             << "only what was there comes back";
         EXPECT_EQ(Clipboard::text(), QStringLiteral("caption"));
     }},
    {"DesktopThatCannotPostTheCopyCommand",
     [](HostileInputTest& t) {
         t.editorSelects(QStringLiteral("the selection"));
         Clipboard::setText(QStringLiteral("the user's text"));
         // Makes key posting fail, so the copy cannot be requested from the editor.
         t.sim().setKeyPostingFails(true);
     },
     [](HostileInputTest& t) {
         t.main().NoStampButton->click();
         t.settle();
     },
     "cannot ask another application to copy",
     [](HostileInputTest& t) {
         EXPECT_TRUE(t.sim().prints().empty());
         // The user's Clipboard is left untouched when the copy cannot be requested.
         EXPECT_EQ(Clipboard::text(), QStringLiteral("the user's text"));
     }},
    {"MissingFolder", [](HostileInputTest& t) { QDir(t.resources()).removeRecursively(); },
     [](HostileInputTest& t) { t.saveClipboardHtml(QStringLiteral("<b>piece</b>")); },
     "can't find its folder",
     [](HostileInputTest& t) { EXPECT_FALSE(QFileInfo::exists(t.resources())); }},
};

// Joins the fixture with gtest's parameter interface, so each row runs on a fresh fixture.
class HostileInputRows : public HostileInputTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileInputRows, AreToldAndKeepWhatMustBeKept) {
    const Hostile& row = GetParam();
    // make runs before the record is cleared, so messages it causes are not counted.
    row.make(*this);
    sim().clearRecord();
    alarm(60); // a read that blocks ends the test program instead of hanging the run
    row.enter(*this);
    alarm(0);
    // Reset before the checks, so a row's failing writes stay limited to the action under test.
    Files::setWritesFail(false);
    const QStringList messages = sim().messages();
    // seen is "" for rows that must show nothing. Otherwise only the first message is checked, and
    // all messages are printed on failure.
    if (QByteArray(row.seen).isEmpty()) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    } else {
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(row.seen)))
            << messages.join(QLatin1Char('|')).toStdString();
    }
    row.kept(*this);
}

// Names each test after its row, as in
// Inputs/HostileInputRows.AreToldAndKeepWhatMustBeKept/BoardTruncated.
INSTANTIATE_TEST_SUITE_P(Inputs, HostileInputRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Hostile>& p) {
                             return std::string(p.param.name);
                         });

// Another program (a second Vellora on the folder) saved the board while it was open here.
TEST_F(HostileInputTest, SavingOverAnotherProgramsChangeIsAskedFirst) {
    saveBoard(QStringLiteral("first"));
    PrintBoardWindow& w = open();
    field().SetSelStart(field().GetTextLength());
    typeInBoard(QStringLiteral("mine "));
    // Rewrites the file behind the open window, as a second program would.
    saveBoard(QStringLiteral("theirs"));

    w.SavePushButton->click(); // unanswered: the question's Cancel
    EXPECT_EQ(boardText(), QStringLiteral("theirs"));
    EXPECT_TRUE(w.hasUnsavedChanges());
    EXPECT_TRUE(sim().messages().isEmpty());

    sim().answerDialog(QStringLiteral("PrintBoardChangedQuestion"), [](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        // The question's text must equal kChangedQuestion exactly.
        EXPECT_EQ(box.text(), PrintBoardWindow::kChangedQuestion);
        box.button(QMessageBox::Save)->click();
    });
    w.SavePushButton->click();
    // The save writes the field's own content, replacing the other program's text.
    EXPECT_EQ(boardText(), QStringLiteral("firstmine "));
    EXPECT_FALSE(w.hasUnsavedChanges());

    // Its own saves are no change by another program.
    sim().clearRecord();
    // After its own save the window must not see the file as changed by someone else, so no
    // changed-file question may appear in the recorded events.
    typeInBoard(QStringLiteral("again "));
    w.SavePushButton->click();
    EXPECT_EQ(boardText(), QStringLiteral("firstmine again "));
    for (const auto& e : sim().events())
        EXPECT_NE(e.text, QStringLiteral("PrintBoardChangedQuestion"));
}

} // namespace

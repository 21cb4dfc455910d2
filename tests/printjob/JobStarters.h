#pragma once

#include "DropSupport.h"

#include "dropintake/DropNoteWindow.h"
#include "dropintake/Drops.h"
#include "printjob/AddNoteWindow.h"

#include <QTest>
#include <functional>

class JobsTest;

// What a finished job leaves behind.
enum class Leaves { APrint, AnAppend, Nothing };

// Every way the user starts a job: the print buttons, drops, the Clipboard functions.
struct Starter {
    const char* name;
    std::function<void(JobsTest&)> start;
    // How long after its start the job still holds the Clipboard when a second start comes;
    // negative for starters that never hold it across time.
    int secondStartAfterMs;
    Leaves leaves;
};

class JobsTest : public DropTest {
public:
    static const std::vector<Starter>& starters();

    void press(QAbstractButton* button) { button->click(); }
    void dropText(QWidget* target, const char* pref) {
        session().preferences.dropAction = dropActionNamed(QString::fromLatin1(pref));
        std::unique_ptr<QMimeData> data(text(m_words));
        drop(target, *data);
    }
    void dropOnPrinter(const char* pref) { dropText(main().PrinterIconButton, pref); }
    void dropOnBoardButton(const char* pref) { dropText(main().OpenPrintBoardButton, pref); }

    // A drop with a note waits for its note window: the user types the note and adds it.
    void finishPendingNotes() {
        if (DropNoteWindow* w = main().findChild<Drops*>()->pendingNote()) {
            QTest::keyClicks(w->noteField, QStringLiteral("n"));
            w->addNoteButton->click();
        }
        settle();
    }

    static inline const QString kFirst = QStringLiteral("dropped words");
    static inline const QString kSecond = QStringLiteral("second drop");
    // What the next drop carries: the second start's drop is told apart from the first's.
    QString m_words = kFirst;
};

inline const std::vector<Starter>& JobsTest::starters() {
    using J = JobsTest;
    // Print jobs are met a second and a half in: the copy was posted and its material is on
    // the Clipboard.
    static const std::vector<Starter> all = {
        {"NoStamp", [](J& t) { t.press(t.main().NoStampButton); }, 1500, Leaves::APrint},
        {"WithStamp", [](J& t) { t.press(t.main().DateStampButton); }, 1500, Leaves::APrint},
        {"CopiesNoStamp", [](J& t) { t.press(t.main().NoStampPageSetupButton); }, 1500,
         Leaves::APrint},
        {"CopiesWithStamp", [](J& t) { t.press(t.main().DateStampPageSetupButton); }, 1500,
         Leaves::APrint},
        {"AddNote", [](J& t) { t.press(AddNoteWindow::instance().AddNoteButton); }, 500,
         Leaves::APrint},
        {"AddNoteCopies", [](J& t) { t.press(AddNoteWindow::instance().AddNotePrMultButton); }, 500,
         Leaves::APrint},
        {"PrinterDropWithNote", [](J& t) { t.dropOnPrinter("With Note"); }, 0, Leaves::APrint},
        {"BoardDropWithNote", [](J& t) { t.dropOnBoardButton("With Note"); }, 0, Leaves::AnAppend},
        {"PrintClipboard", [](J& t) { t.press(t.main().PrintClipboardPushButton); }, -1,
         Leaves::Nothing},
        {"CtrlClickPrinter",
         [](J& t) {
             t.sim().setCommandKey(true);
             t.press(t.main().PrinterIconButton);
             t.sim().setCommandKey(false);
         },
         -1, Leaves::Nothing},
        {"Clear", [](J& t) { t.press(t.main().ClearClipboardPushButton); }, -1, Leaves::Nothing},
        {"SaveToPrintBoard", [](J& t) { t.press(t.main().ClipboardToPrintBoardPushButton); }, -1,
         Leaves::Nothing},
        {"PrinterDropNoStamp", [](J& t) { t.dropOnPrinter("No Stamp"); }, -1, Leaves::Nothing},
        {"PrinterDropWithStamp", [](J& t) { t.dropOnPrinter("With Stamp"); }, -1, Leaves::Nothing},
        {"BoardDropNoStamp", [](J& t) { t.dropOnBoardButton("No Stamp"); }, -1, Leaves::Nothing},
        {"BoardDropWithStamp", [](J& t) { t.dropOnBoardButton("With Stamp"); }, -1,
         Leaves::Nothing},
    };
    return all;
}

// The first eight starters hold the Clipboard across time; any starter may come second.
constexpr int kHolding = 8;

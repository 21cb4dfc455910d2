/*
 * Drives the PrintBoard window through the shared fixture: opening it with or without a saved
 * board, where it is placed, how its unsaved-changes state follows the content, and what close,
 * Clear, Save and quit do. Each test opens the window with open() and acts through its buttons,
 * its editor field and typed keys. It then checks the board file on disk, the simulator's record
 * of messages, beeps and posted keys, and the stored window positions. The save-changes dialog is
 * answered in advance with answer() or a sim().answerDialog handler, and the questions it showed
 * are collected in asked.
 */
#include "PrintBoardSupport.h"

#include "platform/Clipboard.h"

#include <QDir>

namespace {

TEST_F(PrintBoardTest, OpensEmptyWithoutAFileAtItsDefaultPlace) {
    sim().setScreenSize(QSize(1280, 800));
    main().setTop(250);
    PrintBoardWindow& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(field().Text().isEmpty());
    EXPECT_FALSE(w.SavePushButton->isEnabled());
    EXPECT_FALSE(w.PrintPrintBoardButton->isEnabled());
    EXPECT_FALSE(w.ClearPushButton->isEnabled());
    EXPECT_EQ(w.height(), 330);
    // The expected top-left is (1280 - 350, 800 - 340) = (930, 460), measured from the screen's
    // right and bottom edges rather than from the top of 250 given to the main window.
    EXPECT_EQ(w.geometry().topLeft(), QPoint(1280 - 350, 800 - 340)); // 250 + 330 is too low
    EXPECT_TRUE(windowShowing(PrintBoardWindow::existing()));
    // The user's application may still have the keyboard: nothing may be typed into it.
    EXPECT_TRUE(sim().postedKeys().isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    EXPECT_EQ(w.BoardEditorField->geometry(), QRect(-1, 128, 302, 263));
}

TEST_F(PrintBoardTest, OpensTheSavedBoardWhereItWas) {
    sim().setScreenSize(QSize(1280, 800));
    saveBoard(QStringLiteral("kept from last time"));
    Settings::writePosition(Settings::PrintBoardPosition, QPoint(-200, 700));
    PrintBoardWindow& w = open();
    EXPECT_EQ(field().Text(), QStringLiteral("kept from last time"));
    EXPECT_TRUE(sim().postedKeys().isEmpty());
    // Loading leaves the insertion point at the end; the opening Left arrow is the field's own.
    EXPECT_EQ(field().SelStart(), 18);
    EXPECT_EQ(field().SelLength(), 0);
    // The stored position is used as it is even though x is negative, because the title bar stays
    // on the 1280x800 screen.
    EXPECT_EQ(w.geometry().topLeft(), QPoint(-200, 700)) << "partly off, title bar on screen";
    EXPECT_FALSE(w.hasUnsavedChanges());
    EXPECT_TRUE(w.ClearPushButton->isEnabled());
    w.move(50, 60);
    const QPoint closedAt = w.geometry().topLeft();
    w.close();
    // Closing stores the position the window has at that moment, so the value read back reflects
    // the move, not the place where it opened.
    EXPECT_EQ(Settings::readPosition(Settings::PrintBoardPosition), closedAt);
    EXPECT_FALSE(windowShowing(PrintBoardWindow::existing()));
}

TEST_F(PrintBoardTest, UnsavedChangesAreJudgedByTheContent) {
    saveBoard(QStringLiteral("abcdef"));
    PrintBoardWindow& w = open();
    // The steps run in order on one window, each starting from the text the one before left:
    // "abcdefx" is dirty, Backspace restores "abcdef" and is clean, "xyzdef" is dirty and "abcdef"
    // is clean again. Dirtiness is therefore a comparison with the saved content, not a count of
    // edits.
    struct Step {
        const char* name;
        std::function<void()> edit;
        bool dirty;
    } steps[] = {
        {"type a character",
         [&] {
             field().SetSelection(6, 6);
             typeInBoard(QStringLiteral("x"));
         },
         true},
        {"and delete it again", [&] { QTest::keyClick(&field(), Qt::Key_Backspace); }, false},
        {"replace with as many characters",
         [&] {
             field().SetSelection(0, 3);
             typeInBoard(QStringLiteral("xyz"));
         },
         true},
        {"put the old ones back",
         [&] {
             field().SetSelection(0, 3);
             typeInBoard(QStringLiteral("abc"));
         },
         false},
        {"a style change",
         [&] {
             // Bolding two characters changes no text but still makes the board dirty, and undoing
             // the bold makes it clean again.
             field().SetSelection(0, 2);
             field().SetSelBold(true);
         },
         true},
        {"undone", [&] { field().EditUndo(); }, false},
        {"paste",
         [&] {
             Clipboard::setText(QStringLiteral("more"));
             field().Paste();
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.edit();
        EXPECT_EQ(w.hasUnsavedChanges(), s.dirty);
        EXPECT_EQ(w.SavePushButton->isEnabled(), s.dirty);
    }
}

TEST_F(PrintBoardTest, EveryCloseAsksOnlyWhenThereAreChanges) {
    // button is the dialog answer given in advance, or null when nothing is edited and no question
    // may appear, and file is what the board file must hold afterwards.
    struct Path {
        const char* name;
        const char* button;
        bool closes;
        const char* file;
    } paths[] = {
        {"clean", nullptr, true, "old"},
        {"dirty, Save", "Save", true, "old and new"},
        {"dirty, Don't Save", "Don't Save", true, "old"},
        {"dirty, Cancel", "Cancel", false, "old"},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // asked is kept across iterations, so it is emptied here so that each path counts only its
        // own question.
        asked.clear();
        saveBoard(QStringLiteral("old"));
        PrintBoardWindow& w = open();
        if (p.button) {
            field().SetSelection(3, 3);
            typeInBoard(QStringLiteral(" and new"));
            answer(QString::fromLatin1(p.button));
        }
        EXPECT_EQ(w.close(), p.closes);
        EXPECT_EQ(asked.size(), p.button ? 1u : 0u);
        if (p.button) {
            EXPECT_EQ(asked[0].text, SaveChangesDialog::kQuestion);
            EXPECT_TRUE(asked[0].cancelEnabled);
        }
        EXPECT_EQ(boardText(), QString::fromLatin1(p.file));
        // After Cancel the window stays open with its edit, and it is closed with Don't Save so
        // the next path starts with a fresh window and an unchanged file.
        if (!p.closes) {
            EXPECT_EQ(field().Text(), QStringLiteral("old and new"));
            answer(QStringLiteral("Don't Save"));
            w.close();
        }
        EXPECT_FALSE(windowShowing(PrintBoardWindow::existing()));
    }
}

TEST_F(PrintBoardTest, ADropInitiatedCloseHasNoCancelAndTheNextCloseHasItAgain) {
    saveBoard(QStringLiteral("old"));
    open();
    typeInBoard(QStringLiteral("edit "));
    // The handler records the question and whether PushButton3 is enabled (as cancelEnabled), then
    // clicks PushButton1, after which closeForDrop returns true.
    sim().answerDialog(QStringLiteral("SaveChangesDialog"), [this](QDialog& d) {
        auto& dialog = static_cast<SaveChangesDialog&>(d);
        asked.push_back({dialog.StaticText1->text(), dialog.PushButton3->isEnabled()});
        dialog.PushButton1->click();
    });
    EXPECT_TRUE(PrintBoardWindow::closeForDrop());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, SaveChangesDialog::kDropQuestion);
    EXPECT_FALSE(asked[0].cancelEnabled);

    // This later close is an ordinary one, and it must show the standard question with cancel
    // enabled again.
    open();
    typeInBoard(QStringLiteral("again "));
    answer(QStringLiteral("Cancel"));
    EXPECT_FALSE(PrintBoardWindow::instance().close());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, SaveChangesDialog::kQuestion);
    EXPECT_TRUE(asked[1].cancelEnabled);
}

TEST_F(PrintBoardTest, ClearIsUndoableAndDontSaveKeepsTheFile) {
    saveBoard(QStringLiteral("precious"));
    PrintBoardWindow& w = open();
    w.ClearPushButton->click();
    EXPECT_TRUE(field().Text().isEmpty());
    EXPECT_TRUE(w.hasUnsavedChanges());
    // Undo brings back "precious", and the board counts as clean because its content matches the
    // saved file.
    field().EditUndo();
    EXPECT_EQ(field().Text(), QStringLiteral("precious"));
    EXPECT_FALSE(w.hasUnsavedChanges());
    w.ClearPushButton->click();
    answer(QStringLiteral("Don't Save"));
    w.close();
    open();
    EXPECT_EQ(field().Text(), QStringLiteral("precious"));
}

TEST_F(PrintBoardTest, TheSaveButtonSavesAndAFailedSaveStaysUnsaved) {
    PrintBoardWindow& w = open();
    typeInBoard(QStringLiteral("first words"));
    w.SavePushButton->click();
    EXPECT_EQ(boardText(), QStringLiteral("first words"));
    EXPECT_FALSE(w.SavePushButton->isEnabled());
    EXPECT_TRUE(sim().messages().isEmpty());

    typeInBoard(QStringLiteral(" and more"));
    // From here writes fail: the click shows the disk-full message once, and the board stays dirty
    // with Save still enabled.
    Files::setWritesFail(true);
    w.SavePushButton->click();
    const QString diskFull = QStringLiteral(
        "The PrintBoard could not be saved because the disk is full, so your changes are still "
        "only in the PrintBoard window.");
    EXPECT_EQ(sim().messages(), QStringList{diskFull});
    EXPECT_TRUE(w.hasUnsavedChanges());
    EXPECT_TRUE(w.SavePushButton->isEnabled());

    // Closing with Save while the disk still fails keeps the window and its changes.
    answer(QStringLiteral("Save"));
    EXPECT_FALSE(w.close());
    EXPECT_EQ(sim().messages().last(), diskFull);
    EXPECT_EQ(field().Text(), QStringLiteral("first words and more"));
    EXPECT_EQ(boardText(), QStringLiteral("first words"));
    // With writes working again, this close saves the edited text and closes the window.
    Files::setWritesFail(false);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(boardText(), QStringLiteral("first words and more"));
}

TEST_F(PrintBoardTest, QuittingIsRefusedWhileThePrintBoardHasUnsavedChanges) {
    open();
    typeInBoard(QStringLiteral("unsaved"));
    // With unsaved edits, quitting shows kUnsavedAtQuit, beeps once, and leaves both the palette
    // and the board window in place.
    MainPalette::quitApplication();
    EXPECT_EQ(sim().messages(), QStringList{PrintBoardWindow::kUnsavedAtQuit});
    EXPECT_EQ(sim().beeps(), 1);
    ASSERT_TRUE(MainPalette::existing());
    EXPECT_TRUE(PrintBoardWindow::existing());

    PrintBoardWindow::instance().SavePushButton->click();
    EXPECT_TRUE(main().close()) << "a clean PrintBoard lets the quit go on";
    EXPECT_FALSE(windowShowing(PrintBoardWindow::existing()));
    EXPECT_TRUE(Settings::readPosition(Settings::MainWindowPosition).has_value());
}

TEST_F(PrintBoardTest, AnUnreadableBoardIsSetAsideAndNeverOverwritten) {
    QFile f(Files::resolve(Settings::PrintBoard));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<!DOCTYPE html><html><body>half a board");
    f.close();
    PrintBoardWindow& w = open();
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("could not be read")));
    EXPECT_TRUE(field().Text().isEmpty());
    typeInBoard(QStringLiteral("new"));
    // Saving over the unreadable board must first keep its bytes unchanged in exactly one file
    // whose name starts with "PrintBoard (unreadable".
    w.SavePushButton->click();
    const QStringList aside =
        QDir(resources()).entryList(QStringList{QStringLiteral("PrintBoard (unreadable*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(resources() + QLatin1Char('/') + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("<!DOCTYPE html><html><body>half a board"));
}

TEST_F(PrintBoardTest, ADragOutOfTheBoardIsNamedWithTheDate) {
    open();
    EXPECT_EQ(BoardEditor::clippingName(),
              QStringLiteral("Vellora PrintBoard Clipping Friday, December 11, 2026"));
}

} // namespace

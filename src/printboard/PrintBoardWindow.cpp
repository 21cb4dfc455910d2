#include "PrintBoardWindow.h"

#include "BoardEditCommands.h"

#include "core/Session.h"
#include "printjob/JobContext.h"

#include "BoardEditor.h"
#include "BoardFill.h"
#include "BoardRecovery.h"
#include "FindWindow.h"
#include "PictureWell.h"
#include "PrintBoardFile.h"
#include "PrintBoardHelpWindow.h"
#include "PrintBoardPrinting.h"
#include "SaveChangesDialog.h"
#include "core/HelpTags.h"
#include "core/MainPalette.h"
#include "platform/Desktop.h"
#include "platform/StyledHtml.h"
#include "platform/Timer.h"
#include "settings/Settings.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

const QString PrintBoardWindow::kChangedQuestion = QStringLiteral(
    "The PrintBoard file has been changed by another program since you opened it.  Save your "
    "version over it?");

namespace {
// What the run's print jobs share; handed over at install.
JobContext* s_jobs = nullptr;
// The run's commands, which outlive the palette that holds the jobs.
QPointer<Commands> s_commands;
// An open board is closing for a drop, which asks its own question; the drop opens it again.
bool s_closingForDrop = false;
bool s_reopenAfterDrop = false;
} // namespace

namespace {
const QString kStillInTheWindow =
    QStringLiteral("your changes are still only in the PrintBoard window.");
} // namespace

namespace {
const QString kGeneva = QStringLiteral("Geneva");
} // namespace

PrintBoardWindow::PrintBoardWindow() {
    setObjectName(QStringLiteral("PrintBoardWindow"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("PrintBoard: Collect Info You Want to Print"));
    setMinimumSize(64, 64);
    setMaximumSize(520, 640);
    resize(300, 402);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x9E, 0xC6, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);

    auto label = [this](const QString& name, const QString& text, QRect at, int size) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        setControlFont(l, kGeneva, size);
        l->setGeometry(at);
        return l;
    };
    auto button = [this](const QString& name, const QString& caption, QRect at,
                         const QString& tag) {
        auto* b = new PaletteButton(name, caption, this);
        setControlFont(b, kGeneva, 11);
        b->setGeometry(at);
        if (!tag.isEmpty())
            HelpTags::set(b, tag);
        return b;
    };

    FontLabel = label(QStringLiteral("FontLabel"), QStringLiteral("Font:"), {13, 8, 28, 20}, 12);
    fontpopup = new QComboBox(this);
    fontpopup->setObjectName(QStringLiteral("fontpopup"));
    fontpopup->setGeometry(45, 8, 136, 20);
    setControlFont(fontpopup, kGeneva, 12);
    HelpTags::set(
        fontpopup,
        QStringLiteral("Displays font of selected text or font being used at insertion point."));
    SizeLabel = label(QStringLiteral("SizeLabel"), QStringLiteral("Size:"), {196, 8, 26, 20}, 12);
    sizepopup = new QComboBox(this);
    sizepopup->setObjectName(QStringLiteral("sizepopup"));
    sizepopup->setGeometry(227, 8, 60, 20);
    setControlFont(sizepopup, kGeneva, 12);
    sizepopup->addItems({"9", "10", "11", "12", "14", "15", "16", "18", "24", "36", "48", "64"});
    sizepopup->setCurrentIndex(-1);
    fillFontPopup();
    HelpTags::set(
        sizepopup,
        QStringLiteral(
            "Displays point size of selected text or point size being used at insertion point."));

    // The buttons in their rows, each with its help tag.
    const struct {
        PaletteButton* PrintBoardWindow::*member;
        const char* name;
        const char* caption;
        QRect at;
        const char* tag;
    } buttons[] = {
        {&PrintBoardWindow::CancelPrintBoardButton,
         "CancelPrintBoardButton",
         "Cancel",
         {9, 38, 56, 20},
         "Closes the PrintBoard window.\r\rTIP:  You can drag either text or images that are on "
         "the PrintBoard to the Finder to create a clipping file."},
        {&PrintBoardWindow::PrintPrintBoardButton,
         "PrintPrintBoardButton",
         "Print",
         {72, 38, 56, 20},
         "Prints the entire contents of the PrintBoard.\r\rHold down the Command key while "
         "clicking the button to bring up the Page Setup dialog box.\r\rPlease use the \"Help\" "
         "button for more details on using the PrintBoard."},
        {&PrintBoardWindow::PrintSelectionPushButton,
         "PrintSelectionPushButton",
         "Print Selection",
         {135, 38, 94, 20},
         "Prints just the material in the PrintBoard that is selected.\r\rSelect text or an "
         "image first, then click this button."},
        {&PrintBoardWindow::SavePushButton,
         "SavePushButton",
         "Save",
         {236, 38, 56, 20},
         "Normally, you will be prompted to save any unsaved changes when closing the "
         "PrintBoard.\r\rThis button lets you immediately save any changes you have made to the "
         "contents of the PrintBoard."},
        {&PrintBoardWindow::FindPushButton,
         "FindPushButton",
         "Find",
         {39, 70, 56, 20},
         "Brings up the Find window for searching the contents of the PrintBoard.\r\rThe search "
         "can match whole words, letter case and diacriticals."},
        {&PrintBoardWindow::ClearPushButton,
         "ClearPushButton",
         "Clear",
         {122, 70, 56, 20},
         "Clears the entire contents of the PrintBoard.\r\rNOTE:  If you inadvertently delete "
         "the contents of the PrintBoard, you may be able to recover the contents by not saving "
         "your changes or by using the PrintBoard's \"Undo\" feature."},
        {&PrintBoardWindow::HelpPrintBoardButton,
         "HelpPrintBoardButton",
         "Help",
         {205, 70, 56, 20},
         "Click to view helpful information and tips on using the PrintBoard.\r\rThe help text "
         "can be printed from its own window."},
    };
    for (const auto& b : buttons) {
        this->*b.member = button(QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.at,
                                 QString::fromLatin1(b.tag));
    }
    ImageWell1 = new QLabel(QStringLiteral("D+D"), this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setAlignment(Qt::AlignCenter);
    ImageWell1->setFrameShape(QFrame::Box);
    ImageWell1->setGeometry(245, 99, 47, 25);
    HelpTags::set(
        ImageWell1,
        QStringLiteral(
            "If you find that dropping some images onto the PrintBoard only places a reference "
            "to the item on the PrintBoard (Safari, for example), drop the images onto the "
            "\"D+D\" field."));
    // The old caption doubles the ampersands, which show as one.
    StaticText1 = label(QStringLiteral("StaticText1"),
                        QStringLiteral("Drag & drop pictures onto the \"D&D\" field."),
                        {11, 108, 226, 13}, 11); // one pixel more, for the descenders
    StaticText1->setTextFormat(Qt::PlainText);

    BoardEditorField = new BoardEditor(QStringLiteral("BoardEditorField"), this);
    BoardEditorField->setGeometry(-1, 128, 302, 263);
    PushButton1 = button(QStringLiteral("PushButton1"), QStringLiteral("Untitled"),
                         {-80, 31, 69, 20}, QString());
    // A closed board's document, pictures and layout are freed: the memory goes back to the
    // system once they are.
    connect(this, &QObject::destroyed, &PrintBoardFile::giveBackMemorySoon);
    m_recoveryTimer =
        new Timer(QStringLiteral("PrintBoardRecoveryTimer"), BoardRecovery::kDelayMs, this);
    m_recoveryTimer->setAction([this] { keepForRecovery(); });

    connect(fontpopup, &QComboBox::currentIndexChanged, this, [this] { fontChanged(); });
    connect(sizepopup, &QComboBox::currentIndexChanged, this, [this] { sizeChanged(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { resetTypingStyle(); });
    connect(BoardEditorField, &BoardEditor::KeyDown, this, [this] {
        FindWindow::closeIfOpen();
        PushButton1->click();
    });
    connect(BoardEditorField, &BoardEditor::GotFocus, this, [] { FindWindow::closeIfOpen(); });
    connect(BoardEditorField, &BoardEditor::AboutToSelectAll, this, [this] { finishLoading(); });
    connect(FindPushButton, &QPushButton::clicked, this, [this] { FindWindow::showFor(*this); });
    connect(HelpPrintBoardButton, &QPushButton::clicked, this,
            [] { PrintBoardHelpWindow::showHelp(); });
    PrintBoardPrinting::install(*this);
    PictureWell::install(*this);
    connect(BoardEditorField, &StyledTextField::SelChange, this, [this] { selectionChanged(); });
    connect(BoardEditorField, &StyledTextField::TextChange, this, [this] { contentChanged(); });
    connect(CancelPrintBoardButton, &QPushButton::clicked, this, [this] { close(); });
    connect(SavePushButton, &QPushButton::clicked, this, [this] {
        saveDocument();
        updateButtons();
    });
    connect(ClearPushButton, &QPushButton::clicked, this, [this] {
        finishLoading();
        BoardEditorField->deleteAll();
        BoardEditorField->viewport()->update();
    });
}

void PrintBoardWindow::Open() {
    Desktop& d = desktop();
    BoardEditor& field = *BoardEditorField;
    d.activateSelf();
    loadContent();
    field.ResetModCount();
    markClean();
    ClearPushButton->setEnabled(field.GetTextLength() > 0);
    syncPopups();
    PrintPrintBoardButton->setEnabled(false);
    SavePushButton->setEnabled(m_recovered);
    if (s_commands)
        BoardEditCommands::follow(*s_commands, *this);

    resize(width(), 330);
    s_closingForDrop = false;
    s_reopenAfterDrop = false;
    if (const auto at = Settings::readPlacement(Settings::PrintBoardPosition, size())) {
        setGeometry(at->x(), at->y(), width(), height());
    } else {
        const QSize screen = d.screenSize();
        int top = MainPalette::instance().Top() + 330;
        if (top > screen.height() - 340)
            top = screen.height() - 340;
        setGeometry(screen.width() - 350, top, width(), height());
    }
}

void PrintBoardWindow::loadContent() {
    BoardEditor& field = *BoardEditorField;
    std::optional<QByteArray> recovered = s_opensRecovered ? BoardRecovery::take() : std::nullopt;
    m_recovered = recovered.has_value();
    // A large board shows its start at once and the rest comes in while the user looks.
    std::optional<BoardSlices> slices =
        recovered ? PrintBoardFile::sliced(*recovered) : PrintBoardFile::readInSlices();
    if (slices) {
        m_fill = new BoardFill(field, std::move(*slices), this);
        connect(m_fill, &BoardFill::finished, this, [this] { fillFinished(); });
        field.moveCursor(QTextCursor::Start);
        return;
    }
    if (recovered)
        field.LoadHtml(QString::fromUtf8(*recovered), 0, field.GetTextLength());
    else
        PrintBoardFile::load(field);
    placeInsertionPoint();
}

void PrintBoardWindow::placeInsertionPoint() {
    BoardEditor& field = *BoardEditorField;
    field.moveCursor(QTextCursor::End);
    // A Left arrow posted to the desktop would reach the user's application, which may still
    // have the keyboard; the field's own cursor takes the step instead.
    field.moveCursor(QTextCursor::Left);
}

bool PrintBoardWindow::loading() const {
    return m_fill && !m_fill->done();
}

void PrintBoardWindow::finishLoading() {
    if (loading())
        m_fill->finish();
}

void PrintBoardWindow::fillFinished() {
    // The file's bytes and slices go with it.
    m_fill->deleteLater();
    m_fill = nullptr;
    BoardEditor& field = *BoardEditorField;
    if (!m_dirty) {
        field.ResetModCount();
        markClean();
        // Untouched, the insertion point (at the start while loading) goes where a whole load
        // leaves it; the view follows it unless the user has scrolled meanwhile.
        if (field.textCursor().position() == 0 && !field.textCursor().hasSelection()) {
            QScrollBar* bar = field.verticalScrollBar();
            const int scrolled = bar->value();
            placeInsertionPoint();
            if (scrolled != 0)
                bar->setValue(scrolled);
        }
    }
}

void PrintBoardWindow::markClean() {
    m_clean = ContentSnapshot(*BoardEditorField->document());
    m_cleanRevision = BoardEditorField->document()->revision();
    m_dirty = false;
}

bool PrintBoardWindow::hasUnsavedChanges() const {
    return m_dirty || m_recovered;
}

void PrintBoardWindow::contentChanged() {
    if (loading()) {
        // The board is not whole yet: only what the user changes counts.
        if (!m_fill->inserting()) {
            m_dirty = true;
            updateButtons();
            m_recoveryTimer->setMode(Timer::ModeSingle);
        }
        return;
    }
    // Compared once per change of the content, not per move of the insertion point.
    const QTextDocument& document = *BoardEditorField->document();
    m_dirty = document.revision() != m_cleanRevision && !m_clean.matches(document);
    updateButtons();
    // Restarted at every change: the copy is written once the user pauses.
    m_recoveryTimer->setMode(Timer::ModeSingle);
}

void PrintBoardWindow::keepForRecovery() {
    if (hasUnsavedChanges())
        BoardRecovery::write(wholeBoardHtml());
    else
        BoardRecovery::discard();
}

QString PrintBoardWindow::wholeBoardHtml() const {
    QString html = StyledHtml::fromDocument(*BoardEditorField->document());
    if (!loading())
        return html;
    // What has not come in yet goes after what has, as the file has it, so that keeping the
    // changes of a board that is still loading costs no wait for the rest.
    const QString end = QStringLiteral("</body></html>");
    if (html.endsWith(end))
        html.chop(end.size());
    return html + QString::fromUtf8(m_fill->rest()) + end;
}

void PrintBoardWindow::updateButtons() {
    // At every key: the length, not a copy of the whole text.
    const bool empty = BoardEditorField->GetTextLength() == 0;
    PrintPrintBoardButton->setEnabled(!empty);
    ClearPushButton->setEnabled(!empty);
    SavePushButton->setEnabled(hasUnsavedChanges());
}

bool PrintBoardWindow::saveDocument() {
    // Never half a board.
    finishLoading();
    Desktop& d = desktop();
    PrintBoardFile::Saved saved = PrintBoardFile::save(*BoardEditorField);
    if (saved == PrintBoardFile::Saved::ChangedOnDisk) {
        // Another program (another Vellora on this folder) saved since the board was loaded:
        // saving over it loses its change unless the user chooses so.
        QMessageBox question(QMessageBox::Warning, QStringLiteral("PrintBoard Changed"),
                             kChangedQuestion, QMessageBox::Save | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("PrintBoardChangedQuestion"));
        question.setDefaultButton(QMessageBox::Cancel);
        d.beep();
        d.runModal(question);
        if (question.clickedButton() != question.button(QMessageBox::Save))
            return false;
        saved = PrintBoardFile::save(*BoardEditorField, true);
    }
    if (saved != PrintBoardFile::Saved::Done) {
        d.beep();
        d.showMessage(PrintBoardFile::notSavedMessage(kStillInTheWindow));
        return false;
    }
    BoardEditorField->ResetModCount();
    markClean();
    m_recovered = false;
    m_recoveryTimer->setMode(Timer::ModeOff);
    BoardRecovery::discard();
    return true;
}

bool PrintBoardWindow::CancelClose() {
    // The session's end asks nothing: the changes are kept for the next start.
    if (!hasUnsavedChanges() || m_sessionEnding)
        return false;
    Desktop& d = desktop();
    d.beep();
    SaveChangesDialog& dialog = SaveChangesDialog::instance();
    dialog.askForDrop(s_closingForDrop);
    d.runModal(dialog);
    const QString pressed = dialog.ButtonPressed;
    dialog.close();
    if (pressed == QLatin1String("Don't Save")) {
        m_recovered = false;
        SavePushButton->setEnabled(false);
        return false;
    }
    if (pressed == QLatin1String("Save")) {
        if (saveDocument()) {
            SavePushButton->setEnabled(false);
            return false;
        }
        // A failed or declined save keeps the window open with its changes, whatever asked it
        // to close.
        SavePushButton->setEnabled(true);
        return true;
    }
    return true; // "Cancel", or the dialog closed some other way
}

void PrintBoardWindow::Close() {
    m_recoveryTimer->setMode(Timer::ModeOff);
    // Saved, or the changes dropped by the user's choice: nothing is left to recover.
    if (!m_sessionEnding)
        BoardRecovery::discard();
    // Closed unchanged while loading: the rest of the file is not needed.
    delete m_fill;
    m_fill = nullptr;
    Settings::writePosition(Settings::PrintBoardPosition, QPoint(geometry().x(), geometry().y()));
}

void PrintBoardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            BoardEditorField->Activate();
        else
            BoardEditorField->Deactivate();
    }
    SingletonWindow<PrintBoardWindow>::changeEvent(event);
}

const QString PrintBoardWindow::kUnsavedAtQuit = QStringLiteral(
    "There appears to be unsaved changes that have been made to the PrintBoard.  Please close "
    "the PrintBoard before quitting Vellora.");

bool PrintBoardWindow::refuseQuit() {
    PrintBoardWindow* board = existing();
    if (board && board->isVisible() && board->hasUnsavedChanges() && !board->m_sessionEnding) {
        desktop().beep();
        desktop().showMessage(kUnsavedAtQuit);
        return true;
    }
    if (board)
        board->close();
    return false;
}

void PrintBoardWindow::endSession() {
    PrintBoardWindow* board = existing();
    if (!board)
        return;
    board->m_sessionEnding = true;
    board->m_recoveryTimer->setMode(Timer::ModeOff);
    board->keepForRecovery();
}

void PrintBoardWindow::openRecovered() {
    if (PrintBoardWindow* board = existing()) {
        // Never over a board the user has open; that one's changes are the user's own.
        board->activateWindow();
        return;
    }
    s_opensRecovered = true;
    PrintBoardWindow& w = instance();
    s_opensRecovered = false;
    w.show();
    w.activateWindow();
}

bool PrintBoardWindow::closeForDrop() {
    PrintBoardWindow* board = existing();
    if (!board)
        return true;
    s_closingForDrop = true;
    s_reopenAfterDrop = true;
    board->close();
    s_closingForDrop = false;
    return !existing();
}

void PrintBoardWindow::reopenAfterDrop(const QWidget* besidePalette) {
    if (!s_reopenAfterDrop)
        return;
    PrintBoardWindow& board = instance();
    if (besidePalette) {
        const QSize screen = desktop().screenSize();
        const int top = std::min(besidePalette->geometry().y() + 330, screen.height() - 340);
        board.setGeometry(screen.width() - 350, top, board.width(), board.height());
    }
    board.show();
}

const AppWindow& PrintBoardWindow::userWindow() const {
    return s_jobs->session.userWindow.window();
}

void PrintBoardWindow::install(MainPalette& main, JobContext& jobs) {
    s_jobs = &jobs;
    s_commands = &jobs.session.commands;
    connect(jobs.session.commands.openPrintBoard, &QAction::triggered, &main, [] {
        PrintBoardWindow& w = instance();
        w.show();
        w.activateWindow();
    });
}

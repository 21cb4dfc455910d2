/*
 * A single-instance help window. A read-only styled field shows the help file that Open loads, and
 * buttons lead to the About window, a print of the help and the User's Guide. printHelp prints the
 * field's own document with a heading added only for the print, and viewUsersGuide opens the guide
 * and moves the window aside. install connects the Help command to open.
 */
#include "HelpDisplayWindow.h"

#include "core/Commands.h"

#include "AboutVelloraWindow.h"
#include "WindowLook.h"
#include "core/MainPalette.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

#include <QAction>
#include <QPageSize>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

const QString HelpDisplayWindow::kHelpMissing = QStringLiteral("The help file can't be found.");
const QString HelpDisplayWindow::kGuideMissing =
    QStringLiteral("Vellora can't find the User's Guide");
// The heading is one line; printHelp removes its length plus one afterwards to take out the block
// break it adds.
const QString HelpDisplayWindow::kPrintedHeading =
    QString(51, QLatin1Char(' ')) + QStringLiteral("Vellora 5.0 Help");
const QString HelpDisplayWindow::kGuide = QStringLiteral(":Vellora 4.0 User's Guide.pdf");

namespace {
const QString kGeneva = QStringLiteral("Geneva");
} // namespace

HelpDisplayWindow::HelpDisplayWindow() {
    dressWindow(*this, QStringLiteral("HelpDisplayWindow"), QStringLiteral("Vellora Help"),
                QSize(451, 395), QColor(0x9E, 0xC6, 0xFF));

    EditFieldHelpDisplay = new StyledTextField(QStringLiteral("EditFieldHelpDisplay"),
                                               QStringLiteral("System"), 12, this);
    EditFieldHelpDisplay->setGeometry(-1, -1, 451, 352);
    QPalette field = EditFieldHelpDisplay->palette();
    field.setColor(QPalette::Base, QColor(0xE5, 0xE5, 0xA3));
    EditFieldHelpDisplay->setPalette(field);
    // The help is read, selected and copied, never changed.
    EditFieldHelpDisplay->SetReadOnly(true);

    auto button = [this](const QString& name, const QString& caption, QRect at) {
        auto* b = new PaletteButton(name, caption, this);
        setControlFont(b, kGeneva, 12);
        b->setGeometry(at);
        return b;
    };
    HelpAboutVLButton = button(QStringLiteral("HelpAboutVLButton"), QStringLiteral("About Vellora"),
                               {70, 363, 120, 20});
    HelpPrintButton = button(QStringLiteral("HelpPrintButton"), QStringLiteral("Print Help File"),
                             {261, 363, 120, 20});
    // Outside the visible area, as the layout has it.
    ViewQuickStartGuide = button(QStringLiteral("ViewQuickStartGuide"),
                                 QStringLiteral("View User's Guide"), {-200, 363, 154, 20});

    connect(HelpAboutVLButton, &QPushButton::clicked, this, [] { AboutVelloraWindow::open(); });
    connect(HelpPrintButton, &QPushButton::clicked, this, [this] { printHelp(); });
    connect(ViewQuickStartGuide, &QPushButton::clicked, this, [this] { viewUsersGuide(); });
}

HelpDisplayWindow& HelpDisplayWindow::open() {
    HelpDisplayWindow& window = instance();
    window.show();
    window.raise();
    window.EditFieldHelpDisplay->setVisible(true);
    return window;
}

void HelpDisplayWindow::install(const Commands& commands) {
    // The connection has no context object, so it lasts as long as the help action does.
    connect(commands.help, &QAction::triggered, [] { open(); });
}

// A Letter page in portrait, with 36-point (half-inch) margins on every side.
QPageLayout HelpDisplayWindow::printLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

void HelpDisplayWindow::Open() {
    // A help file that is there but cannot be read leaves the field as empty as a missing one.
    if (!Files::exists(Settings::MainHelp) ||
        !EditFieldHelpDisplay->LoadFile(Settings::MainHelp, 0,
                                        EditFieldHelpDisplay->GetTextLength())) {
        desktop().beep();
        desktop().showMessage(kHelpMissing);
    }
    // The caret goes to the start whether or not the file loaded.
    EditFieldHelpDisplay->SetSelection(0, 0);
}

void HelpDisplayWindow::printHelp() {
    // The heading goes in front of the help for the print only; the help keeps its styles.
    QTextDocument& help = *EditFieldHelpDisplay->document();
    // A new cursor starts at position 0, so the heading goes in front of the help.
    QTextCursor heading(&help);
    heading.beginEditBlock();
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{QStringLiteral("System")});
    plain.setFontPointSize(12);
    heading.insertText(kPrintedHeading, plain);
    // insertBlock adds one block separator. For a 67-character heading (51 spaces plus "Vellora
    // 5.0 Help"), 68 characters are removed after the print.
    heading.insertBlock();
    heading.endEditBlock();
    PageSetup setup;
    setup.layout = printLayout();
    desktop().print(help, setup);
    heading.setPosition(0);
    heading.setPosition(kPrintedHeading.size() + 1, QTextCursor::KeepAnchor);
    heading.removeSelectedText();
    // This keeps the insertion and removal of the heading off the undo stack; it also drops any
    // earlier undo steps.
    help.clearUndoRedoStacks();
}

void HelpDisplayWindow::viewUsersGuide() {
    if (!Files::exists(kGuide)) {
        desktop().activateSelf();
        desktop().beep();
        desktop().showMessage(kGuideMissing);
        return;
    }
    desktop().openDocument(Files::resolve(kGuide));
    // The y position is kept and x becomes the smaller of 850 and the screen width minus 100; a
    // 1280-wide screen gives 850, and an 800-wide one gives 700.
    move(std::min(850, desktop().screenSize().width() - 100), y());
}

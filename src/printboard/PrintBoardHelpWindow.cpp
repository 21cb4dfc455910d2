/*
 * A single window that shows the PrintBoard's help file read-only in a styled text field, with a
 * Print button under it. showHelp brings up the shared instance and reloads the file over the
 * field's whole content each time it is called. printHelp sends that field's document, styles
 * included, to the printer without a dialog and reports any result other than done or cancelled.
 */
#include "PrintBoardHelpWindow.h"

#include "core/Controls.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Printing.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

const QString PrintBoardHelpWindow::kNoHelpFile = QStringLiteral("Help file can't be found.");

PrintBoardHelpWindow::PrintBoardHelpWindow() {
    setObjectName(QStringLiteral("PrintBoardHelpWindow"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Printboard Help"));
    resize(451, 395);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x9E, 0xC6, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);

    PrintBoardHelpEditField = new StyledTextField(QStringLiteral("PrintBoardHelpEditField"),
                                                  QStringLiteral("Helvetica"), 12, this);
    PrintBoardHelpEditField->setGeometry(-1, -1, 451, 352);
    PrintBoardHelpEditField->SetReadOnly(true);
    QPalette fp = PrintBoardHelpEditField->palette();
    fp.setColor(QPalette::Base, QColor(0xE5, 0xE5, 0xA3));
    PrintBoardHelpEditField->setPalette(fp);

    PrintPrintBoardHelp = new QPushButton(QStringLiteral("Print"), this);
    PrintPrintBoardHelp->setObjectName(QStringLiteral("PrintPrintBoardHelp"));
    setControlFont(PrintPrintBoardHelp, QStringLiteral("Geneva"), 12);
    PrintPrintBoardHelp->setGeometry(198, 363, 69, 20);
    connect(PrintPrintBoardHelp, &QPushButton::clicked, this, [this] { printHelp(); });
}

void PrintBoardHelpWindow::showHelp() {
    PrintBoardHelpWindow& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
    StyledTextField& field = *w.PrintBoardHelpEditField;
    // The existence check comes first, so a missing file and a failed load give the same
    // kNoHelpFile message. Either way the window stays shown with whatever text it already held.
    // LoadFile replaces the range 0 to the current length, which is the whole old text.
    if (!Files::exists(Settings::PrintBoardHelp) ||
        !field.LoadFile(Settings::PrintBoardHelp, 0, field.GetTextLength())) {
        desktop().beep();
        desktop().showMessage(kNoHelpFile);
        return;
    }
    // After a successful load, the insertion point goes to the start of the help text.
    field.SetSelStart(0);
}

void PrintBoardHelpWindow::printHelp() {
    // A page whose printable block is 540 by 720 points, 36 points in from its corners. The
    // text is printed as it is shown: resetting it to its plain characters first would lose
    // its styles.
    PageSetup setup;
    // The 612 by 792 point page minus 36 points on each side leaves the printable block: 612 - 72
    // = 540 wide and 792 - 72 = 720 high.
    setup.layout = QPageLayout(QPageSize(QSizeF(612, 792), QPageSize::Point), QPageLayout::Portrait,
                               QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    // The field's own document is printed, not a copy of it.
    const int code = desktop().printWithoutDialog(*PrintBoardHelpEditField->document(), setup);
    // A print that failed is said, not passed over.
    if (code != PrintCode::Done && code != PrintCode::Cancelled)
        desktop().showMessage(QStringLiteral("Printing Error: ") + QString::number(code));
}

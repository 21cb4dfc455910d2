#include "GenericDesktop.h"

#include "../SameText.h"

#include "../Clipboard.h"
#include "../Printing.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWindow>

QString GenericDesktop::GetFrontProcessCreator() {
    return QString();
}

int GenericDesktop::SetProcessWithCreatorFront(const QString& creator) {
    if (!creator.isEmpty() && sameText(creator, GetMyCreator()))
        return BringProcessFront();
    return -1;
}

int GenericDesktop::BringProcessFront() {
    QWidget* target = QApplication::activeModalWidget();
    if (!target) {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* w : widgets) {
            if (w->isVisible() && !w->isMinimized()) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        return -1;
    target->raise();
    target->activateWindow();
    return 0;
}

int GenericDesktop::PostCommandKeyEvent(bool) {
    return -1;
}

int GenericDesktop::PostKeyEvent(const QString&, int, bool) {
    return -1;
}

void GenericDesktop::copyAddressBar() {}

void GenericDesktop::beep() {
    QApplication::beep();
}

void GenericDesktop::keepActive(QWidget& dialog) const {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    belongToAShownWindow(dialog);
}

void GenericDesktop::belongToAShownWindow(QWidget& dialog) {
    // A dialog without a parent would be declared transient for Qt's unmapped client-leader
    // window, which window managers reject: name a window of ours that shows, or none.
    if (dialog.parentWidget() || !dialog.isWindow())
        return;
    QWidget* owner = nullptr;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (w != &dialog && w->isVisible() && !w->isMinimized() && w->windowType() == Qt::Window) {
            owner = w;
            break;
        }
    }
    if (owner) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
        return;
    }
    // A kept dialog may still name the window it belonged to last time.
    if (dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(nullptr);
    if (dialog.windowType() != Qt::Window)
        dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

void GenericDesktop::presentMessage(const QString& text) {
    QMessageBox box;
    box.setObjectName(QStringLiteral("VelloraMessage"));
    box.setWindowTitle(QStringLiteral("Vellora"));
    box.setIcon(QMessageBox::Information);
    box.setText(MimeText::toDesktop(text));
    keepActive(box);
    box.exec();
}

GenericDesktop::GenericDesktop() = default;

GenericDesktop::~GenericDesktop() {
    // Once the application object is gone a dialog or a printer can no longer be destroyed
    // safely; the process is ending anyway.
    if (!QCoreApplication::instance()) {
        (void)m_printDialog.release();
        (void)m_printer.release();
    }
}

// The default printer, or a PDF file in the documents folder when there is no printer. A kept
// printer starts each job from one copy, on the printer last chosen rather than a file.
QPrinter& GenericDesktop::printer(const PageSetup& setup) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *m_printer;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Printing::defaultPdfPath());
    } else if (printer.outputFormat() != QPrinter::NativeFormat ||
               !printer.outputFileName().isEmpty()) {
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    }
    printer.setCopyCount(1);
    printer.setPageLayout(setup.layout);
    printer.setDocName(QStringLiteral("Vellora"));
    return printer;
}

int GenericDesktop::printWithoutDialog(const QTextDocument& document, const PageSetup& setup) {
    return Printing::render(document, printer(setup)) ? PrintCode::Done : PrintCode::Failed;
}

int GenericDesktop::print(const QTextDocument& document, const PageSetup& setup) {
    QPrinter& chosen = printer(setup);
    if (!m_printDialog) {
        m_printDialog = std::make_unique<QPrintDialog>(&chosen);
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        m_printDialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    }
    QPrintDialog& dialog = *m_printDialog;
    keepActive(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return PrintCode::Cancelled;
    return Printing::render(document, chosen) ? PrintCode::Done : PrintCode::Failed;
}

int GenericDesktop::pageSetup(PageSetup& setup) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(setup.layout);
    QPageSetupDialog dialog(&printer);
    keepActive(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return PrintCode::Cancelled;
    setup.layout = printer.pageLayout();
    return PrintCode::Done;
}

void GenericDesktop::runModal(QDialog& dialog) {
    keepActive(dialog);
    dialog.exec();
}

QSize GenericDesktop::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

bool GenericDesktop::commandKeyDown() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool GenericDesktop::optionKeyDown() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

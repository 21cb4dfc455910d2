/*
 * Provides the desktop services with plain Qt where no other application can be seen: frontWindow
 * returns an empty AppWindow and the copy requests do nothing or return false, while messages,
 * printing, page setup and modal dialogs use real Qt dialogs. Every dialog goes through keepActive
 * before exec, which keeps it on top and attaches a parentless one to a shown window of ours. Both
 * print paths share prepare(), which writes a PDF file when no printer is installed.
 */
#include "GenericDesktop.h"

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

DesktopAbilities GenericDesktop::abilities() const {
    // Only the session name is filled in; every other field keeps its default-constructed value.
    DesktopAbilities none;
    none.session = QGuiApplication::platformName();
    return none;
}

AppWindow GenericDesktop::frontWindow() {
    return AppWindow();
}

bool GenericDesktop::activate(const AppWindow& window) {
    // Only Vellora's own window can be activated; any other window returns false without any
    // attempt.
    return window.isVellora() && activateSelf();
}

QWidget* GenericDesktop::windowToActivate() {
    // A modal dialog wins over every other window, because input can only reach it while it is up.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const auto widgets = QApplication::topLevelWidgets();
    // Takes the first visible, non-minimised top-level widget in the order Qt lists them.
    for (QWidget* w : widgets) {
        if (w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

bool GenericDesktop::activateSelf() {
    QWidget* target = windowToActivate();
    if (!target)
        return false;
    // Raises before activating, so the window is in front when it receives focus.
    target->raise();
    target->activateWindow();
    return true;
}

bool GenericDesktop::postCopyCommand(const AppWindow&) {
    return false;
}

void GenericDesktop::copyAddressBar(const AppWindow&) {}

void GenericDesktop::beep() {
    QApplication::beep();
}

void GenericDesktop::keepActive(QWidget& dialog) const {
    // The flag is set before belongToAShownWindow, which may change the window flags again.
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
        // Skips the dialog itself and minimised windows, and accepts only plain Qt::Window
        // widgets, so another dialog or tool window is never chosen as owner.
        if (w != &dialog && w->isVisible() && !w->isMinimized() && w->windowType() == Qt::Window) {
            owner = w;
            break;
        }
    }
    if (owner) {
        // Forces a native window so that windowHandle() is not null below.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
    } else if (dialog.windowType() != Qt::Window) {
        // With no shown window to belong to, a Dialog-type widget becomes a plain Window, which is
        // what lets it stand without a transient parent.
        dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    }
}

void GenericDesktop::presentMessage(const QString& text) {
    QMessageBox box;
    box.setObjectName(QStringLiteral("VelloraMessage"));
    box.setWindowTitle(QStringLiteral("Vellora"));
    box.setIcon(QMessageBox::Information);
    // A message may name a dropped file, and a name can be HTML that names other files: shown
    // as HTML, the box would read them.
    box.setTextFormat(Qt::PlainText);
    box.setText(MimeText::toDesktop(text));
    // Called before exec so the flags already apply when the box first appears.
    keepActive(box);
    box.exec();
}

namespace {

// The default printer, or a PDF file in the documents folder when there is no printer.
void prepare(QPrinter& printer, const PageSetup& setup) {
    printer.setPageLayout(setup.layout);
    printer.setDocName(QStringLiteral("Vellora"));
    // The page layout is set on either path; only the output falls back to a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Printing::defaultPdfPath());
    }
}

} // namespace

int GenericDesktop::printWithoutDialog(const QTextDocument& document, const PageSetup& setup) {
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, setup);
    return Printing::print(document, printer).code;
}

int GenericDesktop::print(const QTextDocument& document, const PageSetup& setup) {
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, setup);
    QPrintDialog dialog(&printer);
    // Page range and selection are turned off, so the whole document is always printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    keepActive(dialog);
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return PrintCode::Cancelled;
    return Printing::print(document, printer).code;
}

// The layout in setup is written back only when the dialog is accepted; Cancelled leaves it
// unchanged.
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
    // Falls back to 1024x768 when Qt reports no primary screen.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

bool GenericDesktop::commandKeyDown() const {
    // Control is reported as the command key on this desktop.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool GenericDesktop::optionKeyDown() const {
    // Alt is reported as the option key on this desktop.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

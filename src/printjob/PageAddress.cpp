#include "PageAddress.h"

#include "ClipboardLoan.h"
#include "platform/AppWindow.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/SameText.h"

#include <QMimeData>

namespace PageAddress {

QString of(const AppWindow& browser, const QString& attached, ClipboardLoan& loan) {
    if (!attached.isEmpty())
        return attached;
    Desktop& d = desktop();
    // The browser is asked even when the user has gone to another application; keys posted
    // while that one is in front would reach it instead (Ctrl+L left-aligns text in an office
    // suite), so a browser that cannot be brought forward is not asked.
    const AppWindow front = d.frontWindow();
    const bool elsewhere = !sameText(front.creator(), browser.creator());
    if (elsewhere && !d.activate(browser))
        return QString();
    const quint64 changes = d.clipboardChanges();
    loan.expectJobCopy();
    d.copyAddressBar(browser);
    QString address;
    if (d.clipboardChanges() != changes) {
        if (const auto copied = Clipboard::snapshotWithin(Clipboard::kReadMs)) {
            address = MimeText::textIn(*copied->toMimeData());
            loan.markJobContent(*copied);
        }
    }
    if (elsewhere)
        d.activate(front);
    return address;
}

QString of(const AppWindow& browser, const QString& attached) {
    if (!attached.isEmpty())
        return attached;
    const std::unique_ptr<ClipboardLoan> loan =
        ClipboardLoan::take(ClipboardLoan::WhileBorrowed::AsItIs, nullptr);
    return loan ? of(browser, attached, *loan) : QString();
}

} // namespace PageAddress

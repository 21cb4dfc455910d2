#include "ClipboardLoan.h"

#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/SourcePage.h"

#include <QMimeData>
#include <algorithm>
#include <vector>

namespace {
// The loans that hold the user's Clipboard now.
std::vector<ClipboardLoan*> s_outstanding;
} // namespace

bool ClipboardLoan::worthSaving(const ClipboardSnapshot& content) {
    const std::unique_ptr<QMimeData> data = content.toMimeData();
    return (MimeText::offersText(*data) && MimeText::textIn(*data) != QLatin1String("1")) ||
           !MimeText::pictureIn(*data).isNull();
}

std::unique_ptr<ClipboardLoan> ClipboardLoan::take(WhileBorrowed afterwards, Refusal* why) {
    std::optional<ClipboardSnapshot> users = Clipboard::snapshotWithin(Clipboard::kReadMs);
    if (!users || !users->isWhole()) {
        if (why)
            *why = users ? Refusal::NotWhole : Refusal::Unreadable;
        return nullptr;
    }
    if (why)
        *why = Refusal::None;
    const bool worth = worthSaving(*users);
    if (worth && !Clipboard::heldByUs())
        SourcePage::note(*users->toMimeData());
    std::unique_ptr<ClipboardLoan> loan(new ClipboardLoan(std::move(*users)));
    if (worth && afterwards == WhileBorrowed::AnEmptyText) {
        Clipboard::setText(QString());
        loan->markJobContent(ClipboardSnapshot::of(*Clipboard::mimeData()));
    } else {
        loan->markJobContent(loan->m_users);
    }
    return loan;
}

ClipboardLoan::ClipboardLoan(ClipboardSnapshot users) : m_users(std::move(users)) {
    s_outstanding.push_back(this);
}

ClipboardLoan::~ClipboardLoan() {
    giveBack();
}

void ClipboardLoan::markJobContent(const ClipboardSnapshot& content) {
    m_jobContent = content;
    m_awaitingCopy = false;
    m_changesAtMark = desktop().clipboardChanges();
}

bool ClipboardLoan::userCopiedSinceMark() {
    if (m_awaitingCopy || desktop().clipboardChanges() == m_changesAtMark)
        return false;
    // Another program took the Clipboard since: the user's copy, unless it holds just what the
    // job saw there (a program that offers its copy anew, or our own keeper).
    const std::optional<ClipboardSnapshot> now = Clipboard::snapshotWithin(Clipboard::kReadMs);
    return now && !now->isEmpty() && *now != m_jobContent && *now != m_users;
}

void ClipboardLoan::giveBack() {
    if (!m_outstanding)
        return;
    m_outstanding = false;
    forget(this);
    if (userCopiedSinceMark())
        return;
    desktop().writeClipboard(m_users);
}

void ClipboardLoan::forget(ClipboardLoan* loan) {
    s_outstanding.erase(std::remove(s_outstanding.begin(), s_outstanding.end(), loan),
                        s_outstanding.end());
}

bool ClipboardLoan::anyOutstanding() {
    return !s_outstanding.empty();
}

void ClipboardLoan::giveAllBack() {
    // Each gives back in turn; giving back takes it off the list.
    while (!s_outstanding.empty())
        s_outstanding.front()->giveBack();
}

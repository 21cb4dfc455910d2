#pragma once

#include "platform/ClipboardSnapshot.h"

#include <memory>

// A job's hold on the user's Clipboard, from the moment the job takes it until it gives it
// back. It alone gives the Clipboard back, exactly once, on every exit: giving it back twice
// does nothing, and destroying a loan that was not given back gives it back.
//
// A copy the user makes while the job runs (in the Print dialog's time, say) is theirs: it is
// never overwritten by the older Clipboard the job kept.
class ClipboardLoan final {
public:
    // What the Clipboard offers while the job borrows it.
    enum class WhileBorrowed {
        AsItIs,      // the job puts its own material on it next
        AnEmptyText, // a copy that does not happen then shows as an empty text
    };
    // Why a Clipboard could not be taken.
    enum class Refusal {
        None,
        Unreadable, // its owner does not answer
        NotWhole,   // its owner did not give every format in time
    };

    // Keeps every format of the user's Clipboard, as bytes; with AnEmptyText empties it (unless
    // it holds nothing worth keeping aside: exactly "1", or nothing). Returns nullptr, with the
    // reason in why and the Clipboard untouched, when it cannot be kept whole.
    static std::unique_ptr<ClipboardLoan> take(WhileBorrowed afterwards, Refusal* why);

    ~ClipboardLoan();
    ClipboardLoan(const ClipboardLoan&) = delete;
    ClipboardLoan& operator=(const ClipboardLoan&) = delete;

    // The user's Clipboard as it was taken.
    const ClipboardSnapshot& users() const { return m_users; }

    // Notes that what the Clipboard holds now (content) is the job's own doing, such as the
    // copy it asked for: another program's change after this is the user's.
    void markJobContent(const ClipboardSnapshot& content);

    // Notes that the job has asked another program to copy (its selection, a page address):
    // changes until the next mark are the job's.
    void expectJobCopy() { m_awaitingCopy = true; }

    // Gives the user's Clipboard back, unless the user has copied something newer since the job
    // last marked the Clipboard; the first call only.
    void giveBack();

    // Returns whether this loan still holds the user's Clipboard.
    bool isOutstanding() const { return m_outstanding; }

    // Returns whether any loan holds the user's Clipboard now.
    static bool anyOutstanding();

    // Gives back every loan that holds the user's Clipboard (the program is quitting).
    static void giveAllBack();

    // Returns whether content is worth keeping aside: text other than exactly "1", or a
    // picture.
    static bool worthSaving(const ClipboardSnapshot& content);

private:
    explicit ClipboardLoan(ClipboardSnapshot users);
    static void forget(ClipboardLoan* loan);
    bool userCopiedSinceMark();

    ClipboardSnapshot m_users;
    ClipboardSnapshot m_jobContent;
    quint64 m_changesAtMark = 0;
    bool m_outstanding = true;
    bool m_awaitingCopy = false;
};

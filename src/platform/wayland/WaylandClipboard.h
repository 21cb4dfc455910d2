#pragma once

#include "ClipboardRead.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class DataControl;
class WaylandSession;

// The user's Clipboard (the seat's selection) through data-control, which needs no keyboard
// focus: Qt's QClipboard reads nothing and writes nothing from a window that is not focused.
// Lives on the session's thread and no longer than the session.
class WaylandClipboard final : public QObject {
    Q_OBJECT
public:
    // How long a read waits, what it found and the formats it read.
    using Limits = ClipboardReadLimits;
    using ReadStatus = ClipboardReadStatus;
    using ReadResult = ClipboardReadResult;

    // Returns the session's Clipboard, or nullptr (with the reason in error) when the compositor
    // offers no data-control protocol (mutter).
    static std::unique_ptr<WaylandClipboard> create(WaylandSession& session,
                                                    QString* error = nullptr);
    ~WaylandClipboard() override;

    // The protocol in use: "ext_data_control_v1" or "zwlr_data_control_v1".
    QString protocol() const;

    // Returns every format of the Clipboard, byte for byte, within limits; pseudo-formats
    // (SAVE_TARGETS, TARGETS...) and repeats are left out. Blocks the calling thread for at
    // most limits.totalMs and a roundtrip. A Clipboard this object holds is answered from its
    // own copy. A Clipboard that this process's Qt windows own cannot be read here (Qt would
    // answer only from the event loop): ask QClipboard for that one.
    ReadResult read(const Limits& limits);
    ReadResult read() { return read(Limits{}); }

    // Returns the formats the Clipboard's owner offers now, as offered (with pseudo-formats).
    QStringList offered() const;

    // Takes the Clipboard with these formats and answers every reader with their bytes, from
    // the event loop, until another program takes it; an empty list empties the Clipboard.
    // Returns false when the compositor did not confirm within timeoutMs.
    bool write(const ClipboardContents& formats, int timeoutMs = 2000);
    // Returns whether the Clipboard is still the one write() put there.
    bool holdsSelection() const;

    // Counts the new Clipboards seen: a caller compares two values to tell a newer copy.
    quint64 selectionSerial() const { return m_serial; }

Q_SIGNALS:
    // The Clipboard changed; ours is true when it is the one write() put there.
    void selectionChanged(bool ours);
    // Another program took the Clipboard that write() put there.
    void selectionLost();

private:
    WaylandClipboard(WaylandSession& session, std::unique_ptr<DataControl> control);
    void answer(const QString& mime, int fd);

    WaylandSession& m_session;
    std::unique_ptr<DataControl> m_control;
    ClipboardContents m_held;
    bool m_expectOwnSelection = false;
    bool m_selectionIsOurs = false;
    quint64 m_serial = 0;
};

#pragma once

#include "ClipboardRead.h"
#include "KeyChords.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QDBusMessage;
class QDBusServiceWatcher;

// A remote-desktop session of mutter (GNOME), over its private D-Bus API
// (org.gnome.Mutter.RemoteDesktop on the session bus): posted keys and the user's Clipboard,
// which mutter offers an ordinary Wayland client neither of. No dialog is shown; the session ends
// with this object, or when the bus connection that made it closes. Lives on the thread of the
// QCoreApplication; mutter's signals are handled from its event loop, and the waits below handle
// this object's own signals only.
class MutterRemoteDesktop final : public QObject {
    Q_OBJECT
public:
    using Limits = ClipboardReadLimits;
    using ReadStatus = ClipboardReadStatus;
    using ReadResult = ClipboardReadResult;

    // Opens a session on bus, starts it and takes part in the Clipboard; returns nullptr, with
    // the reason in error, when mutter's remote desktop is not on the bus (not GNOME) or refused.
    static std::unique_ptr<MutterRemoteDesktop>
    start(QString* error = nullptr, const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Stops the session.
    ~MutterRemoteDesktop() override;

    // The session's object path on the bus.
    QString sessionPath() const { return m_path; }
    // Returns false once mutter closed the session or left the bus; nothing works any more.
    bool isOpen() const { return m_open; }

    // Presses and releases each chord in turn (X keysym names, which mutter finds on the user's
    // layout) to the window with the keyboard focus; returns false, posting nothing, when a key
    // name is no keysym, and false when mutter refused a key (the keys pressed are let go). A
    // seat without any keyboard gains one at the first posted key, and the focused program misses
    // that key (headless mutter; a real seat has a keyboard).
    bool post(const QList<KeyChord>& chords, int timeoutMs = 2000);

    // Returns every format of the Clipboard, byte for byte, within limits; pseudo-formats and
    // repeats (mutter lists GTK's formats twice) are left out. Blocks the calling thread for at
    // most limits.totalMs and a call. A Clipboard this object holds is answered from its own
    // copy. A Clipboard that this process's Qt windows own cannot be read here (Qt would answer
    // only from the event loop): ask QClipboard for that one.
    ReadResult read(const Limits& limits);
    ReadResult read() { return read(Limits{}); }

    // Returns the formats the Clipboard's owner offers now, as offered.
    QStringList offered() const { return m_offered; }

    // Takes the Clipboard with these formats and answers every reader with their bytes, from the
    // event loop, until another program takes it; an empty list empties the Clipboard. Returns
    // false when mutter refused or did not confirm within timeoutMs.
    bool write(const ClipboardContents& formats, int timeoutMs = 2000);
    // Returns whether the Clipboard is still the one write() put there.
    bool holdsSelection() const { return m_selectionIsOurs; }

    // Counts the new Clipboards seen: a caller compares two values to tell a newer copy.
    quint64 selectionSerial() const { return m_serial; }

    // Handles mutter's signals that arrived for this session, without the rest of the event loop.
    void takeSignals();
    // Handles them until done() holds or timeoutMs pass; returns whether done() held.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

Q_SIGNALS:
    // The Clipboard changed; ours is true when it is the one write() put there.
    void selectionChanged(bool ours);
    // Another program took the Clipboard that write() put there.
    void selectionLost();
    // mutter closed the session or left the bus.
    void closed();

private Q_SLOTS:
    void onSelectionOwnerChanged(const QVariantMap& options);
    void onSelectionTransfer(const QString& mime, uint serial);
    void onClosed();

private:
    MutterRemoteDesktop(const QDBusConnection& bus, const QString& path);
    QDBusMessage call(const QString& method, const QVariantList& arguments, int timeoutMs = 2000);
    bool sendKey(quint32 keysym, bool down, int timeoutMs);
    // Offers these formats (none: gives up the Clipboard this session owns) and waits until
    // mutter tells the change.
    bool setSelection(const QStringList& mimes, int timeoutMs);
    // Handles what mutter sent before its answer to a call made now.
    void catchUp(int timeoutMs);
    ClipboardRead::Opened openFormat(const QString& mime, int timeoutMs);

    QDBusConnection m_bus;
    QString m_path;
    QDBusServiceWatcher* m_watcher;
    bool m_open = true;
    QStringList m_offered;
    ClipboardContents m_held;
    bool m_selectionIsOurs = false;
    quint64 m_serial = 0;
    quint64 m_ownSerial = 0; // the serial of the last Clipboard told as ours
};

/*
 * Wraps a data-control device and tracks whether the seat's selection is the one write() made.
 * write() sets m_expectOwnSelection before setSelection(), and the next onSelection callback uses
 * that flag up. Each selection advances m_serial, which write() watches as its confirmation.
 * answer() serves other readers from m_held until onCancelled clears it. read() answers from
 * m_held while this object holds the selection; otherwise it opens one pipe per offered format
 * through receive().
 */
#include "WaylandClipboard.h"

#include "DataControl.h"
#include "PipeWriter.h"
#include "WaylandSession.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <unistd.h>

std::unique_ptr<WaylandClipboard> WaylandClipboard::create(WaylandSession& session,
                                                           QString* error) {
    std::unique_ptr<DataControl> control = DataControl::create(session);
    // The message tells a missing seat apart from a seat whose compositor has no data-control
    // protocol.
    if (!control) {
        if (error)
            *error = session.seat() ? QStringLiteral("the compositor offers no data-control "
                                                     "protocol")
                                    : QStringLiteral("the compositor offers no seat");
        return nullptr;
    }
    std::unique_ptr<WaylandClipboard> clipboard(new WaylandClipboard(session, std::move(control)));
    // The device announces the current selection right after it is made.
    session.roundtrip();
    return clipboard;
}

WaylandClipboard::WaylandClipboard(WaylandSession& session, std::unique_ptr<DataControl> control)
    : m_session(session), m_control(std::move(control)) {
    m_control->onSelection = [this] {
        // Only the first selection after write() can be ours, and only while our source is still
        // active. Clearing the flag keeps later selections from others from counting as ours.
        m_selectionIsOurs = m_expectOwnSelection && m_control->sourceActive();
        m_expectOwnSelection = false;
        ++m_serial;
        Q_EMIT selectionChanged(m_selectionIsOurs);
    };
    m_control->onSend = [this](const QString& mime, int fd) { answer(mime, fd); };
    // Our source was replaced, so m_held is emptied and answer() closes any later request
    // unanswered.
    m_control->onCancelled = [this] {
        m_selectionIsOurs = false;
        m_held.clear();
        Q_EMIT selectionLost();
    };
}

WaylandClipboard::~WaylandClipboard() = default;

QString WaylandClipboard::protocol() const {
    return m_control->protocol();
}

QStringList WaylandClipboard::offered() const {
    return m_control->offered();
}

bool WaylandClipboard::holdsSelection() const {
    return m_control->sourceActive() && m_selectionIsOurs;
}

void WaylandClipboard::answer(const QString& mime, int fd) {
    for (const ClipboardFormat& format : m_held) {
        if (format.mime == mime) {
            PipeWriter::start(fd, format.bytes, this);
            return;
        }
    }
    // A format we do not hold: closing the fd gives the reader end-of-file with no bytes.
    close(fd);
}

bool WaylandClipboard::write(const ClipboardContents& formats, int timeoutMs) {
    // Selections announced before ours are taken first, so the next one announced is ours.
    m_session.roundtrip(timeoutMs);
    m_held = ClipboardFormats::toOffer(formats);
    const QStringList mimes = ClipboardFormats::namesOf(m_held);
    // An empty list never counts as our selection.
    m_expectOwnSelection = !mimes.isEmpty();
    const quint64 before = m_serial;
    m_control->setSelection(mimes);
    // Any selection event after setSelection() confirms the write, compared by inequality only.
    return m_session.waitUntil([&] { return m_serial != before; }, timeoutMs);
}

WaylandClipboard::ReadResult WaylandClipboard::read(const Limits& limits) {
    // Started before the roundtrip, so the roundtrip's time counts against the limits that
    // readFormats() is given.
    QElapsedTimer clock;
    clock.start();
    ReadResult result;
    if (!m_session.roundtrip(limits.totalMs)) {
        result.status = m_session.broken() ? ReadStatus::Broken : ReadStatus::TimedOut;
        return result;
    }
    // Our own source would be answered by answer() through the event loop, which this blocking
    // read holds up.
    if (holdsSelection())
        return ClipboardRead::ownCopy(m_held);
    if (!m_control->hasSelection()) {
        result.status = ReadStatus::Empty;
        return result;
    }
    return ClipboardRead::readFormats(m_control->offered(), limits, clock,
                                      [this](const QString& mime) {
                                          ClipboardRead::Opened opened;
                                          int fds[2];
                                          // On failure the Opened is returned as constructed.
                                          if (pipe2(fds, O_CLOEXEC) != 0)
                                              return opened;
                                          m_control->receive(mime, fds[1]);
                                          // The write end is closed here, so the read end reaches
                                          // end-of-file once the owner closes its copy.
                                          close(fds[1]);
                                          opened.fd = fds[0];
                                          return opened;
                                      });
}

#include "MutterRemoteDesktop.h"

#include "DBusSignals.h"
#include "PipeWriter.h"
#include "XkbKeymap.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <fcntl.h>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");

QString errorText(const QDBusMessage& reply) {
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// Errors that say the session or mutter itself is gone, after which no call can work.
bool sessionGone(const QDBusMessage& reply) {
    static const QStringList gone = {QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                     QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
    return gone.contains(reply.errorName());
}

// mutter 43 sends the offered formats as a structure holding the list, (as), rather than the
// list itself.
QStringList mimeTypesOf(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value.toStringList();
    const auto argument = value.value<QDBusArgument>();
    QStringList mimes;
    if (argument.currentType() == QDBusArgument::StructureType) {
        argument.beginStructure();
        argument >> mimes;
        argument.endStructure();
    } else if (argument.currentType() == QDBusArgument::ArrayType) {
        argument >> mimes;
    }
    return mimes;
}

} // namespace

std::unique_ptr<MutterRemoteDesktop> MutterRemoteDesktop::start(QString* error,
                                                                const QDBusConnection& bus) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!bus.isConnected())
        return fail(QStringLiteral("there is no session bus: %1").arg(bus.lastError().message()));
    if (!bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return fail(
            QStringLiteral("%1 is not on the session bus: this is no GNOME session").arg(kService));
    QDBusMessage create =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kService, QStringLiteral("CreateSession"));
    const QDBusMessage created = bus.call(create, QDBus::Block, 5000);
    if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
        return fail(QStringLiteral("mutter made no remote-desktop session: ") + errorText(created));
    const QString path = created.arguments().first().value<QDBusObjectPath>().path();
    std::unique_ptr<MutterRemoteDesktop> desktop(new MutterRemoteDesktop(bus, path));
    for (const char* step : {"Start", "EnableClipboard"}) {
        const QString method = QString::fromLatin1(step);
        const QVariantList arguments =
            method == QLatin1String("Start") ? QVariantList() : QVariantList{QVariantMap()};
        const QDBusMessage reply = desktop->call(method, arguments, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return fail(QStringLiteral("mutter refused the remote-desktop session's %1: %2")
                            .arg(method, errorText(reply)));
    }
    // mutter tells the Clipboard it has now as the first change.
    desktop->catchUp(2000);
    return desktop;
}

MutterRemoteDesktop::MutterRemoteDesktop(const QDBusConnection& bus, const QString& path)
    : m_bus(bus), m_path(path),
      m_watcher(new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForUnregistration,
                                        this)) {
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &MutterRemoteDesktop::onClosed);
    m_bus.connect(kService, m_path, kSessionInterface, QStringLiteral("SelectionOwnerChanged"),
                  this, SLOT(onSelectionOwnerChanged(QVariantMap)));
    m_bus.connect(kService, m_path, kSessionInterface, QStringLiteral("SelectionTransfer"), this,
                  SLOT(onSelectionTransfer(QString, uint)));
    m_bus.connect(kService, m_path, kSessionInterface, QStringLiteral("Closed"), this,
                  SLOT(onClosed()));
}

MutterRemoteDesktop::~MutterRemoteDesktop() {
    if (m_open)
        m_bus.call(QDBusMessage::createMethodCall(kService, m_path, kSessionInterface,
                                                  QStringLiteral("Stop")),
                   QDBus::NoBlock);
}

QDBusMessage MutterRemoteDesktop::call(const QString& method, const QVariantList& arguments,
                                       int timeoutMs) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, m_path, kSessionInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, std::max(1, timeoutMs));
    if (reply.type() == QDBusMessage::ErrorMessage && sessionGone(reply))
        onClosed();
    return reply;
}

void MutterRemoteDesktop::takeSignals() {
    DBusSignals::take({m_watcher, this});
}

void MutterRemoteDesktop::catchUp(int timeoutMs) {
    // mutter answers in order, and Qt queues its signals before the answer that follows them.
    const QDBusMessage ping = m_bus.call(
        QDBusMessage::createMethodCall(
            kService, m_path, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
        QDBus::Block, std::max(1, timeoutMs));
    if (ping.type() == QDBusMessage::ErrorMessage && sessionGone(ping))
        onClosed();
    takeSignals();
}

bool MutterRemoteDesktop::waitUntil(const std::function<bool()>& done, int timeoutMs) {
    return DBusSignals::waitUntil(
               {m_watcher, this}, [&] { return done() || !m_open; }, timeoutMs) &&
           done();
}

bool MutterRemoteDesktop::sendKey(quint32 keysym, bool down, int timeoutMs) {
    return call(QStringLiteral("NotifyKeyboardKeysym"), {QVariant::fromValue(uint(keysym)), down},
                timeoutMs)
               .type() == QDBusMessage::ReplyMessage;
}

bool MutterRemoteDesktop::post(const QList<KeyChord>& chords, int timeoutMs) {
    QList<QList<quint32>> keysyms;
    for (const KeyChord& chord : chords) {
        QList<quint32> keys;
        for (const QString& name : chord.keys) {
            const quint32 keysym = XkbKeymap::keysymOf(name);
            if (keysym == 0)
                return false;
            keys << keysym;
        }
        keysyms << keys;
    }
    for (const QList<quint32>& keys : keysyms) {
        qsizetype pressed = 0;
        while (pressed < keys.size() && m_open && sendKey(keys[pressed], true, timeoutMs))
            ++pressed;
        // Let go of what went down, even when a press failed, so no key stays held.
        for (qsizetype i = pressed - 1; i >= 0; --i)
            sendKey(keys[i], false, timeoutMs);
        if (pressed < keys.size())
            return false;
    }
    return true;
}

ClipboardRead::Opened MutterRemoteDesktop::openFormat(const QString& mime, int timeoutMs) {
    ClipboardRead::Opened opened;
    QElapsedTimer clock;
    clock.start();
    QDBusMessage reply = call(QStringLiteral("SelectionRead"), {mime}, timeoutMs);
    // mutter reads one format at a time and counts the last one done a moment after its end came.
    while (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.LimitsExceeded") &&
           clock.elapsed() < timeoutMs) {
        QThread::msleep(5);
        reply = call(QStringLiteral("SelectionRead"), {mime}, int(timeoutMs - clock.elapsed()));
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.FileNotFound"))
            opened.failure = ReadStatus::Empty; // the owner went while it was read
        else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            opened.failure = ReadStatus::TimedOut;
        return opened;
    }
    const auto fd = reply.arguments().first().value<QDBusUnixFileDescriptor>();
    // The message's descriptor closes with it; the reader gets one of its own.
    opened.fd = fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    return opened;
}

MutterRemoteDesktop::ReadResult MutterRemoteDesktop::read(const Limits& limits) {
    QElapsedTimer clock;
    clock.start();
    catchUp(limits.totalMs);
    ReadResult result;
    if (!m_open)
        return result;
    if (m_selectionIsOurs)
        return ClipboardRead::ownCopy(m_held);
    if (m_offered.isEmpty()) {
        result.status = ReadStatus::Empty;
        return result;
    }
    return ClipboardRead::readFormats(m_offered, limits, clock, [&](const QString& mime) {
        return openFormat(mime, int(limits.totalMs - clock.elapsed()));
    });
}

bool MutterRemoteDesktop::write(const ClipboardContents& formats, int timeoutMs) {
    // Changes told before ours are taken first, so the next one told is ours.
    catchUp(timeoutMs);
    m_held = ClipboardFormats::toOffer(formats);
    const QStringList mimes = ClipboardFormats::namesOf(m_held);
    if (!mimes.isEmpty())
        return setSelection(mimes, timeoutMs);
    if (!m_selectionIsOurs && m_offered.isEmpty())
        return m_open;
    // mutter lets a session empty only a Clipboard it owns: it takes it first, with a format
    // nobody asks for.
    if (!m_selectionIsOurs &&
        !setSelection({QStringLiteral("application/x-vellora-nothing")}, timeoutMs))
        return false;
    return setSelection({}, timeoutMs);
}

bool MutterRemoteDesktop::setSelection(const QStringList& mimes, int timeoutMs) {
    // No list at all, rather than an empty one (which mutter refuses), leaves nobody owning it.
    QVariantMap options;
    if (!mimes.isEmpty())
        options.insert(QStringLiteral("mime-types"), mimes);
    const quint64 before = m_serial;
    const QDBusMessage reply = call(QStringLiteral("SetSelection"), {options}, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        m_held.clear();
        return false;
    }
    return waitUntil([&] { return mimes.isEmpty() ? m_serial != before : m_ownSerial > before; },
                     timeoutMs);
}

void MutterRemoteDesktop::onSelectionOwnerChanged(const QVariantMap& options) {
    const bool wasOurs = m_selectionIsOurs;
    m_selectionIsOurs = options.value(QStringLiteral("session-is-owner")).toBool();
    m_offered = mimeTypesOf(options.value(QStringLiteral("mime-types")));
    ++m_serial;
    if (m_selectionIsOurs)
        m_ownSerial = m_serial;
    if (wasOurs && !m_selectionIsOurs) {
        m_held.clear();
        Q_EMIT selectionLost();
    }
    Q_EMIT selectionChanged(m_selectionIsOurs);
}

void MutterRemoteDesktop::onSelectionTransfer(const QString& mime, uint serial) {
    const auto done = [this, serial](bool complete) {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, m_path, kSessionInterface,
                                                              QStringLiteral("SelectionWriteDone"));
        message.setArguments({QVariant::fromValue(serial), complete});
        m_bus.call(message, QDBus::NoBlock);
    };
    for (const ClipboardFormat& format : m_held) {
        if (format.mime != mime)
            continue;
        const QDBusMessage reply =
            call(QStringLiteral("SelectionWrite"), {QVariant::fromValue(serial)});
        const auto fd = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
        const int own = fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
        if (own < 0)
            break;
        connect(PipeWriter::start(own, format.bytes, this), &PipeWriter::finished, this, done);
        return;
    }
    done(false);
}

void MutterRemoteDesktop::onClosed() {
    if (!m_open)
        return;
    m_open = false;
    m_selectionIsOurs = false;
    m_offered.clear();
    m_held.clear();
    Q_EMIT closed();
}

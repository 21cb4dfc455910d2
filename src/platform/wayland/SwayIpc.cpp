/*
 * Speaks sway's IPC over its Unix socket. Each message is a header made of the magic, the payload
 * length and the type, both lengths in native byte order, followed by the payload. connect opens
 * the socket and checks it with GetVersion. request writes a frame and reads the reply's header
 * and payload under one deadline. Any failure closes the socket, so later requests fail at once.
 * run turns a command reply into error text, and windows walks the GetTree JSON.
 */
#include "SwayIpc.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The magic is used without its terminator, so its length is given separately.
constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kMagicLength = 6;
// 6 bytes of magic, then 4 bytes of payload length and 4 bytes of type: 14 bytes.
constexpr qsizetype kHeaderLength = kMagicLength + 8;

// A node counts as a window when it has an app_id or a positive pid. Parents come before their
// children, and each node's tiled children come before its floating ones.
void collectWindows(const QJsonObject& node, std::vector<SwayIpc::Window>& out) {
    const QString appId = node.value(QLatin1String("app_id")).toString();
    // JSON numbers are doubles; a missing pid gives 0.
    const qint64 pid = qint64(node.value(QLatin1String("pid")).toDouble());
    if (!appId.isEmpty() || pid > 0) {
        // A missing rect gives a zero rectangle.
        const QJsonObject rect = node.value(QLatin1String("rect")).toObject();
        const auto number = [&rect](const char* key) {
            return rect.value(QLatin1String(key)).toInt();
        };
        out.push_back(
            {qint64(node.value(QLatin1String("id")).toDouble()), appId, pid,
             node.value(QLatin1String("name")).toString(),
             node.value(QLatin1String("focused")).toBool(),
             node.value(QLatin1String("type")).toString() == QLatin1String("floating_con"),
             QRect(number("x"), number("y"), number("width"), number("height"))});
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            collectWindows(child.toObject(), out);
}

// Writes or reads all of bytes before the deadline; false when the socket failed or stalled.
bool transfer(int fd, char* data, qsizetype size, bool writing, const QElapsedTimer& clock,
              int timeoutMs) {
    // The clock is shared across calls, so a header and payload read after a write all fit inside
    // one timeoutMs.
    qsizetype done = 0;
    while (done < size) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd p{fd, short(writing ? POLLOUT : POLLIN), 0};
        // A poll timeout or error only loops back, where the deadline is checked again.
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        // MSG_NOSIGNAL turns writing to a closed peer into an error instead of SIGPIPE.
        const ssize_t n = writing ? send(fd, data + done, size_t(size - done), MSG_NOSIGNAL)
                                  : recv(fd, data + done, size_t(size - done), 0);
        // On recv, 0 means the peer closed the connection.
        if (n == 0)
            return false;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

std::unique_ptr<SwayIpc> SwayIpc::connect(const QString& path, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    // An empty path means $SWAYSOCK.
    const QByteArray socketPath = path.isEmpty() ? qgetenv("SWAYSOCK") : path.toLocal8Bit();
    if (socketPath.isEmpty())
        return fail(QStringLiteral("SWAYSOCK is not set"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminator; because address was zeroed, the copy comes out
    // terminated.
    if (size_t(socketPath.size()) >= sizeof address.sun_path)
        return fail(QStringLiteral("the sway socket's path is too long"));
    memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // SOCK_CLOEXEC keeps programs started later from inheriting the socket.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        close(fd);
        return fail(QStringLiteral("cannot connect to sway at %1: %2")
                        .arg(QString::fromLocal8Bit(socketPath), why));
    }
    std::unique_ptr<SwayIpc> ipc(new SwayIpc(fd));
    // If sway does not answer, request has already closed the fd and set it to -1, so the
    // destructor does not close it again.
    if (!ipc->request(GetVersion, QByteArray()).ok)
        return fail(
            QStringLiteral("sway does not answer on %1").arg(QString::fromLocal8Bit(socketPath)));
    return ipc;
}

SwayIpc::SwayIpc(int fd) : m_fd(fd) {}

SwayIpc::~SwayIpc() {
    if (m_fd >= 0)
        close(m_fd);
}

QByteArray SwayIpc::frame(quint32 type, const QByteArray& payload) {
    // For example, a 4-byte payload such as "exit" gives a 14-byte header plus 4 bytes: 18 in all.
    QByteArray message(kMagic, kMagicLength);
    const quint32 length = quint32(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    return message + payload;
}

qint64 SwayIpc::payloadLength(const QByteArray& header) {
    // Returns -1 for a header of the wrong size or magic; the reply's type is not checked.
    if (header.size() != kHeaderLength || !header.startsWith(kMagic))
        return -1;
    quint32 length = 0;
    memcpy(&length, header.constData() + kMagicLength, sizeof length);
    return length;
}

SwayIpc::Reply SwayIpc::request(quint32 type, const QByteArray& payload, int timeoutMs) {
    Reply reply;
    if (m_fd < 0)
        return reply;
    QElapsedTimer clock;
    clock.start();
    QByteArray message = frame(type, payload);
    QByteArray header(kHeaderLength, '\0');
    bool ok = transfer(m_fd, message.data(), message.size(), true, clock, timeoutMs) &&
              transfer(m_fd, header.data(), header.size(), false, clock, timeoutMs);
    // A failed write or header read also gives -1, so no payload is read.
    const qint64 length = ok ? payloadLength(header) : -1;
    if (length >= 0) {
        reply.payload.resize(length);
        ok = transfer(m_fd, reply.payload.data(), length, false, clock, timeoutMs);
    }
    reply.ok = ok && length >= 0;
    // On any failure the socket is closed and the payload is cleared, so callers only check ok.
    if (!reply.ok) {
        close(m_fd);
        m_fd = -1;
        reply.payload.clear();
    }
    return reply;
}

QString SwayIpc::commandError(const QByteArray& reply) {
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    // A command reply is an array with one object per command.
    if (!document.isArray())
        return QStringLiteral("sway gave no list of results");
    // The first failure wins: [{"success":true},{"success":false,"error":"x"}] gives "x". An empty
    // array means success.
    for (const QJsonValue& result : document.array()) {
        const QJsonObject object = result.toObject();
        if (!object.value(QLatin1String("success")).toBool()) {
            const QString error = object.value(QLatin1String("error")).toString();
            return error.isEmpty() ? QStringLiteral("sway refused the command") : error;
        }
    }
    return QString();
}

QString SwayIpc::run(const QString& commands, int timeoutMs) {
    const Reply reply = request(RunCommand, commands.toUtf8(), timeoutMs);
    if (!reply.ok)
        return QStringLiteral("sway did not answer");
    return commandError(reply.payload);
}

std::vector<SwayIpc::Window> SwayIpc::windowsOfTree(const QByteArray& tree) {
    std::vector<Window> out;
    // JSON that is not an object gives an empty object, and so no windows.
    collectWindows(QJsonDocument::fromJson(tree).object(), out);
    return out;
}

std::vector<SwayIpc::Window> SwayIpc::windows(int timeoutMs) {
    const Reply reply = request(GetTree, QByteArray(), timeoutMs);
    // A failed request gives an empty list, which looks the same as a tree with no windows.
    return reply.ok ? windowsOfTree(reply.payload) : std::vector<Window>();
}

QString SwayIpc::bindOnRelease(const QString& chord, const QString& command) {
    // chord and command are placed in the command text as they are, with no quoting.
    return run(QStringLiteral("bindsym --release %1 exec %2").arg(chord, command));
}

QString SwayIpc::unbindOnRelease(const QString& chord) {
    return run(QStringLiteral("unbindsym --release %1").arg(chord));
}

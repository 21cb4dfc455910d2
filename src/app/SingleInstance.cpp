#include "SingleInstance.h"

#include "PressCommand.h"

#include "platform/Timer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kAnswerMs = 3000;
const QByteArray kForward = "forward\n";
const QByteArray kPress = "press ";
// The longest line a later copy says: "press" and the longest name.
constexpr int kMaxLine = 64;

// Returns why a folder is not one in which only this user can make a socket, or an empty text.
// Checked on the folder itself, not on what a link points to: a link another user made could
// point elsewhere tomorrow.
QString whyNotPrivate(const QString& folder) {
    struct stat about {};
    if (::lstat(QFile::encodeName(folder).constData(), &about) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(about.st_mode))
        return QStringLiteral("it is a link");
    if (!S_ISDIR(about.st_mode))
        return QStringLiteral("it is not a folder");
    if (about.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((about.st_mode & 07777) != 0700) {
        return QStringLiteral("others may use it (its mode is %1, not 0700)")
            .arg(about.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return QString();
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameFor(const QString& user, const QString& display) {
    QString screenless = display;
    // ":1.0" names the first screen of display ":1": the same server.
    static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
    screenless.replace(screen, QStringLiteral("\\1"));
    QString name = QStringLiteral("vellora-%1-%2").arg(user, screenless);
    // A socket file name: no folder separators.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

SingleInstance::Place SingleInstance::placeFor(const QString& name, const QString& runtimeFolder,
                                               const QString& tempFolder) {
    if (!runtimeFolder.isEmpty() && whyNotPrivate(runtimeFolder).isEmpty())
        return {runtimeFolder + QLatin1Char('/') + name, QString()};
    // In the shared temporary folder anybody could have made this folder first, so it is used
    // only as the check finds it, never repaired.
    const QString folder = tempFolder + QStringLiteral("/vellora-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
        ::chmod(QFile::encodeName(folder).constData(), 0700); // whatever the umask left
    const QString why = whyNotPrivate(folder);
    if (why.isEmpty())
        return {folder + QLatin1Char('/') + name, QString()};
    return {QString(),
            QStringLiteral("Vellora cannot tell whether it already runs on this display: the "
                           "folder \"%1\" that would hold its socket cannot be trusted (%2).  "
                           "This copy starts on its own; remove that folder, or set "
                           "XDG_RUNTIME_DIR to a folder of yours with mode 0700.")
                .arg(folder, why)};
}

SingleInstance::Place SingleInstance::placeFor(const QString& name) {
    return placeFor(name, qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

bool SingleInstance::handOver(const QString& press) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(press.isEmpty() ? kForward : kPress + press.toUtf8() + '\n');
    return socket.waitForBytesWritten(kAnswerMs);
}

bool SingleInstance::listen() {
    // Two copies started at once (a login autostart run twice) both find nobody in handOver();
    // the one that listened first keeps its socket. Listening with access options replaces a
    // socket file of that name, so ask first.
    QLocalSocket other;
    other.connectToServer(m_name);
    if (other.waitForConnected(kAnswerMs))
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Nobody answers on it, so the socket is a crashed copy's leftover.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket* socket) {
    const auto close = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    if (m_served >= kMaxConnections) {
        close();
        return;
    }
    ++m_served;
    connect(socket, &QObject::destroyed, this, [this] { --m_served; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto* idle = new Timer(QStringLiteral("SingleInstanceIdleTimer"), kIdleMs, socket);
    idle->setAction(close);
    idle->setMode(Timer::ModeSingle);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, close] {
        if (!socket->canReadLine()) {
            // A later copy says one short line; anything longer is not one.
            if (socket->bytesAvailable() > kMaxLine)
                close();
            return;
        }
        const QByteArray line = socket->readLine(kMaxLine + 1);
        socket->disconnectFromServer();
        if (line == kForward) {
            Q_EMIT comeForward();
        } else if (line.startsWith(kPress) && line.endsWith('\n')) {
            const QString name = QString::fromUtf8(line.mid(kPress.size()).chopped(1));
            // The later copy checked the name; one that did not is no copy of ours.
            if (PressCommand::isCommand(name))
                Q_EMIT pressed(name);
            else if (PressCommand::isShortcut(name))
                Q_EMIT shortcutPressed(name);
        }
    });
}

#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

namespace {
constexpr int kAnswerMs = 3000;
const QByteArray kForward = "forward\n";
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

bool SingleInstance::handOver() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(kForward);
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
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == kForward)
                    Q_EMIT comeForward();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

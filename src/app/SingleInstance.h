#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One copy of Vellora per user and display: the first copy listens on a local socket whose
// name holds both; a later one hands over to it (the running copy comes forward, or carries out
// the command the later one was started with) and ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // A connection that has said nothing for this long is closed.
    static constexpr int kIdleMs = 5000;
    // At most this many connections are served at once; a further one is closed at once, so
    // that idle connections cannot take all the open files a print needs.
    static constexpr int kMaxConnections = 16;

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Returns the socket name for this user on this display (":1" and ":1.0" are one display).
    static QString nameFor(const QString& user, const QString& display);

    // Where the socket lives: a folder in which only this user can make a socket, so that no
    // other user's socket can stand in for a running copy.
    struct Place {
        QString path;    // the socket's full path, or a null text when there is no such folder
        QString problem; // why there is none, for the user
    };
    // Returns the place for a socket name: in runtimeFolder ($XDG_RUNTIME_DIR) when that is a
    // folder of this user's that nobody else may open, else in "vellora-<uid>" inside
    // tempFolder, made with mode 0700 when missing and used only when it is such a folder too.
    static Place placeFor(const QString& name, const QString& runtimeFolder,
                          const QString& tempFolder);
    // The same for this session: $XDG_RUNTIME_DIR and the system's temporary folder.
    static Place placeFor(const QString& name);

    // Asks a running copy to come forward, or, given a command name, to carry that out instead;
    // returns whether one answered.
    bool handOver(const QString& press = QString());

    // Listens for later copies; a socket left by a copy that crashed is removed first. Returns
    // whether it listens: false also when another copy began listening since handOver().
    bool listen();

Q_SIGNALS:
    // A later copy asked this one to come forward.
    void comeForward();
    // A later copy was started with "--press name": a command (PressCommand::isCommand).
    void pressed(const QString& name);
    // The same for a shortcut's name ("ctrl-alt-p"), which a desktop binding ran.
    void shortcutPressed(const QString& name);

private:
    void serve(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
    int m_served = 0;
};

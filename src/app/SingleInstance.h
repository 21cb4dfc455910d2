#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One copy of Vellora per user and display: the first copy listens on a local socket whose
// name holds both; a later one hands over to it (the running copy comes forward) and ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Returns the socket name for this user on this display (":1" and ":1.0" are one display).
    static QString nameFor(const QString& user, const QString& display);

    // Asks a running copy to come forward; returns whether one answered.
    bool handOver();

    // Listens for later copies; a socket left by a copy that crashed is removed first. Returns
    // whether it listens: false also when another copy began listening since handOver().
    bool listen();

Q_SIGNALS:
    // A later copy asked this one to come forward.
    void comeForward();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Resident memory of a process in kB, from the kernel's account of it; -1 when it is gone.
inline long residentKb(const QString& pid = QStringLiteral("self")) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// How many rounds a soak runs: the environment's variable, or a smoke run's few.
inline int soakRounds(const char* variable, int smoke) {
    const int wanted = qEnvironmentVariableIntValue(variable);
    return wanted > 0 ? wanted : smoke;
}

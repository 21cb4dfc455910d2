/*
 * Hands a Clipboard snapshot to a separate keeper process. handOver spawns the program in its own
 * session with one end of a Unix socket pair as its stdin and stdout. It then writes the encoded
 * formats, shuts its writing side and waits for an "ok" line, all under one two-second deadline.
 * Qt's picture object travels as PNG bytes, since the keeper gets only bytes. Once spawned, a
 * child that fails or stays silent is killed, and the child is reaped before handOver returns.
 */
#include "ClipboardKeeper.h"

#include "ClipboardSnapshot.h"
#include "KeeperPayload.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A single deadline for sending and answering together, not one for each.
constexpr int kAnswerMs = 2000;
const QString kProgramName = QStringLiteral("vellora-clipboard-keeper");

std::vector<KeeperPayload::Format> payloadOf(const ClipboardSnapshot& snapshot) {
    std::vector<KeeperPayload::Format> formats;
    for (const ClipboardSnapshot::Format& f : snapshot.withPictureBytes())
        formats.push_back({f.name.toStdString(), f.bytes.toStdString()});
    return formats;
}

// Sends all of bytes, waiting while the keeper reads; false when it stops reading in time.
bool sendAll(int fd, const std::string& bytes, const QDeadlineTimer& deadline) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        pollfd ready{fd, POLLOUT, 0};
        // A poll that fails or times out ends the send as failed, even if part of the payload went
        // through.
        if (poll(&ready, 1, int(deadline.remainingTime())) <= 0)
            return false;
        // With MSG_NOSIGNAL, a keeper that closed its end yields an error here instead of a
        // SIGPIPE that would end Vellora.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // EINTR and EAGAIN are retried under the same deadline.
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (n > 0)
            sent += size_t(n);
    }
    return true;
}

// Reads the keeper's answer line; true for "ok".
bool answeredOk(int fd, const QDeadlineTimer& deadline) {
    QByteArray answer;
    while (!answer.contains('\n')) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, int(deadline.remainingTime())) <= 0)
            return false;
        char buffer[64];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // The keeper closed its end before writing a whole line.
        if (n == 0)
            return false;
        if (n > 0)
            answer.append(buffer, n);
        else if (errno != EINTR)
            return false;
    }
    // Any other line, or extra text before "ok", counts as a refusal.
    return answer.startsWith("ok\n");
}

// Closes its descriptor on every return path, so early failures leak neither end of the pair.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            close(fd);
    }
};

} // namespace

namespace ClipboardKeeper {

QString program() {
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + kProgramName;
    // Empty when the file is missing or cannot be executed.
    return QFileInfo(path).isExecutable() ? path : QString();
}

bool handOver(const QString& program, const QString& backend, const ClipboardSnapshot& snapshot) {
    int pair[2];
    // SOCK_CLOEXEC keeps both ends out of other programs; the dup2 actions below give the child
    // copies without that flag.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    Fd ours{pair[0]};
    Fd theirs{pair[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, theirs.fd, STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, default signals and none blocked: a logout's or a terminal's signals to
    // Vellora are not the keeper's.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray path = QFileInfo(program).absoluteFilePath().toLocal8Bit();
    const QByteArray argument = backend.toLocal8Bit();
    char* argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(argument.constData()),
                    nullptr};
    pid_t child = 0;
    const int started = posix_spawn(&child, path.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0)
        return false;
    // Vellora's copy of the child's end must go, or the keeper closing its end would never show
    // here as end of file.
    close(theirs.fd);
    theirs.fd = -1;

    const QDeadlineTimer deadline(kAnswerMs);
    const bool sent = sendAll(ours.fd, KeeperPayload::encode(payloadOf(snapshot)), deadline);
    // Tells the keeper the payload is complete while the socket stays open for its answer.
    shutdown(ours.fd, SHUT_WR);
    const bool ok = sent && answeredOk(ours.fd, deadline);
    // The child leaves the keeper running on its own and ends at once; a keeper that did not
    // answer is ended here.
    if (!ok)
        kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, retrying when a signal interrupts waitpid.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ok;
}

} // namespace ClipboardKeeper

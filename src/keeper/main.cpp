// The keeper: serves a Clipboard that Vellora gave back to the user, so that it stays on the
// Clipboard after Vellora quits, is killed or crashes, as long as no other program takes it.
//
// Started by Vellora with "x11" or "wayland" and a socket as standard input and output: it reads
// the formats until the end of input, leaves Vellora's process tree, takes the Clipboard, answers
// "ok" (or "failed") and serves until another program takes the Clipboard.
#include "WaylandSelectionOwner.h"
#include "X11SelectionOwner.h"
#include "platform/KeeperPayload.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// More than any Clipboard Vellora keeps (its reads stop at a fraction of this).
constexpr size_t kMaxInput = size_t(2) << 30;

bool readAll(std::string& into) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (into.size() + size_t(got) > kMaxInput)
            return false;
        into.append(buffer, size_t(got));
    }
}

void say(const char* answer) {
    const size_t length = std::strlen(answer);
    if (write(STDOUT_FILENO, answer, length) != ssize_t(length))
        return;
}

void detachFromVellora() {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    if (chdir("/") != 0)
        return;
}

// Takes the Clipboard, tells Vellora, and serves it until another program takes it.
template <typename Owner> int keep(Owner&& owner) {
    if (!owner.take()) {
        say("failed\n");
        return 1;
    }
    say("ok\n");
    detachFromVellora();
    return owner.serve();
}

} // namespace

int main(int argc, char** argv) {
    const bool x11 = argc == 2 && std::strcmp(argv[1], "x11") == 0;
    const bool wayland = argc == 2 && std::strcmp(argv[1], "wayland") == 0;
    if (!x11 && !wayland) {
        std::fprintf(stderr, "vellora-clipboard-keeper: started by Vellora only\n");
        return 2;
    }
    std::string input;
    std::vector<KeeperPayload::Format> formats;
    if (!readAll(input) || !KeeperPayload::decode(input, formats)) {
        say("failed\n");
        return 1;
    }
    std::string().swap(input);
    // Not Vellora's child: it would otherwise wait on our end, and outlive us as a zombie.
    const pid_t child = fork();
    if (child < 0) {
        say("failed\n");
        return 1;
    }
    if (child > 0)
        _exit(0);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
    if (wayland)
        return keep(WaylandSelectionOwner(std::move(formats)));
    return keep(X11SelectionOwner(std::move(formats)));
}

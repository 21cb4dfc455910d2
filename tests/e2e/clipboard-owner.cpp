// Another program that takes the Clipboard through data-control and offers formats given as
// "MIME=FILE" (the file's bytes; the last "=" ends the type) or "MIME!" (offered, never written: a
// hung owner). It prints "ready" once it holds the Clipboard and keeps it until it is ended or the
// Clipboard is taken.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

namespace {

// The registry and source listeners share this state through their user-data pointer, and main's
// loop reads cancelled.
struct Owner {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    std::map<std::string, std::string> data; // by MIME type; absent: never answered
    bool cancelled = false;
};

void global(void* d, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* owner = static_cast<Owner*>(d);
    // Only the first seat is bound; if several data-control managers were announced, the last one
    // bound would be kept.
    if (strcmp(interface, wl_seat_interface.name) == 0 && !owner->seat)
        owner->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        owner->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}

// Called when another client reads a type; the loop goes on after partial writes and stops at the
// first zero or failing write, then closes the descriptor so the reader sees the end.
void send(void* d, zwlr_data_control_source_v1*, const char* mime, int32_t fd) {
    auto* owner = static_cast<Owner*>(d);
    const auto it = owner->data.find(mime);
    if (it == owner->data.end())
        return; // hung: the descriptor stays open and nothing is written
    const std::string& bytes = it->second;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
}

// Another client has taken the Clipboard, so the dispatch loop in main stops.
void cancelled(void* d, zwlr_data_control_source_v1*) {
    static_cast<Owner*>(d)->cancelled = true;
}

} // namespace

int main(int argc, char** argv) {
    Owner owner;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 2;
    }
    static const wl_registry_listener registryListener = {global, nullptr};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &owner);
    // One roundtrip delivers the globals, so the check below sees the seat and the manager.
    wl_display_roundtrip(display);
    if (!owner.seat || !owner.manager) {
        fprintf(stderr, "no seat or no wlr data-control\n");
        return 3;
    }
    zwlr_data_control_source_v1* source =
        zwlr_data_control_manager_v1_create_data_source(owner.manager);
    static const zwlr_data_control_source_v1_listener sourceListener = {send, cancelled};
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, &owner);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing '!' offers the type without adding it to data, so send later leaves the
        // reader hanging.
        if (!arg.empty() && arg.back() == '!') {
            zwlr_data_control_source_v1_offer(source, arg.substr(0, arg.size() - 1).c_str());
            continue;
        }
        // rfind splits at the last '=', so "text/plain;charset=utf-8=/tmp/a" gives type
        // "text/plain;charset=utf-8" and file "/tmp/a".
        const size_t eq = arg.rfind('=');
        if (eq == std::string::npos) {
            fprintf(stderr, "expected MIME=FILE or MIME!: %s\n", arg.c_str());
            return 4;
        }
        std::ifstream file(arg.substr(eq + 1), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        owner.data[arg.substr(0, eq)] = bytes.str();
        zwlr_data_control_source_v1_offer(source, arg.substr(0, eq).c_str());
    }
    zwlr_data_control_device_v1* device =
        zwlr_data_control_manager_v1_get_data_device(owner.manager, owner.seat);
    zwlr_data_control_device_v1_set_selection(device, source);
    // This roundtrip sends the selection request to the compositor before "ready" is printed.
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    // Dispatches events until the source is cancelled or the connection fails, and both ways end
    // with exit code 0.
    while (!owner.cancelled && wl_display_dispatch(display) != -1) {
    }
    wl_display_disconnect(display);
    return 0;
}

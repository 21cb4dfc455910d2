#include "WaylandSelectionOwner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

namespace {

// A reader that stops reading may hold one answer this long before it is given up, so that it
// cannot keep the others waiting for good.
constexpr int kWriteStallMs = 5000;

} // namespace

struct WaylandSelectionOwner::State {
    std::vector<KeeperPayload::Format> formats;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    zwlr_data_control_source_v1* source = nullptr;
    bool cancelled = false;

    ~State() {
        if (source)
            zwlr_data_control_source_v1_destroy(source);
        if (device)
            zwlr_data_control_device_v1_destroy(device);
        if (manager)
            zwlr_data_control_manager_v1_destroy(manager);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    void answer(const char* mime, int fd) {
        for (const KeeperPayload::Format& f : formats) {
            if (f.name == mime) {
                writeAll(fd, f.bytes);
                break;
            }
        }
        close(fd);
    }

    static void writeAll(int fd, const std::string& bytes) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += size_t(n);
            } else if (n < 0 && errno == EAGAIN) {
                pollfd ready{fd, POLLOUT, 0};
                if (poll(&ready, 1, kWriteStallMs) <= 0)
                    return;
            } else if (n < 0 && errno != EINTR) {
                return;
            }
        }
    }
};

namespace {

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* s = static_cast<WaylandSelectionOwner::State*>(data);
    if (!s->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        s->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, version < 2 ? version : 2));
    } else if (!s->manager &&
               std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        s->manager = static_cast<zwlr_data_control_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_data_control_manager_v1_interface, version < 2 ? version : 2));
    }
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {onGlobal, onGlobalRemove};

void onSend(void* data, zwlr_data_control_source_v1*, const char* mime, int32_t fd) {
    static_cast<WaylandSelectionOwner::State*>(data)->answer(mime, fd);
}

void onCancelled(void* data, zwlr_data_control_source_v1*) {
    static_cast<WaylandSelectionOwner::State*>(data)->cancelled = true;
}

const zwlr_data_control_source_v1_listener kSource = {onSend, onCancelled};

// Other programs' Clipboards are of no interest here: their offers are let go at once.
void onDataOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
void onSelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    if (offer)
        zwlr_data_control_offer_v1_destroy(offer);
}
void onFinished(void* data, zwlr_data_control_device_v1*) {
    static_cast<WaylandSelectionOwner::State*>(data)->cancelled = true;
}
void onPrimary(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    if (offer)
        zwlr_data_control_offer_v1_destroy(offer);
}

const zwlr_data_control_device_v1_listener kDevice = {onDataOffer, onSelection, onFinished,
                                                      onPrimary};

} // namespace

WaylandSelectionOwner::WaylandSelectionOwner(std::vector<KeeperPayload::Format> formats)
    : m_state(std::make_unique<State>()) {
    m_state->formats = std::move(formats);
}

WaylandSelectionOwner::~WaylandSelectionOwner() = default;

bool WaylandSelectionOwner::take() {
    State& s = *m_state;
    s.display = wl_display_connect(nullptr);
    if (!s.display)
        return false;
    s.registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(s.registry, &kRegistry, &s);
    if (wl_display_roundtrip(s.display) < 0 || !s.seat || !s.manager)
        return false;
    s.device = zwlr_data_control_manager_v1_get_data_device(s.manager, s.seat);
    zwlr_data_control_device_v1_add_listener(s.device, &kDevice, &s);
    s.source = zwlr_data_control_manager_v1_create_data_source(s.manager);
    zwlr_data_control_source_v1_add_listener(s.source, &kSource, &s);
    for (const KeeperPayload::Format& f : s.formats)
        zwlr_data_control_source_v1_offer(s.source, f.name.c_str());
    zwlr_data_control_device_v1_set_selection(s.device, s.source);
    return wl_display_roundtrip(s.display) >= 0 && !s.cancelled;
}

int WaylandSelectionOwner::serve() {
    State& s = *m_state;
    while (!s.cancelled) {
        if (wl_display_dispatch(s.display) < 0)
            return 1;
    }
    return 0;
}

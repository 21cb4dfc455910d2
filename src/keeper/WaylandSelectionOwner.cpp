/*
 * Makes this process own the Wayland clipboard selection with a fixed set of formats, and answers
 * paste requests until another client takes the selection over. take connects to the display and
 * binds the first seat and the data-control managers in one roundtrip. It picks the ext protocol
 * over the wlr one and offers every format. serve then dispatches events; each send request writes
 * the matching format's bytes to the reader's descriptor. State is shared as the listener data of
 * the registry, device and source, and is torn down in one place by its destructor.
 */
#include "WaylandSelectionOwner.h"

#include "platform/wayland/DataControlTraits.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// A reader that stops reading may hold one answer this long before it is given up, so that it
// cannot keep the others waiting for good.
constexpr int kWriteStallMs = 5000;

// The descriptor is made non-blocking, so a full pipe gives EAGAIN instead of blocking. poll then
// waits up to kWriteStallMs for room, and a timeout or error drops the rest. EINTR retries the
// write, and any other error stops it.
void writeAll(int fd, const std::string& bytes) {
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

} // namespace

// The selection taken through one of the two data-control protocols.
struct Selection {
    virtual ~Selection() = default;
    // Offers the formats as the seat's selection.
    virtual void take(wl_seat* seat, const std::vector<KeeperPayload::Format>& formats) = 0;
};

struct WaylandSelectionOwner::State {
    std::vector<KeeperPayload::Format> formats;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    void* extManager = nullptr;
    void* wlrManager = nullptr;
    std::unique_ptr<Selection> selection;
    bool cancelled = false;

    // Protocol objects go first (the source, device and manager inside selection), then the seat
    // and registry, and the connection is closed last, after every proxy on it.
    ~State() {
        selection.reset();
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    // A MIME type no format matches gets no bytes. The descriptor is still closed, so the reader
    // sees an empty answer rather than waiting.
    void answer(const char* mime, int fd) {
        for (const KeeperPayload::Format& f : formats) {
            if (f.name == mime) {
                writeAll(fd, f.bytes);
                break;
            }
        }
        close(fd);
    }
};

namespace {

using State = WaylandSelectionOwner::State;

template <typename T> class SelectionOn final : public Selection {
public:
    // The manager comes from the registry as void*, and is cast here to the protocol's own manager
    // type.
    SelectionOn(State& state, void* manager)
        : m_state(state), m_manager(static_cast<typename T::Manager*>(manager)) {}
    ~SelectionOn() override {
        if (m_source)
            T::destroy(m_source);
        if (m_device)
            T::destroy(m_device);
        T::destroy(m_manager);
    }

    // Every format is offered on the source before select, since the selection carries the types
    // offered up to that point.
    void take(wl_seat* seat, const std::vector<KeeperPayload::Format>& formats) override {
        m_device = T::device(m_manager, seat);
        T::listen(m_device, &kDevice, &m_state);
        m_source = T::source(m_manager);
        T::listen(m_source, &kSource, &m_state);
        for (const KeeperPayload::Format& f : formats)
            T::offer(m_source, f.name.c_str());
        T::select(m_device, m_source);
    }

private:
    using Offer = typename T::Offer;

    static void send(void* data, typename T::Source*, const char* mime, int32_t fd) {
        static_cast<State*>(data)->answer(mime, fd);
    }
    static void cancelled(void* data, typename T::Source*) {
        static_cast<State*>(data)->cancelled = true;
    }
    // Other programs' Clipboards are of no interest here: their offers are let go at once.
    static void dataOffer(void*, typename T::Device*, Offer*) {}
    // Bound to two listener slots, so each offer named as a selection is destroyed at once.
    static void letGo(void*, typename T::Device*, Offer* offer) {
        if (offer)
            T::destroy(offer);
    }
    // A finished device can no longer hold the selection, so it ends serve the same way a
    // cancelled source does.
    static void finished(void* data, typename T::Device*) {
        static_cast<State*>(data)->cancelled = true;
    }

    static constexpr
        typename T::SourceListener kSource = {&SelectionOn::send, &SelectionOn::cancelled};
    static constexpr typename T::DeviceListener kDevice = {
        &SelectionOn::dataOffer, &SelectionOn::letGo, &SelectionOn::finished, &SelectionOn::letGo};

    State& m_state;
    typename T::Manager* m_manager;
    typename T::Device* m_device = nullptr;
    typename T::Source* m_source = nullptr;
};

// Binds the manager of T's protocol when interface is it; returns whether it was.
template <typename T>
bool binds(wl_registry* registry, uint32_t name, const char* interface, uint32_t version,
           void*& manager) {
    // Only the first advertisement of the manager is bound. The version is capped at 2, so a
    // compositor advertising 3 is bound at 2.
    if (manager || std::strcmp(interface, T::managerInterface()->name) != 0)
        return false;
    manager = wl_registry_bind(registry, name, T::managerInterface(), version < 2 ? version : 2);
    return true;
}

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* s = static_cast<State*>(data);
    // Only the first seat advertised is bound; later seats are ignored.
    if (!s->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        s->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, version < 2 ? version : 2));
        return;
    }
    // The ext interface is tried first; a global that matches it returns before the wlr check.
    if (binds<DataControlTraits::ExtTraits>(registry, name, interface, version, s->extManager))
        return;
    binds<DataControlTraits::WlrTraits>(registry, name, interface, version, s->wlrManager);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {onGlobal, onGlobalRemove};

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
    // The roundtrip makes sure every global has been announced and bound before the seat is
    // checked.
    if (wl_display_roundtrip(s.display) < 0 || !s.seat)
        return false;
    // The standard protocol where the compositor offers it (newer Plasma offers only that one).
    if (s.extManager) {
        s.selection = std::make_unique<SelectionOn<DataControlTraits::ExtTraits>>(s, s.extManager);
        // When ext is chosen, nothing else owns the wlr manager, so it is destroyed here.
        if (s.wlrManager)
            zwlr_data_control_manager_v1_destroy(
                static_cast<zwlr_data_control_manager_v1*>(s.wlrManager));
    } else if (s.wlrManager) {
        s.selection = std::make_unique<SelectionOn<DataControlTraits::WlrTraits>>(s, s.wlrManager);
    } else {
        // Neither protocol is offered; whatever was bound is released by State's destructor.
        return false;
    }
    s.selection->take(s.seat, s.formats);
    // A second roundtrip lets the compositor answer the selection; a cancel that arrives already
    // makes take fail.
    return wl_display_roundtrip(s.display) >= 0 && !s.cancelled;
}

int WaylandSelectionOwner::serve() {
    State& s = *m_state;
    // Returns 0 once the selection is cancelled or the device is finished, and 1 when dispatching
    // fails.
    while (!s.cancelled) {
        if (wl_display_dispatch(s.display) < 0)
            return 1;
    }
    return 0;
}

/*
 * Keeps the X CLIPBOARD selection on a hidden 1x1 window and answers every SelectionRequest from
 * the formats it was handed. take() must run before serve(): it opens the display, sizes a
 * transfer piece from the server's request limit, builds the target table, fetches a server
 * timestamp and claims the selection. serve() then loops over events until a SelectionClear for
 * CLIPBOARD, so it needs a display that take() opened. State is shared by both: answer() either
 * writes a whole format into the requestor's property or starts an INCR transfer, nextPiece()
 * sends the next piece each time the requestor deletes that property, and dropStalled() discards
 * transfers idle for more than ten seconds.
 */
#include "X11SelectionOwner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A requestor that stops taking the pieces of a large format is given up after this long.
constexpr auto kStalledTransfer = std::chrono::seconds(10);

// Installed as the Xlib error handler, so a failed request against a requestor's vanished window
// leaves serve() running instead of reaching Xlib's default handler, which exits.
int ignoreErrors(Display*, XErrorEvent*) {
    // A requestor may go away in the middle of a transfer; its window's errors mean nothing.
    return 0;
}

// Xlib's I/O error handler must not return; _Exit(0) ends the process at once, without running
// State's destructor on a dead connection.
int serverGone(Display*) {
    // The session ended: nobody is left to ask for the Clipboard.
    std::_Exit(0);
}

// The match is exact and case-sensitive, so "text/plain;charset=UTF-8" does not count as plain
// text.
bool isPlainText(const std::string& name) {
    return name == "text/plain" || name == "text/plain;charset=utf-8";
}

// UTF-8 as Latin-1, for the old STRING target; characters Latin-1 lacks become '?'.
std::string latin1Of(const std::string& utf8) {
    std::string out;
    // The lead byte alone sets the step; only two-byte sequences are decoded. Example: "é" is C3
    // A9, giving (0x03 << 6) | 0x29 = 0xE9, which is below 0x100 and kept as one byte; "€" is E2
    // 82 AC, a three-byte sequence, so it becomes '?'.
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        size_t length = 1;
        if (c >= 0xF0)
            length = 4;
        else if (c >= 0xE0)
            length = 3;
        else if (c >= 0xC0)
            length = 2;
        if (length == 2 && i + 1 < utf8.size())
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        out += length == 1 || (length == 2 && code < 0x100) ? char(code) : '?';
        i += length;
    }
    return out;
}

// One INCR transfer in progress. bytes points into a value of State::targets, which offerTargets
// fills before ownership and never changes afterwards. sent is the offset of the next piece, and
// last is when the last piece went out, for dropStalled.
struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    const std::string* bytes;
    size_t sent;
    std::chrono::steady_clock::time_point last;
};

} // namespace

struct X11SelectionOwner::State {
    std::vector<KeeperPayload::Format> formats;
    Display* display = nullptr;
    Window window = None;
    Time time = CurrentTime;
    Atom clipboard = None;
    // Each target offered, with its type on the wire and its bytes.
    std::map<Atom, std::pair<Atom, std::string>> targets;
    std::vector<Transfer> transfers;
    // Largest byte count written in one ChangeProperty, set by take(). A format of exactly this
    // size still goes in a single reply.
    size_t piece = 0;

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    ~State() {
        if (display)
            XCloseDisplay(display);
    }

    // emplace never replaces an entry, so a format given under a name keeps its own bytes. The
    // aliases only fill gaps: if just "text/plain;charset=utf-8" was given, "text/plain",
    // UTF8_STRING, TEXT and STRING all serve its text.
    void offerTargets() {
        const std::string* text = nullptr;
        for (const KeeperPayload::Format& f : formats) {
            const Atom a = atom(f.name.c_str());
            targets.emplace(a, std::make_pair(a, f.bytes));
            if (!text && isPlainText(f.name))
                text = &f.bytes;
        }
        if (!text)
            return;
        // Programs ask for plain text by its old X names as well as by its type.
        const Atom utf8 = atom("UTF8_STRING");
        for (const char* name : {"text/plain", "text/plain;charset=utf-8"})
            targets.emplace(atom(name), std::make_pair(atom(name), *text));
        targets.emplace(utf8, std::make_pair(utf8, *text));
        targets.emplace(atom("TEXT"), std::make_pair(utf8, *text));
        targets.emplace(XA_STRING, std::make_pair(XA_STRING, latin1Of(*text)));
    }

    // A timestamp from the server, as ICCCM asks of a new owner: the time of a change to our
    // own window.
    Time serverTime() {
        const Atom stamp = atom("VELLORA_KEEPER_TIME");
        // Appending zero bytes still changes the property, so the server sends PropertyNotify with
        // its time. XWindowEvent blocks until that event arrives, which is why take() selects
        // PropertyChangeMask first.
        XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display, window, PropertyChangeMask, &event);
        return event.xproperty.time;
    }

    // Returns whether the requestor's property was written; false only for a target not in the
    // table, which notify() turns into a refusal.
    bool answer(const XSelectionRequestEvent& request) {
        // Old clients name no property: the target is then the property.
        const Atom property = request.property == None ? request.target : request.property;
        if (request.target == atom("TARGETS")) {
            // TARGETS and TIMESTAMP are answered here rather than stored in targets, so they lead
            // the list, followed by every key in the map's atom order.
            std::vector<Atom> list{atom("TARGETS"), atom("TIMESTAMP")};
            for (const auto& target : targets)
                list.push_back(target.first);
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
            return true;
        }
        if (request.target == atom("TIMESTAMP")) {
            // Format-32 data is passed to Xlib as longs, hence the widening of the stored Time.
            const long stamp = long(time);
            XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&stamp), 1);
            return true;
        }
        const auto found = targets.find(request.target);
        if (found == targets.end())
            return false;
        const Atom type = found->second.first;
        const std::string& bytes = found->second.second;
        if (bytes.size() <= piece) {
            XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            int(bytes.size()));
            return true;
        }
        // Too large for one request: announce the size, then a piece each time the requestor
        // deletes the property.
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = long(bytes.size());
        XChangeProperty(display, request.requestor, property, atom("INCR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        // sent starts at 0. The first piece goes out once the requestor deletes the INCR property
        // after reading it.
        transfers.push_back(Transfer{request.requestor, property, type, &bytes, 0,
                                     std::chrono::steady_clock::now()});
        return true;
    }

    // Sent for every request, answered or not, so the requestor is never left waiting; a property
    // of None tells it the request was refused.
    void notify(const XSelectionRequestEvent& request, bool answered) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = request.display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property =
            answered ? (request.property == None ? request.target : request.property) : None;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    }

    void nextPiece(const XPropertyEvent& deleted) {
        // Deletions are matched by window and property, so one requestor can run several transfers
        // under different properties; an unmatched deletion is ignored.
        const auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
            return t.requestor == deleted.window && t.property == deleted.atom;
        });
        if (it == transfers.end())
            return;
        // Example with 2.5 MiB and 1 MiB pieces: 1 MiB, 1 MiB, 0.5 MiB, then a zero-length write,
        // four writes in all. sent never passes size, so the subtraction cannot wrap.
        const size_t length = std::min(piece, it->bytes->size() - it->sent);
        XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->bytes->data() + it->sent),
                        int(length));
        it->sent += length;
        it->last = std::chrono::steady_clock::now();
        // The empty piece that ends a transfer has just gone.
        if (length == 0) {
            XSelectInput(display, it->requestor, NoEventMask);
            transfers.erase(it);
        }
    }

    // Runs on each pass of serve()'s loop. A requestor's later deletions for a dropped transfer
    // find no match in nextPiece().
    void dropStalled() {
        const auto now = std::chrono::steady_clock::now();
        transfers.erase(
            std::remove_if(transfers.begin(), transfers.end(),
                           [now](const Transfer& t) { return now - t.last > kStalledTransfer; }),
            transfers.end());
    }
};

// Nothing touches X until take().
X11SelectionOwner::X11SelectionOwner(std::vector<KeeperPayload::Format> formats)
    : m_state(std::make_unique<State>()) {
    m_state->formats = std::move(formats);
}

X11SelectionOwner::~X11SelectionOwner() = default;

bool X11SelectionOwner::take() {
    State& s = *m_state;
    // A null name makes Xlib use $DISPLAY.
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        return false;
    XSetErrorHandler(&ignoreErrors);
    XSetIOErrorHandler(&serverGone);
    s.window =
        XCreateSimpleWindow(s.display, DefaultRootWindow(s.display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(s.display, s.window, PropertyChangeMask);
    const long maxRequest =
        std::max(XExtendedMaxRequestSize(s.display), XMaxRequestSize(s.display));
    // In bytes, with room for the request's own header.
    s.piece = size_t(std::min(maxRequest * 4 - 1024, 1L << 20));
    s.clipboard = s.atom("CLIPBOARD");
    s.offerTargets();
    s.time = s.serverTime();
    // The server ignores a SetSelectionOwner whose time precedes the current owner's, so ownership
    // is confirmed by reading it back.
    XSetSelectionOwner(s.display, s.clipboard, s.window, s.time);
    return XGetSelectionOwner(s.display, s.clipboard) == s.window;
}

int X11SelectionOwner::serve() {
    State& s = *m_state;
    const int fd = ConnectionNumber(s.display);
    // Drains queued events, flushes the replies, drops stalled transfers, then sleeps on the
    // socket: indefinitely when no transfer is open, otherwise for one second so stalled transfers
    // still get dropped.
    for (;;) {
        while (XPending(s.display)) {
            XEvent event;
            XNextEvent(s.display, &event);
            switch (event.type) {
            case SelectionClear:
                // Another program now owns CLIPBOARD; returning 0 ends serve() and the keeper.
                if (event.xselectionclear.selection == s.clipboard)
                    return 0;
                break;
            case SelectionRequest: {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                // Requests for another selection, or naming an owner window that is not this one,
                // are refused through notify(); the && keeps answer() from running for them.
                const bool ours = request.selection == s.clipboard && request.owner == s.window;
                s.notify(request, ours && s.answer(request));
                break;
            }
            case PropertyNotify:
                // Deletions on the keeper's own window come from serverTime(), not from a
                // transfer.
                if (event.xproperty.state == PropertyDelete && event.xproperty.window != s.window)
                    s.nextPiece(event.xproperty);
                break;
            default:
                break;
            }
        }
        // Sends the buffered replies before the process sleeps in poll.
        XFlush(s.display);
        s.dropStalled();
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, s.transfers.empty() ? -1 : 1000);
    }
}

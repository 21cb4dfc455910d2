#include "X11HotKeys.h"

#include "../KeyCodes.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <QtDebug>

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

constexpr uint8_t kBadAccess = 10;
// Kinds of XKEYBOARD event, in its second byte.
constexpr uint8_t kXkbNewKeyboardNotify = 0;
constexpr uint8_t kXkbMapNotify = 1;
// How long a release waits for the press that would make it part of an auto-repeat, where the
// server cannot leave out the releases of a held key.
constexpr int kRepeatPairMs = 30;

constexpr uint16_t kRealModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                    XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 |
                                    XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

struct XGrab {
    xcb_window_t root;
    uint16_t modifiers;
    xcb_keycode_t keycode;
    bool operator==(const XGrab& o) const {
        return root == o.root && modifiers == o.modifiers && keycode == o.keycode;
    }
};

// One combination of the application and what the server knows of it.
struct Entry {
    uint16_t modifiers = 0;    // without the lock bits
    xcb_keycode_t keycode = 0; // 0 while the key is not on the keyboard or the grab failed
    QVector<XGrab> grabs;      // exactly what is held, to let go of exactly that
    bool down = false;
    bool releasePending = false;
    xcb_timestamp_t releaseTime = 0;
    // The release is told a moment later (a repeat may cancel it), maybe after the wait it came
    // in has ended; whether one was under way is judged when the key went up.
    bool releasedWhileWaiting = false;
};

using Combination = QPair<int, int>; // modifiers, virtual key code

} // namespace

class X11HotKeys::Grabber final : public QAbstractNativeEventFilter {
public:
    Grabber(xcb_connection_t* connection, Display* display, X11HotKeys& owner);
    ~Grabber() override;

    HotKeyResult grab(Combination combination);
    void ungrab(Combination combination);
    void ungrabAll();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    void readKeyboard();
    xcb_keycode_t keycodeFor(unsigned long keysym) const;
    QVector<uint16_t> lockStates() const;
    uint16_t modifiersFor(int modifiers) const;
    QVector<XGrab> wantedGrabs(Combination combination) const;
    HotKeyResult grabOnServer(Combination combination, Entry& entry);
    void ungrabOnServer(Entry& entry);
    void regrabAll();
    void handleKey(const xcb_key_press_event_t& event, bool press);
    void finishRelease(Combination combination);

    xcb_connection_t* m_connection;
    X11HotKeys& m_owner;
    QObject m_context; // lives as long as the grabber, for its timers
    QTimer m_regrab;
    QVector<xcb_window_t> m_roots;
    uint8_t m_xkbFirstEvent = 0;
    // The server sends no release while a key is held, so a release is the key let go.
    bool m_detectableRepeat = false;

    xcb_keycode_t m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    QVector<xcb_keysym_t> m_keysyms;
    uint16_t m_numLock = 0;
    uint16_t m_scrollLock = 0;
    uint16_t m_alt = XCB_MOD_MASK_1;

    QMap<Combination, Entry> m_entries;
};

X11HotKeys::Grabber::Grabber(xcb_connection_t* connection, Display* display, X11HotKeys& owner)
    : m_connection(connection), m_owner(owner) {
    // Asked on Qt's own connection, which the grabs and their events use: then a release need
    // not wait to be told from auto-repeat.
    Bool supported = False;
    if (display)
        m_detectableRepeat = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        m_roots.append(it.data->root);

    // Qt already listens to XKEYBOARD on this connection; its events tell of layout switches,
    // which send no core MappingNotify.
    static const char xkb[] = "XKEYBOARD";
    if (auto* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof(xkb) - 1, xkb), nullptr)) {
        if (reply->present)
            m_xkbFirstEvent = reply->first_event;
        free(reply);
    }

    // Mapping events come in bursts: take the grabs again once per burst.
    m_regrab.setSingleShot(true);
    m_regrab.setInterval(0);
    QObject::connect(&m_regrab, &QTimer::timeout, &m_context, [this] { regrabAll(); });
    readKeyboard();
    QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
}

X11HotKeys::Grabber::~Grabber() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->removeNativeEventFilter(this);
}

// Reads the key map and which modifier bits NumLock, ScrollLock and Alt sit on, from the
// server each time: Xlib's cached map on Qt's display is never told of mapping changes.
void X11HotKeys::Grabber::readKeyboard() {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* keys = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
    auto* mods = xcb_get_modifier_mapping_reply(m_connection,
                                                xcb_get_modifier_mapping(m_connection), nullptr);
    if (!keys || !mods) {
        free(keys);
        free(mods);
        return;
    }
    m_minKeycode = setup->min_keycode;
    m_keysymsPerKeycode = keys->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys);
    m_keysyms = QVector<xcb_keysym_t>(syms, syms + xcb_get_keyboard_mapping_keysyms_length(keys));
    free(keys);

    m_numLock = m_scrollLock = m_alt = 0;
    const xcb_keycode_t* modKeys = xcb_get_modifier_mapping_keycodes(mods);
    const int perModifier = mods->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
        const auto bit = uint16_t(1u << mod);
        for (int i = 0; i < perModifier; ++i) {
            const int index = modKeys[mod * perModifier + i] - m_minKeycode;
            if (index < 0 || index >= count)
                continue;
            for (int col = 0; col < m_keysymsPerKeycode; ++col) {
                const xcb_keysym_t sym = m_keysyms[index * m_keysymsPerKeycode + col];
                if (sym == XK_Num_Lock)
                    m_numLock |= bit;
                else if (sym == XK_Scroll_Lock)
                    m_scrollLock |= bit;
                else if (sym == XK_Alt_L || sym == XK_Alt_R)
                    m_alt |= bit;
            }
        }
    }
    free(mods);
    if (!m_alt)
        m_alt = XCB_MOD_MASK_1;
    // A lock sharing Alt's bit must not make Alt ignorable.
    m_numLock &= ~m_alt;
    m_scrollLock &= ~m_alt;
}

// Returns the key that carries the keysym, preferring one where it is the unshifted symbol of
// the first group, or 0 when the layout has none.
xcb_keycode_t X11HotKeys::Grabber::keycodeFor(unsigned long keysym) const {
    if (m_keysymsPerKeycode == 0)
        return 0;
    const bool letter = keysym >= XK_a && keysym <= XK_z;
    const unsigned long upper = letter ? keysym - XK_a + XK_A : keysym;
    const int count = m_keysyms.size() / m_keysymsPerKeycode;
    for (const int columns : {1, m_keysymsPerKeycode}) {
        for (int i = 0; i < count; ++i) {
            for (int col = 0; col < columns; ++col) {
                const xcb_keysym_t sym = m_keysyms[i * m_keysymsPerKeycode + col];
                if (sym == keysym || (columns > 1 && sym == upper))
                    return xcb_keycode_t(m_minKeycode + i);
            }
        }
    }
    return 0;
}

// Every state of the lock keys, so the hot key works whether CapsLock or NumLock is on.
QVector<uint16_t> X11HotKeys::Grabber::lockStates() const {
    QVector<uint16_t> locks{XCB_MOD_MASK_LOCK};
    if (m_numLock)
        locks.append(m_numLock);
    if (m_scrollLock && m_scrollLock != m_numLock)
        locks.append(m_scrollLock);
    QVector<uint16_t> states;
    for (int bits = 0; bits < (1 << locks.size()); ++bits) {
        uint16_t state = 0;
        for (int i = 0; i < locks.size(); ++i) {
            if (bits & (1 << i))
                state |= locks[i];
        }
        states.append(state);
    }
    return states;
}

HotKeyResult X11HotKeys::Grabber::grab(Combination combination) {
    Entry entry;
    const HotKeyResult result = grabOnServer(combination, entry);
    if (result == HotKeyResult::Registered)
        m_entries.insert(combination, entry);
    return result;
}

void X11HotKeys::Grabber::ungrab(Combination combination) {
    auto it = m_entries.find(combination);
    if (it == m_entries.end())
        return;
    ungrabOnServer(*it);
    m_entries.erase(it);
}

void X11HotKeys::Grabber::ungrabAll() {
    for (Entry& entry : m_entries)
        ungrabOnServer(entry);
    m_entries.clear();
}

uint16_t X11HotKeys::Grabber::modifiersFor(int modifiers) const {
    return uint16_t(((modifiers & HotKeys::Control) ? XCB_MOD_MASK_CONTROL : 0) |
                    ((modifiers & HotKeys::Option) ? m_alt : 0));
}

// Returns the grabs that make up the combination on the keyboard as it is now, for every root
// and lock state; none when the key is not in the layout.
QVector<XGrab> X11HotKeys::Grabber::wantedGrabs(Combination combination) const {
    const xcb_keycode_t keycode = keycodeFor(KeyCodes::keysymFor(combination.second));
    if (keycode == 0)
        return {};
    const uint16_t modifiers = modifiersFor(combination.first);
    QVector<XGrab> grabs;
    for (xcb_window_t root : m_roots) {
        for (uint16_t locks : lockStates())
            grabs.append({root, uint16_t(modifiers | locks), keycode});
    }
    return grabs;
}

HotKeyResult X11HotKeys::Grabber::grabOnServer(Combination combination, Entry& entry) {
    const QVector<XGrab> wanted = wantedGrabs(combination);
    if (wanted.isEmpty())
        return HotKeyResult::Unavailable;
    entry.modifiers = modifiersFor(combination.first);
    entry.keycode = wanted.first().keycode;
    // Checked requests: an unchecked grab's BadAccess would only reach Qt's error log.
    // Reported on the root (owner_events 0) even when one of our windows has the focus.
    QVector<xcb_void_cookie_t> cookies;
    for (const XGrab& g : wanted)
        cookies.append(xcb_grab_key_checked(m_connection, 0, g.root, g.modifiers, g.keycode,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool heldElsewhere = false;
    bool failed = false;
    for (int i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookies[i])) {
            (error->error_code == kBadAccess ? heldElsewhere : failed) = true;
            free(error);
        } else {
            entry.grabs.append(wanted[i]);
        }
    }
    if (!heldElsewhere && !failed)
        return HotKeyResult::Registered;
    // A program that holds only some lock states would leave a hot key that works only with
    // CapsLock on: all or nothing.
    ungrabOnServer(entry);
    return heldElsewhere ? HotKeyResult::HeldElsewhere : HotKeyResult::Unavailable;
}

void X11HotKeys::Grabber::ungrabOnServer(Entry& entry) {
    for (const XGrab& g : std::as_const(entry.grabs))
        xcb_ungrab_key(m_connection, g.keycode, g.root, g.modifiers);
    if (!entry.grabs.isEmpty())
        xcb_flush(m_connection);
    entry.grabs.clear();
    entry.keycode = 0;
    entry.down = false;
    entry.releasePending = false;
}

// Follows the letter to its key in the new layout. A combination whose key left the layout,
// or that another program took meanwhile, stays the application's and is tried again at the
// next change.
void X11HotKeys::Grabber::regrabAll() {
    readKeyboard();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // A second keyboard or XTest taking over sends the same map again; letting go while
        // the key is held would lose its release.
        if (!it->grabs.isEmpty() && wantedGrabs(it.key()) == it->grabs)
            continue;
        const bool held = !it->grabs.isEmpty();
        ungrabOnServer(*it);
        // Said once when the shortcut is lost, not at every later change of the layout.
        if (grabOnServer(it.key(), *it) != HotKeyResult::Registered && held)
            qWarning("The keyboard shortcut with key code %d is not available in this layout.",
                     it.key().second);
    }
}

void X11HotKeys::Grabber::handleKey(const xcb_key_press_event_t& event, bool press) {
    const uint16_t ignored = XCB_MOD_MASK_LOCK | m_numLock | m_scrollLock;
    const uint16_t state = event.state & kRealModifiers & ~ignored;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->keycode == 0 || event.detail != it->keycode)
            continue;
        const Combination combination = it.key();
        if (press) {
            if (it->releasePending) {
                // Without detectable auto-repeat a held key sends release and press with one
                // time stamp; its modifiers may be up already, so this comes first.
                if (event.time == it->releaseTime) {
                    it->releasePending = false;
                    return;
                }
                finishRelease(combination);
            }
            // With detectable auto-repeat a held key sends more presses and no release.
            if (it->down)
                return;
            if (state != it->modifiers)
                continue;
            it->down = true;
            return;
        }
        // The grab lasts until this key goes up, so its release comes here even when Ctrl and
        // Alt were let go first: match the key, not the modifiers.
        if (!it->down)
            continue;
        it->releasePending = true;
        it->releaseTime = event.time;
        it->releasedWhileWaiting = m_owner.applicationWaits();
        if (m_detectableRepeat) {
            finishRelease(combination);
            return;
        }
        QTimer::singleShot(kRepeatPairMs, &m_context,
                           [this, combination] { finishRelease(combination); });
        return;
    }
}

void X11HotKeys::Grabber::finishRelease(Combination combination) {
    auto it = m_entries.find(combination);
    if (it == m_entries.end() || !it->releasePending)
        return;
    it->releasePending = false;
    it->down = false;
    // From the event loop, not from inside Qt's event filter: the handlers may open dialogs
    // and change the registrations.
    QTimer::singleShot(0, &m_context, [this, combination, waiting = it->releasedWhileWaiting] {
        m_owner.released(combination.first, combination.second, waiting);
    });
}

bool X11HotKeys::Grabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // Keys for our own windows are Qt's.
        if (m_roots.contains(key->event))
            handleKey(*key, type == XCB_KEY_PRESS);
    } else if (type == XCB_MAPPING_NOTIFY) {
        if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request !=
            XCB_MAPPING_POINTER)
            m_regrab.start();
    } else if (m_xkbFirstEvent && type == m_xkbFirstEvent) {
        const uint8_t xkbType = reinterpret_cast<const uint8_t*>(event)[1];
        if (xkbType == kXkbNewKeyboardNotify || xkbType == kXkbMapNotify)
            m_regrab.start();
    }
    // Qt needs every one of these too, to keep its own key map.
    return false;
}

X11HotKeys::X11HotKeys(xcb_connection_t* connection, Display* display)
    : m_x(std::make_unique<Grabber>(connection, display, *this)) {}

X11HotKeys::~X11HotKeys() {
    // Once the application is gone, so is the connection, and the server dropped the grabs.
    if (qGuiApp)
        m_x->ungrabAll();
}

std::unique_ptr<X11HotKeys> X11HotKeys::create() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::unique_ptr<X11HotKeys>(new X11HotKeys(x11->connection(), x11->display()));
}

HotKeyResult X11HotKeys::grab(int modifiers, int keyCode) {
    return m_x->grab({modifiers, keyCode});
}

void X11HotKeys::ungrab(int modifiers, int keyCode) {
    m_x->ungrab({modifiers, keyCode});
}

#include "WaylandKeyboard.h"

#include "WaylandSession.h"
#include "XkbKeymap.h"

#include <QElapsedTimer>
#include <fake-input-client-protocol.h>
#include <sys/mman.h>
#include <unistd.h>
#include <virtual-keyboard-unstable-v1-client-protocol.h>
#include <wayland-client.h>

namespace {

// wlroots: the keyboard carries its own keymap, and the modifiers its keys set are sent beside
// them, as a real keyboard's are.
class VirtualKeyboard final : public WaylandKeyboard {
public:
    VirtualKeyboard(WaylandSession& session, std::unique_ptr<XkbKeymap> keymap,
                    zwp_virtual_keyboard_manager_v1* manager)
        : WaylandKeyboard(session, std::move(keymap)), m_manager(manager) {
        m_keyboard =
            zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, session.seat());
        m_clock.start();
    }
    ~VirtualKeyboard() override {
        zwp_virtual_keyboard_v1_destroy(m_keyboard);
        zwp_virtual_keyboard_manager_v1_destroy(m_manager);
        m_session.flush();
    }

    // Hands the keymap over in a memory file; returns false when none could be made.
    bool sendKeymap() {
        const QByteArray text = m_keymap->text();
        const int fd = memfd_create("vellora-keymap", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = write(fd, text.constData(), size_t(text.size())) == text.size();
        if (written)
            zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                           quint32(text.size()));
        // The request keeps a copy of the descriptor until it is sent.
        m_session.flush();
        close(fd);
        return written;
    }

    QString protocol() const override {
        return QString::fromLatin1(zwp_virtual_keyboard_v1_interface.name);
    }

protected:
    void sendKey(int evdevCode, bool down) override {
        zwp_virtual_keyboard_v1_key(m_keyboard, quint32(m_clock.elapsed()), quint32(evdevCode),
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        if (m_keymap->updateKey(evdevCode, down)) {
            const XkbKeymap::Modifiers mods = m_keymap->modifiers();
            zwp_virtual_keyboard_v1_modifiers(m_keyboard, mods.depressed, mods.latched, mods.locked,
                                              mods.group);
        }
    }

private:
    zwp_virtual_keyboard_manager_v1* m_manager;
    zwp_virtual_keyboard_v1* m_keyboard;
    QElapsedTimer m_clock;
};

// KDE: keys go through the seat's own keyboard and keymap; KWin works out the modifiers.
class FakeInputKeyboard final : public WaylandKeyboard {
public:
    FakeInputKeyboard(WaylandSession& session, std::unique_ptr<XkbKeymap> keymap,
                      org_kde_kwin_fake_input* input)
        : WaylandKeyboard(session, std::move(keymap)), m_input(input) {
        org_kde_kwin_fake_input_authenticate(m_input, "Vellora",
                                             "posts the copy command to the window in front");
    }
    ~FakeInputKeyboard() override {
        org_kde_kwin_fake_input_destroy(m_input);
        m_session.flush();
    }
    QString protocol() const override {
        return QString::fromLatin1(org_kde_kwin_fake_input_interface.name);
    }

protected:
    void sendKey(int evdevCode, bool down) override {
        org_kde_kwin_fake_input_keyboard_key(m_input, quint32(evdevCode),
                                             down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                  : WL_KEYBOARD_KEY_STATE_RELEASED);
    }

private:
    org_kde_kwin_fake_input* m_input;
};

// Returns the keymap the compositor gives the seat's keyboard, or nullptr when the seat has no
// keyboard or says nothing within timeoutMs.
std::unique_ptr<XkbKeymap> seatKeymap(WaylandSession& session, int timeoutMs) {
    struct Wait {
        wl_keyboard* keyboard = nullptr;
        std::unique_ptr<XkbKeymap> keymap;
        bool told = false;
        bool hasKeyboard = false;
        bool keymapCame = false;
    } wait;
    static const wl_seat_listener seatListener = {[](void* data, wl_seat*, uint32_t capabilities) {
                                                      auto* w = static_cast<Wait*>(data);
                                                      w->hasKeyboard = capabilities &
                                                                       WL_SEAT_CAPABILITY_KEYBOARD;
                                                      w->told = true;
                                                  },
                                                  [](void*, wl_seat*, const char*) {}};
    // The session's seat already has its listener elsewhere: a second seat object asks anew.
    wl_seat* seat = static_cast<wl_seat*>(session.bind(&wl_seat_interface, 5));
    if (!seat)
        return nullptr;
    wl_seat_add_listener(seat, &seatListener, &wait);
    if (!session.waitUntil([&] { return wait.told; }, timeoutMs) || !wait.hasKeyboard) {
        wl_seat_destroy(seat);
        return nullptr;
    }
    static const wl_keyboard_listener keyboardListener = {
        [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
            auto* w = static_cast<Wait*>(data);
            if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
                void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
                if (text != MAP_FAILED) {
                    w->keymap = XkbKeymap::fromText(
                        QByteArray(static_cast<const char*>(text), qsizetype(size)));
                    munmap(text, size);
                }
            }
            close(fd);
            w->keymapCame = true;
        },
        [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
        [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void*, wl_keyboard*, int32_t, int32_t) {}};
    wait.keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(wait.keyboard, &keyboardListener, &wait);
    session.waitUntil([&] { return wait.keymapCame; }, timeoutMs);
    if (wl_keyboard_get_version(wait.keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(wait.keyboard);
    else
        wl_keyboard_destroy(wait.keyboard);
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
    session.flush();
    return std::move(wait.keymap);
}

// Keys came with the fake input protocol's version 4.
constexpr quint32 kFakeInputKeys = 4;

} // namespace

WaylandKeyboard::WaylandKeyboard(WaylandSession& session, std::unique_ptr<XkbKeymap> keymap)
    : m_session(session), m_keymap(std::move(keymap)) {}

WaylandKeyboard::~WaylandKeyboard() = default;

std::unique_ptr<WaylandKeyboard> WaylandKeyboard::create(WaylandSession& session, QString* error,
                                                         std::unique_ptr<XkbKeymap> keymap) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!session.seat())
        return fail(QStringLiteral("the compositor offers no seat"));
    if (!keymap)
        keymap = seatKeymap(session, 1000);
    if (!keymap)
        keymap = XkbKeymap::fromNames();
    if (!keymap)
        return fail(QStringLiteral("libxkbcommon cannot compile the default keyboard layout"));
    if (auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            session.bind(&zwp_virtual_keyboard_manager_v1_interface, 1))) {
        auto keyboard = std::make_unique<VirtualKeyboard>(session, std::move(keymap), manager);
        if (!keyboard->sendKeymap())
            return fail(QStringLiteral("cannot hand the keymap to the compositor"));
        if (!session.roundtrip())
            return fail(QStringLiteral("the compositor refused the virtual keyboard: %1")
                            .arg(session.failure()));
        return keyboard;
    }
    if (session.versionOf("org_kde_kwin_fake_input", kFakeInputKeys) >= kFakeInputKeys) {
        auto* input = static_cast<org_kde_kwin_fake_input*>(
            session.bind(&org_kde_kwin_fake_input_interface, kFakeInputKeys));
        return std::make_unique<FakeInputKeyboard>(session, std::move(keymap), input);
    }
    if (session.offers("org_kde_kwin_fake_input"))
        return fail(QStringLiteral("KWin's fake input is too old to post keys"));
    if (session.family() == CompositorFamily::Kde)
        return fail(QStringLiteral("KWin takes posted keys only from a program whose installed "
                                   ".desktop file names org_kde_kwin_fake_input in "
                                   "X-KDE-Wayland-Interfaces"));
    return fail(QStringLiteral("the compositor offers no way to post keys (%1)")
                    .arg(compositorFamilyName(session.family())));
}

bool WaylandKeyboard::post(const QList<KeyChord>& chords, int timeoutMs) {
    QList<QList<int>> codes;
    for (const KeyChord& chord : chords) {
        QList<int> keys;
        for (const QString& key : chord.keys) {
            const int code = m_keymap->evdevCodeOf(key);
            if (code < 0)
                return false;
            keys << code;
        }
        codes << keys;
    }
    for (const QList<int>& keys : codes) {
        for (int code : keys)
            sendKey(code, true);
        for (auto it = keys.crbegin(); it != keys.crend(); ++it)
            sendKey(*it, false);
        // A chord handled before the next one starts: some toolkits read a quick release and
        // the next press as one.
        if (!m_session.roundtrip(timeoutMs))
            return false;
    }
    return true;
}

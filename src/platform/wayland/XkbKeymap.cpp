/*
 * Wraps a libxkbcommon context, compiled keymap and key state in one owning object, built by a
 * factory that compiles either from rule names or from keymap text. Callers deal in evdev codes,
 * which are turned into xkb key codes by adding 8, both when finding the key that gives a keysym
 * and when updating the state; modifiers() then reports the masks and effective layout that state
 * holds.
 */
#include "XkbKeymap.h"

#include <cstdlib>
#include <cstring>
#include <xkbcommon/xkbcommon.h>

namespace {

// Keys in the evdev range are xkb key codes less this offset.
constexpr int kEvdevOffset = 8;

} // namespace

std::unique_ptr<XkbKeymap> XkbKeymap::fromNames(const QString& layout, const QString& variant,
                                                const QString& model, const QString& options,
                                                const QString& rules) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    // Kept in locals because the rule names point into their data until compiling returns.
    const QByteArray r = rules.toUtf8(), m = model.toUtf8(), l = layout.toUtf8(),
                     v = variant.toUtf8(), o = options.toUtf8();
    const auto orNull = [](const QByteArray& text) {
        // An empty field becomes nullptr, which makes libxkbcommon substitute its default for that
        // field.
        return text.isEmpty() ? nullptr : text.constData();
    };
    const xkb_rule_names names = {orNull(r), orNull(m), orNull(l), orNull(v), orNull(o)};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        // No object has taken the context yet, so it is released here.
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<XkbKeymap>(new XkbKeymap(context, keymap));
}

std::unique_ptr<XkbKeymap> XkbKeymap::fromText(const QByteArray& text) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    // The text may end in the NUL the protocols add; libxkbcommon wants it without.
    const QByteArray bare = text.endsWith('\0') ? text.chopped(1) : text;
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context, bare.constData(), size_t(bare.size()),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::unique_ptr<XkbKeymap>(new XkbKeymap(context, keymap));
}

XkbKeymap::XkbKeymap(xkb_context* context, xkb_keymap* keymap)
    : m_context(context), m_keymap(keymap), m_state(xkb_state_new(keymap)) {}

XkbKeymap::~XkbKeymap() {
    // Released in reverse order of dependency: state on keymap, keymap on context.
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

quint32 XkbKeymap::keysymOf(const QString& keysymName) {
    return xkb_keysym_from_name(keysymName.toUtf8().constData(), XKB_KEYSYM_NO_FLAGS);
}

int XkbKeymap::evdevCodeOf(const QString& keysymName) const {
    const xkb_keysym_t wanted = keysymOf(keysymName);
    // 0 is XKB_KEY_NoSymbol, the value for a name with no keysym.
    if (wanted == XKB_KEY_NoSymbol)
        return -1;
    // Keycodes are scanned upward and the first match wins, so the lowest keycode giving the
    // keysym is chosen; xkb keycode 38 yields evdev code 30, and keycodes below 8 are skipped
    // since they would give negative codes.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap);
         key <= xkb_keymap_max_keycode(m_keymap); ++key) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, 0, 0, &syms);
        for (int i = 0; i < count; ++i)
            if (syms[i] == wanted && int(key) >= kEvdevOffset)
                return int(key) - kEvdevOffset;
    }
    return -1;
}

QByteArray XkbKeymap::text() const {
    char* text = xkb_keymap_get_as_string(m_keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (!text)
        return QByteArray();
    // The size plus 1 keeps the terminating NUL; libxkbcommon leaves the string for the caller to
    // free.
    QByteArray bytes(text, qsizetype(strlen(text)) + 1);
    free(text);
    return bytes;
}

bool XkbKeymap::updateKey(int evdevCode, bool down) {
    // The offset is added back, so evdev code 30 updates xkb keycode 38.
    return xkb_state_update_key(m_state, xkb_keycode_t(evdevCode + kEvdevOffset),
                                down ? XKB_KEY_DOWN : XKB_KEY_UP) != 0;
}

XkbKeymap::Modifiers XkbKeymap::modifiers() const {
    return {xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE)};
}

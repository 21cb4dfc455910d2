#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// A keyboard layout compiled by libxkbcommon, and the state of the keys held on it: posted keys
// are evdev codes, so the code of a letter depends on the layout, and a virtual keyboard must
// send the modifiers those keys set.
class XkbKeymap final {
public:
    // Compiles the layout from rules, model, layout, variant and options; empty fields take
    // libxkbcommon's defaults (the XKB_DEFAULT_* variables, else "us"). nullptr when it fails.
    static std::unique_ptr<XkbKeymap>
    fromNames(const QString& layout = {}, const QString& variant = {}, const QString& model = {},
              const QString& options = {}, const QString& rules = {});
    // Compiles a keymap given as text (XKB_KEYMAP_FORMAT_TEXT_V1, as the compositor hands its
    // seat's keymap over); nullptr when it does not compile.
    static std::unique_ptr<XkbKeymap> fromText(const QByteArray& text);
    ~XkbKeymap();

    // Returns the keysym of a name such as "c", "Control_L" or "Escape" (case matters), or 0
    // when there is no such keysym.
    static quint32 keysymOf(const QString& keysymName);

    // Returns the evdev code of the key that gives this keysym (a name such as "c",
    // "Control_L", "Escape") on the first shift level of the first group, or -1 when no key
    // does.
    int evdevCodeOf(const QString& keysymName) const;
    // The keymap as text (XKB_KEYMAP_FORMAT_TEXT_V1), ending in a NUL as the protocols want.
    QByteArray text() const;

    // Presses or releases the key; returns whether the modifiers changed.
    bool updateKey(int evdevCode, bool down);
    struct Modifiers {
        quint32 depressed = 0, latched = 0, locked = 0, group = 0;
    };
    Modifiers modifiers() const;

private:
    XkbKeymap(xkb_context* context, xkb_keymap* keymap);

    xkb_context* m_context;
    xkb_keymap* m_keymap;
    xkb_state* m_state;
};

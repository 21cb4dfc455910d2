#pragma once

#include "../HotKeys.h"

#include <memory>

struct xcb_connection_t;
typedef struct _XDisplay Display;

// System-wide hot keys on X11: passive key grabs on every root window through Qt's own xcb
// connection, for every CapsLock, NumLock and ScrollLock state, taken again when the keyboard
// mapping changes. Where the server can leave out the releases of a held key, a release acts at
// once.
class X11HotKeys final : public HotKeys {
public:
    // Returns the X11 hot keys, or nullptr when Qt does not run on xcb.
    static std::unique_ptr<X11HotKeys> create();
    // Lets go of every grab while the connection is still open.
    ~X11HotKeys() override;

    QString mechanism() const override { return QStringLiteral("X11 key grabs"); }

protected:
    HotKeyResult grab(int modifiers, int keyCode) override;
    void ungrab(int modifiers, int keyCode) override;

private:
    class Grabber;
    X11HotKeys(xcb_connection_t* connection, Display* display);

    std::unique_ptr<Grabber> m_x;
};

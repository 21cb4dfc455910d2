#pragma once

#include "../ClipboardSnapshot.h"

#include <QByteArray>
#include <memory>
#include <optional>

// Reads another program's Clipboard (the CLIPBOARD selection) on an X connection of its own,
// giving up when the owner says nothing for about two seconds (and after about five times that
// in all): Qt's own reading waits up to five seconds for each format, so a program that stopped
// answering would hold the application for minutes.
//
// Its window lives as long as the reader, so a program that answers after the deadline writes
// to a window that still exists instead of failing (and often exiting) on a vanished one.
class X11ClipboardReader final {
public:
    // Returns a reader on the display of that name, or nullptr when it cannot be opened.
    static std::unique_ptr<X11ClipboardReader> open(const QByteArray& displayName);
    ~X11ClipboardReader();

    // Returns every format the Clipboard's owner offers, byte for byte (the X text targets
    // become "text/plain" in UTF-8), or an empty set when nobody owns it; nothing when the
    // owner is silent for ms milliseconds before its formats list or a text arrived, or the
    // read takes more than five times that. A non-text format it is silent on, or did not give
    // before that, is left out, and so is every format but the text when its list of formats
    // is broken: the snapshot then says it is not whole.
    std::optional<ClipboardSnapshot> read(int ms);

private:
    struct Connection;
    explicit X11ClipboardReader(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_x;
};

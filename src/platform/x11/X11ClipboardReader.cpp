#include "X11ClipboardReader.h"

#include "ReadPatience.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <climits>
#include <functional>
#include <poll.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct X11ClipboardReader::Connection {
    Display* display = nullptr;
    Window window = None;
    ~Connection() {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

namespace {

// The owner's answers may name atoms that do not exist: the X error that follows drops that
// format instead of going to Xlib's default handler, which ends the process.
class IgnoredXErrors {
public:
    explicit IgnoredXErrors(Display* display)
        : m_display(display), m_previous(XSetErrorHandler(&IgnoredXErrors::ignore)) {}
    ~IgnoredXErrors() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

// One read: the reader's window receives the formats, while the owner keeps answering.
class Reading {
public:
    Reading(Display* display, Window window, int ms)
        : m_display(display), m_patience{ms, ms * 5}, m_window(window) {
        m_start.start();
        m_progress.start();
        m_clipboard = atom("CLIPBOARD");
        m_property = atom("VELLORA_CLIPBOARD");
        m_incr = atom("INCR");
        // What an owner sent after an earlier read gave up is not part of this one.
        XDeleteProperty(m_display, m_window, m_property);
        XSync(m_display, True);
    }

    Atom atom(const char* name) const { return XInternAtom(m_display, name, False); }

    bool owned() const { return XGetSelectionOwner(m_display, m_clipboard) != None; }

    // Asks the owner for target; returns false when it does not answer in time, and leaves
    // bytes null when it answers that it cannot give that target.
    bool convert(Atom target, QByteArray& bytes, Atom* type = nullptr, int* format = nullptr) {
        bytes = QByteArray();
        XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
        XEvent event;
        const bool answered = waitFor(event, [this, target](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == m_window &&
                   e.xselection.target == target;
        });
        if (!answered)
            return false;
        if (event.xselection.property == None)
            return true;
        Atom got = None;
        int bits = 8;
        QByteArray first = take(&got, &bits);
        if (type)
            *type = got;
        if (format)
            *format = bits;
        if (got != m_incr) {
            bytes = first.isNull() ? QByteArray("") : first;
            return true;
        }
        // The owner sends a large format in pieces, each after the last one was taken; an
        // empty piece ends it.
        bytes = QByteArray("");
        for (;;) {
            const bool piece = waitFor(event, [this](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == m_window &&
                       e.xproperty.atom == m_property && e.xproperty.state == PropertyNewValue;
            });
            if (!piece)
                return false;
            const QByteArray chunk = take(nullptr, nullptr);
            if (chunk.isEmpty())
                return true;
            bytes += chunk;
        }
    }

    std::vector<QString> names(const std::vector<Atom>& atoms) const {
        std::vector<QString> out;
        for (Atom a : atoms) {
            char* name = XGetAtomName(m_display, a);
            out.push_back(name ? QString::fromLatin1(name) : QString());
            if (name)
                XFree(name);
        }
        return out;
    }

private:
    // Reads and deletes the receiving property; deleting it is what asks for the next piece.
    QByteArray take(Atom* type, int* format) {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const int status =
            XGetWindowProperty(m_display, m_window, m_property, 0, LONG_MAX / 4, True,
                               AnyPropertyType, &actualType, &actualFormat, &items, &after, &data);
        QByteArray bytes;
        if (status == Success && data) {
            if (actualFormat == 32) {
                // Xlib hands 32-bit items over as longs.
                const auto* longs = reinterpret_cast<const unsigned long*>(data);
                bytes.resize(qsizetype(items * sizeof(unsigned long)));
                memcpy(bytes.data(), longs, items * sizeof(unsigned long));
            } else {
                bytes = QByteArray(reinterpret_cast<const char*>(data),
                                   qsizetype(items * unsigned(actualFormat / 8)));
            }
        }
        if (data)
            XFree(data);
        if (type)
            *type = actualType;
        if (format)
            *format = actualFormat;
        return bytes;
    }

    bool waitFor(XEvent& event, const std::function<bool(const XEvent&)>& wanted) {
        for (;;) {
            while (XPending(m_display)) {
                XNextEvent(m_display, &event);
                if (wanted(event)) {
                    m_progress.restart();
                    return true;
                }
            }
            const qint64 left = m_patience.waitLeft(m_start.elapsed(), m_progress.elapsed());
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, int(left));
        }
    }

    Display* m_display;
    ReadPatience m_patience;
    QElapsedTimer m_start;
    QElapsedTimer m_progress;
    Window m_window = None;
    Atom m_clipboard = None;
    Atom m_property = None;
    Atom m_incr = None;
};

// The X names of plain text; Qt offers and reads them all as "text/plain".
bool isUtf8Text(const QString& name) {
    return name == QLatin1String("UTF8_STRING");
}
bool isLatin1Text(const QString& name) {
    return name == QLatin1String("STRING") || name == QLatin1String("TEXT");
}

} // namespace

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::open(const QByteArray& displayName) {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!connection->display)
        return nullptr;
    Display* display = connection->display;
    connection->window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    // Incremental transfers announce each piece as a change of the receiving property.
    XSelectInput(display, connection->window, PropertyChangeMask);
    return std::unique_ptr<X11ClipboardReader>(new X11ClipboardReader(std::move(connection)));
}

X11ClipboardReader::X11ClipboardReader(std::unique_ptr<Connection> connection)
    : m_x(std::move(connection)) {}

X11ClipboardReader::~X11ClipboardReader() = default;

std::optional<ClipboardSnapshot> X11ClipboardReader::read(int ms) {
    const IgnoredXErrors errors(m_x->display);
    Reading reading(m_x->display, m_x->window, ms);
    ClipboardSnapshot result;
    if (!reading.owned())
        return result;

    QByteArray list;
    Atom type = None;
    int format = 0;
    if (!reading.convert(reading.atom("TARGETS"), list, &type, &format))
        return std::nullopt;
    std::vector<Atom> targets;
    if (format == 32 && type == XA_ATOM) {
        targets.resize(size_t(list.size()) / sizeof(unsigned long));
        memcpy(targets.data(), list.constData(), targets.size() * sizeof(unsigned long));
    } else {
        // A broken list of formats: its text may still be there, but what else is cannot be
        // known, so the snapshot is not the whole Clipboard.
        result.setWhole(false);
        targets = {reading.atom("UTF8_STRING"), XA_STRING};
    }
    const std::vector<QString> names = reading.names(targets);

    bool plainOffered = false;
    for (const QString& name : names)
        plainOffered = plainOffered || name == QLatin1String("text/plain");
    QByteArray utf8, latin1;
    QSet<QString> seen;
    for (size_t i = 0; i < targets.size(); ++i) {
        const QString& name = names[i];
        // Some owners list a format twice.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const bool mime = name.contains(QLatin1Char('/'));
        const bool text = !plainOffered && (isUtf8Text(name) || isLatin1Text(name));
        if (!mime && !text)
            continue;
        QByteArray bytes;
        if (!reading.convert(targets[i], bytes)) {
            // A slow owner may still be rendering one picture or office format after the others
            // came: what came is read, and the snapshot says it lacks that format. Without its
            // text there is nothing to go on.
            if (text || name.startsWith(QLatin1String("text/")))
                return std::nullopt;
            result.setWhole(false);
            continue;
        }
        if (bytes.isNull())
            continue;
        if (mime)
            result.add(name, bytes);
        else if (isUtf8Text(name))
            utf8 = bytes;
        else if (latin1.isNull())
            latin1 = bytes;
    }
    if (!utf8.isNull())
        result.add(QStringLiteral("text/plain"), utf8);
    else if (!latin1.isNull())
        result.add(QStringLiteral("text/plain"), QString::fromLatin1(latin1).toUtf8());
    return result;
}

#include "X11Desktop.h"

#include "../SameText.h"

#include "../DesktopWait.h"
#include "X11ClipboardReader.h"

#include "../AppIdentity.h"
#include "../ClipboardKeeper.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <unistd.h>
#include <utility>

extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xdo.h>
}

namespace {

// How long bringing another application's window forward may wait for the window manager.
constexpr qint64 kActivationWaitMs = 1000;

// Turns X errors raised while it lives into a flag instead of the default handler's exit.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : m_display(display) {
        XSync(m_display, False);
        s_failed = false;
        m_previous = XSetErrorHandler(&XErrorTrap::handler);
    }
    ~XErrorTrap() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool failed() const {
        XSync(m_display, False);
        return s_failed;
    }

private:
    static int handler(Display*, XErrorEvent*) {
        s_failed = true;
        return 0;
    }
    static inline bool s_failed = false;
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

// Returns the bytes of a window's property of this type and format, or an empty array.
QByteArray propertyBytes(Display* d, Window window, const char* name, Atom type, int format) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray bytes;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, type,
                           &actualType, &actualFormat, &count, &after, &data) == Success &&
        data && actualType == type && actualFormat == format) {
        // Xlib hands 32-bit items as longs.
        const int itemSize = format == 32 ? int(sizeof(long)) : format / 8;
        bytes = QByteArray(reinterpret_cast<const char*>(data), int(count) * itemSize);
    }
    if (data)
        XFree(data);
    return bytes;
}

} // namespace

struct X11Desktop::Connection {
    xdo_t* xdo = nullptr;
    Display* display() const { return xdo->xdpy; }
    ~Connection() {
        if (xdo)
            xdo_free(xdo);
    }
};

std::unique_ptr<X11Desktop> X11Desktop::create() {
    auto connection = std::make_unique<Connection>();
    connection->xdo = xdo_new(nullptr);
    if (!connection->xdo)
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool xtest = XTestQueryExtension(connection->display(), &event, &error, &major, &minor);
    if (!xtest)
        qWarning("Vellora: the X server has no XTest extension; copy commands cannot be posted.");
    auto desktop = std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection)));
    desktop->m_hasXTest = xtest;
    return desktop;
}

QString X11Desktop::connectionProblem(const QByteArray& displayName) {
    int screen = 0;
    xcb_connection_t* connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
    case 0:
        return QString();
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("this is not a display name");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("the X server there has no such screen");
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
        return QStringLiteral("the connection to the X server failed (xcb error %1)").arg(error);
    default:
        return QStringLiteral("no X server answers there, or it refused the connection "
                              "(it is not running, or this user is not allowed to use it)");
    }
}

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection) : m_x(std::move(connection)) {}

X11Desktop::~X11Desktop() = default;

std::optional<ClipboardSnapshot> X11Desktop::readClipboard(int ms) {
    if (!m_clipboardReader)
        m_clipboardReader = X11ClipboardReader::open(QByteArray(DisplayString(m_x->display())));
    if (!m_clipboardReader)
        return std::nullopt;
    return m_clipboardReader->read(ms);
}

bool X11Desktop::writeClipboard(const ClipboardSnapshot& snapshot) {
    static const QString keeper = ClipboardKeeper::program();
    if (!keeper.isEmpty() && ClipboardKeeper::handOver(keeper, QStringLiteral("x11"), snapshot))
        return true;
    static bool told = false;
    if (!std::exchange(told, true))
        qWarning("Vellora: the Clipboard keeper could not start; the Clipboard given back lasts "
                 "only as long as Vellora runs.");
    return GenericDesktop::writeClipboard(snapshot);
}

bool X11Desktop::exists(unsigned long window) const {
    if (!window)
        return false;
    XWindowAttributes attributes;
    XErrorTrap trap(m_x->display());
    return XGetWindowAttributes(m_x->display(), window, &attributes) && !trap.failed();
}

unsigned long X11Desktop::activeWindow() const {
    Window window = 0;
    {
        XErrorTrap trap(m_x->display());
        if (xdo_get_active_window(m_x->xdo, &window) != 0 || trap.failed())
            return 0;
    }
    // The window manager may still name a window that has just been destroyed; libxdo's own
    // calls crash on such a window rather than fail, so a gone window counts as none.
    return exists(window) ? window : 0;
}

qint64 X11Desktop::pidOf(unsigned long window) const {
    Display* d = m_x->display();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XErrorTrap trap(d);
    const int status =
        XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data);
    qint64 pid = 0;
    if (status == Success && !trap.failed() && data && format == 32 && count == 1)
        pid = qint64(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool X11Desktop::isOurs(unsigned long window) const {
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (w->testAttribute(Qt::WA_WState_Created) && w->winId() == window)
            return true;
    }
    return pidOf(window) == getpid();
}

void X11Desktop::classOf(unsigned long window, QString& name, QString& windowClass) const {
    XClassHint hint{nullptr, nullptr};
    XErrorTrap trap(m_x->display());
    if (XGetClassHint(m_x->display(), window, &hint) && !trap.failed()) {
        name = QString::fromLocal8Bit(hint.res_name);
        windowClass = QString::fromLocal8Bit(hint.res_class);
    }
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
}

AppWindow X11Desktop::frontWindow() {
    const unsigned long window = activeWindow();
    if (!window)
        return AppWindow();
    if (isOurs(window))
        return AppWindow(window, QString::fromLatin1(AppIdentity::kVellora));
    QString name, windowClass;
    classOf(window, name, windowClass);
    const QString code = AppIdentity::creatorFor(name, windowClass);
    if (!code.isEmpty())
        m_lastWindow.insert(code.toLower(), window);
    return AppWindow(window, code, AppIdentity::isTerminal(name, windowClass));
}

unsigned long X11Desktop::findWindowFor(const QString& creator) const {
    const unsigned long last = m_lastWindow.value(creator.toLower());
    if (exists(last))
        return last;
    // Any client window whose class maps to the code, from the window manager's list.
    Display* d = m_x->display();
    Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XErrorTrap trap(d);
    if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) != Success ||
        !data) {
        return 0;
    }
    unsigned long found = 0;
    const auto* windows = reinterpret_cast<Window*>(data);
    for (unsigned long i = count; i-- > 0 && !found;) {
        QString name, windowClass;
        classOf(windows[i], name, windowClass);
        if (sameText(AppIdentity::creatorFor(name, windowClass), creator))
            found = windows[i];
    }
    XFree(data);
    return found;
}

void X11Desktop::raise(unsigned long window) const {
    if (!exists(window))
        return;
    // The request goes to the window manager through the root window, never to the window itself:
    // the window may be destroyed at any moment, and libxdo's activation then reads attributes it
    // never got and crashes. A gone window only raises an X error here, which the trap swallows.
    Display* d = m_x->display();
    XErrorTrap trap(d);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = d;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source indication: a pager or another application
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = 0; // the requester's currently active window: none claimed
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(d);
}

bool X11Desktop::activate(const AppWindow& target) {
    if (target.isNone())
        return false;
    if (target.isVellora())
        return activateSelf();
    // The very window the user worked in, or, when it has gone, another of its application.
    const unsigned long window =
        exists(target.id()) ? target.id() : findWindowFor(target.creator());
    if (!window)
        return false;
    raise(window);
    // The window manager activates a little later. Callers ask at once which application is
    // in front and post keys to it, so wait here, briefly, until the window is active.
    // A window manager that refused leaves another application in front, which must not get
    // keys meant for this one.
    return waitUntil([&] { return activeWindow() == window; }, kActivationWaitMs);
}

void X11Desktop::allowFocusUntilLost(QWindow* window) {
    static const QString kGrant = QStringLiteral("VelloraFocusGrant");
    if (window->findChild<QObject*>(kGrant, Qt::FindDirectChildrenOnly))
        return;
    window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    auto* grant = new QObject(window);
    grant->setObjectName(kGrant);
    auto end = [window, grant] {
        // Unnamed at once: it ends only once, and a new grant made before it is deleted is not
        // mistaken for it.
        if (grant->objectName().isEmpty())
            return;
        grant->setObjectName(QString());
        grant->deleteLater();
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    };
    // The grant ends when another window gets the focus, even if this one never had it: a dialog
    // shown at once takes it first, and a palette left able to take the focus would take it
    // from the user's application at the next click.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, grant,
                     [window, end](QWindow* focus) {
                         if (focus != window)
                             end();
                     });
    // The window manager may also refuse the activation.
    QTimer::singleShot(1500, grant, [window, end] {
        if (!window->isActive())
            end();
    });
}

bool X11Desktop::activateSelf() {
    // The modal dialog if one is up, else a window of ours that takes the focus, else a floating
    // palette, which is allowed to take the focus until it loses it again.
    QWidget* target = QApplication::activeModalWidget();
    QWidget* palette = nullptr;
    if (!target) {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* w : widgets) {
            if (!w->isVisible() || w->isMinimized())
                continue;
            if (!w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
                target = w;
                break;
            }
            if (!palette)
                palette = w;
        }
    }
    if (!target && palette && palette->windowHandle()) {
        allowFocusUntilLost(palette->windowHandle());
        target = palette;
    }
    if (!target)
        return false;
    raise(target->winId());
    return true;
}

namespace {

// Returns whether any key of the keyboard is down now.
bool anyKeyDown(Display* d) {
    char keys[32];
    XQueryKeymap(d, keys);
    return std::any_of(std::begin(keys), std::end(keys), [](char bits) { return bits != 0; });
}

} // namespace

void X11Desktop::beginPosting() {
    // Keys the user still holds would join the posted ones: the Ctrl+Alt of a shortcut turns the
    // posted Ctrl+C into Ctrl+Alt+C, and its letter, while down, keeps the keyboard grabbed for
    // the shortcut, so the posted keys would come back to us instead of reaching the application.
    // Wait a moment for every key to be let go. From the last look until the keys are posted no
    // other program is served, so another program's posted keys cannot come in between.
    Display* d = m_x->display();
    const QDeadlineTimer patience(500);
    for (;;) {
        waitUntil([d] { return !anyKeyDown(d); }, int(patience.remainingTime()));
        XGrabServer(d);
        if (!anyKeyDown(d) || patience.hasExpired())
            break;
        XUngrabServer(d);
        XFlush(d);
    }
    m_othersHeldOff = true;
    // A whole desktop waits meanwhile: let it go at the latest when the event loop runs again.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { endPosting(); });
}

void X11Desktop::endPosting() {
    if (!std::exchange(m_othersHeldOff, false))
        return;
    XUngrabServer(m_x->display());
    XFlush(m_x->display());
}

bool X11Desktop::waitUnderWay() const {
    return waitingForTheDesktop() || GenericDesktop::waitUnderWay();
}

QString X11Desktop::windowManagerName() const {
    Display* d = m_x->display();
    XErrorTrap trap(d);
    // The manager names itself on a check window of its own, which the root window names.
    const QByteArray check =
        propertyBytes(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32);
    if (check.size() != int(sizeof(Window)) || trap.failed())
        return QString();
    Window manager = 0;
    memcpy(&manager, check.constData(), sizeof manager);
    const QByteArray name =
        propertyBytes(d, manager, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), 8);
    return trap.failed() ? QString() : QString::fromUtf8(name);
}

bool X11Desktop::keepsWindowsOnScreen() const {
    // Asked once: a window manager that is replaced later is rare enough to ignore.
    static const bool keeps = [this] {
        // metacity and the managers built from it hold a window's frame on the screen when it
        // is placed or resized; KWin holds a window that it finds wholly on the screen there.
        // openbox and xfwm4 leave a window where the application puts it.
        const QString name = windowManagerName();
        for (const char* keeper :
             {"Metacity", "Mutter", "GNOME Shell", "Marco", "Muffin", "KWin"}) {
            if (name.compare(QLatin1String(keeper), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }();
    return keeps;
}

void X11Desktop::sendKey(unsigned long keysym, bool down) const {
    Display* d = m_x->display();
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (!code)
        return;
    XErrorTrap trap(d);
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
    XFlush(d);
}

void X11Desktop::sendChord(unsigned long keysym, bool withShift) {
    beginPosting();
    sendKey(XK_Control_L, true);
    if (withShift)
        sendKey(XK_Shift_L, true);
    sendKey(keysym, true);
    sendKey(keysym, false);
    if (withShift)
        sendKey(XK_Shift_L, false);
    sendKey(XK_Control_L, false);
    endPosting();
}

bool X11Desktop::postCopyCommand(const AppWindow& window) {
    if (!m_hasXTest)
        return false;
    // Ctrl+C interrupts the program running in a terminal; terminals copy with Ctrl+Shift+C.
    sendChord(XK_c, window.isTerminal());
    return true;
}

void X11Desktop::copyAddressBar(const AppWindow&) {
    // The second for the browser's answer runs from before the keys, and an answer that comes
    // while the later keys are posted counts.
    const QDeadlineTimer answer(1000);
    bool changed = false;
    QObject guard;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &guard,
                     [&changed] { changed = true; });
    const auto never = [] { return false; };
    sendChord(XK_l, false);
    waitUntil(never, 60);
    sendChord(XK_c, false);
    waitUntil(never, 60);
    beginPosting();
    sendKey(XK_Escape, true);
    sendKey(XK_Escape, false);
    endPosting();
    waitUntil([&changed] { return changed; }, int(answer.remainingTime()));
}

void X11Desktop::keepActive(QWidget& dialog) const {
    GenericDesktop::keepActive(dialog);
    QPointer<QWidget> guard(&dialog);
    auto* timer = new QTimer(&dialog);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, guard, timer, tries] {
        if (!guard || ++*tries > 60) {
            timer->stop();
            return;
        }
        if (!guard->isVisible())
            return;
        const unsigned long id = guard->winId();
        if (activeWindow() == id) {
            timer->stop();
            return;
        }
        raise(id);
    });
    timer->start(50);
}

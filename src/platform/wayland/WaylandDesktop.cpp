#include "WaylandDesktop.h"

#include "../AppIdentity.h"
#include "../ClipboardKeeper.h"
#include "../DesktopWait.h"
#include "KeyChords.h"
#include "MutterRemoteDesktop.h"
#include "OwnWindowsOnTop.h"
#include "WaylandClipboard.h"
#include "WaylandKeyboard.h"
#include "WaylandSession.h"
#include "WaylandToplevels.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <map>
#include <unistd.h>
#include <utility>

namespace {

// How long bringing another application's window forward may wait for the compositor.
constexpr int kActivationWaitMs = 1000;

ClipboardContents contentsOf(const ClipboardSnapshot& snapshot) {
    ClipboardContents contents;
    for (const ClipboardSnapshot::Format& f : snapshot.withPictureBytes())
        contents.push_back({f.name, f.bytes});
    return contents;
}

std::optional<ClipboardSnapshot> snapshotOf(const ClipboardReadResult& read) {
    switch (read.status) {
    case ClipboardReadStatus::Read:
    case ClipboardReadStatus::Empty:
        break;
    case ClipboardReadStatus::TimedOut:
    case ClipboardReadStatus::Broken:
        return std::nullopt;
    }
    ClipboardSnapshot snapshot;
    for (const ClipboardFormat& f : read.formats)
        snapshot.add(f.mime, f.bytes);
    snapshot.setWhole(read.skipped.isEmpty());
    return snapshot;
}

// Our own windows' app_id, as Qt names them to the compositor.
QString ownAppId() {
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return id;
}

bool qtOwnsClipboard() {
    return QGuiApplication::clipboard()->ownsClipboard();
}

// The palette of ours with this title: a window that must never keep the focus.
bool isOwnPalette(const QString& title) {
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget* w : widgets) {
        if (w->isVisible() && w->windowTitle() == title &&
            w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            return true;
    }
    return false;
}

} // namespace

struct WaylandDesktop::Parts {
    std::unique_ptr<WaylandSession> session;
    std::unique_ptr<WaylandToplevels> toplevels;
    std::unique_ptr<WaylandKeyboard> keyboard;
    std::unique_ptr<WaylandClipboard> clipboard;
    std::unique_ptr<MutterRemoteDesktop> mutter; // GNOME: keys and the Clipboard
    std::unique_ptr<OwnWindowsOnTop> onTop;
    QString compositor;
    // The windows handed out as AppWindows, by their id, and the last one of each application.
    std::map<quint64, WaylandToplevel> handles;
    QHash<QString, WaylandToplevel> lastOfApplication;
    quint64 nextId = 1;
    quint64 changesByOthers = 0;
    WaylandToplevel lastOther; // the last window of another program with the focus

    bool clipboardHeld() const {
        if (clipboard)
            return clipboard->holdsSelection();
        return mutter && mutter->holdsSelection();
    }
};

std::unique_ptr<WaylandDesktop> WaylandDesktop::create(QString* error) {
    auto parts = std::make_unique<Parts>();
    parts->session = WaylandSession::connect({}, error);
    if (!parts->session)
        return nullptr;
    WaylandSession& session = *parts->session;
    QString why;
    parts->toplevels = WaylandToplevels::create(session, &why);
    if (!parts->toplevels)
        qInfo("Vellora: no window list on this compositor: %s", qPrintable(why));
    parts->keyboard = WaylandKeyboard::create(session, &why);
    if (!parts->keyboard)
        qInfo("Vellora: no way to post keys on this compositor: %s", qPrintable(why));
    parts->clipboard = WaylandClipboard::create(session, &why);
    if (!parts->clipboard)
        qInfo("Vellora: no data-control on this compositor: %s", qPrintable(why));
    const CompositorFamily family = session.family();
    // mutter lends keys and the Clipboard to a remote-desktop session only.
    if (!parts->keyboard || !parts->clipboard) {
        parts->mutter = MutterRemoteDesktop::start(&why);
        if (!parts->mutter && family == CompositorFamily::Gnome)
            qInfo("Vellora: mutter's remote desktop is not available: %s", qPrintable(why));
    }
    parts->onTop = OwnWindowsOnTop::install(session.offers("org_kde_plasma_shell"));
    switch (family) {
    case CompositorFamily::Kde:
        parts->compositor = QStringLiteral("KWin");
        break;
    case CompositorFamily::Gnome:
        parts->compositor = QStringLiteral("mutter");
        break;
    case CompositorFamily::Wlroots:
    case CompositorFamily::Other:
        parts->compositor = parts->onTop
                                ? QStringLiteral("sway")
                                : compositorFamilyName(family) + QStringLiteral(" compositor");
        break;
    }
    return std::unique_ptr<WaylandDesktop>(new WaylandDesktop(std::move(parts)));
}

WaylandDesktop::WaylandDesktop(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {
    Parts* p = m_parts.get();
    const auto tell = [p](bool ours) {
        // A copy made in one of our own windows goes through Qt's connection: not another's.
        if (!ours && !qtOwnsClipboard())
            ++p->changesByOthers;
    };
    if (p->clipboard)
        QObject::connect(p->clipboard.get(), &WaylandClipboard::selectionChanged, tell);
    else if (p->mutter)
        QObject::connect(p->mutter.get(), &MutterRemoteDesktop::selectionChanged, tell);
    if (!p->toplevels)
        return;
    QObject::connect(p->toplevels.get(), &WaylandToplevels::activeChanged, p->toplevels.get(),
                     [this, p] {
                         const WaylandToplevel active = p->toplevels->active();
                         if (active.isNull())
                             return;
                         if (active.appId() != ownAppId()) {
                             p->lastOther = active;
                             return;
                         }
                         // A compositor that focuses any window clicked (sway) gives the
                         // palette the focus: hand it back to the user's application, which
                         // the palette's buttons work on.
                         if (!QApplication::activeModalWidget() && isOwnPalette(active.title()) &&
                             !p->lastOther.isClosed()) {
                             QTimer::singleShot(0, p->toplevels.get(), [p] {
                                 if (!QApplication::activeModalWidget() && !p->lastOther.isClosed())
                                     p->toplevels->activate(p->lastOther, kActivationWaitMs);
                             });
                         }
                     });
}

WaylandDesktop::~WaylandDesktop() {
    // The watcher and the protocol objects go before the connection they live on.
    m_parts->onTop.reset();
    m_parts->handles.clear();
    m_parts->lastOfApplication.clear();
    m_parts->lastOther = WaylandToplevel();
    m_parts->toplevels.reset();
    m_parts->keyboard.reset();
    m_parts->clipboard.reset();
}

DesktopAbilities WaylandDesktop::abilities() const {
    const Parts& p = *m_parts;
    DesktopAbilities a;
    a.session = QStringLiteral("Wayland");
    a.compositor = p.compositor;
    a.seesFrontWindow = a.bringsWindowBack = bool(p.toplevels);
    a.postsCopyKeys = p.keyboard || p.mutter;
    a.readsClipboard = p.clipboard || p.mutter;
    a.keepsClipboardAfterQuit = p.clipboard && !ClipboardKeeper::program().isEmpty();
    a.keepsPaletteOnTop = bool(p.onTop);
    return a;
}

AppWindow WaylandDesktop::frontWindow() {
    Parts& p = *m_parts;
    if (!p.toplevels) {
        // The one window anyone can tell about: ours.
        if (QGuiApplication::focusWindow())
            return AppWindow(0, QString::fromLatin1(AppIdentity::kVellora));
        return AppWindow();
    }
    p.session->roundtrip(500);
    const WaylandToplevel active = p.toplevels->active();
    if (active.isNull())
        return AppWindow();
    if (active.appId() == ownAppId() || active.pid() == getpid())
        return AppWindow(0, QString::fromLatin1(AppIdentity::kVellora));
    quint64 id = 0;
    for (const auto& [known, window] : p.handles) {
        if (window == active)
            id = known;
    }
    if (!id) {
        id = p.nextId++;
        p.handles.emplace(id, active);
    }
    const QString code = AppIdentity::creatorFor(active.appId(), active.appId());
    if (!code.isEmpty())
        p.lastOfApplication.insert(code.toLower(), active);
    return AppWindow(id, code, AppIdentity::isTerminal(active.appId(), active.appId()));
}

WaylandToplevel WaylandDesktop::windowFor(const AppWindow& target) const {
    const Parts& p = *m_parts;
    const auto known = p.handles.find(target.id());
    if (known != p.handles.end() && !known->second.isClosed())
        return known->second;
    const WaylandToplevel last = p.lastOfApplication.value(target.creator().toLower());
    if (!last.isNull() && !last.isClosed())
        return last;
    // Any open window of the application, the newest first.
    const std::vector<WaylandToplevel> windows = p.toplevels->windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (AppIdentity::creatorFor(it->appId(), it->appId())
                .compare(target.creator(), Qt::CaseInsensitive) == 0)
            return *it;
    }
    return WaylandToplevel();
}

bool WaylandDesktop::activate(const AppWindow& target) {
    if (target.isNone())
        return false;
    if (target.isVellora())
        return activateSelf();
    if (!m_parts->toplevels)
        return false;
    const WaylandToplevel window = windowFor(target);
    if (window.isNull())
        return false;
    // Callers ask at once which application is in front and post keys to it.
    return m_parts->toplevels->activate(window, kActivationWaitMs);
}

bool WaylandDesktop::activateSelf() {
    QWidget* target = windowToActivate();
    if (!target)
        return false;
    target->raise();
    target->activateWindow();
    // Compositors ignore a program's own request without an activation token: ask as the
    // window list's owner instead.
    if (m_parts->toplevels) {
        m_parts->session->roundtrip(500);
        for (const WaylandToplevel& w : m_parts->toplevels->windows()) {
            if (w.appId() == ownAppId() && w.title() == target->windowTitle()) {
                m_parts->toplevels->activate(w, kActivationWaitMs);
                break;
            }
        }
    }
    return true;
}

bool WaylandDesktop::post(const QList<KeyChord>& chords) {
    if (m_parts->keyboard)
        return m_parts->keyboard->post(chords);
    if (m_parts->mutter)
        return m_parts->mutter->post(chords);
    return false;
}

bool WaylandDesktop::postCopyCommand(const AppWindow& window) {
    // Wayland tells nobody which keys are held; the shortcuts act on their release, so the
    // user's hands are off the keys by now.
    return post(KeyChords::copy(window.isTerminal() ? WindowKind::Terminal : WindowKind::Other));
}

void WaylandDesktop::copyAddressBar(const AppWindow&) {
    // The second for the browser's answer runs from before the keys.
    const QDeadlineTimer answer(1000);
    const quint64 before = clipboardChanges();
    for (const KeyChord& chord : KeyChords::copyAddress()) {
        if (!post({chord}))
            return;
        waitUntil([] { return false; }, 60);
    }
    waitUntil([&] { return clipboardChanges() != before; }, int(answer.remainingTime()));
}

std::optional<ClipboardSnapshot> WaylandDesktop::readClipboard(int ms) {
    // Qt answers for its own windows only from the event loop, which a read here would block.
    if (qtOwnsClipboard())
        return ClipboardSnapshot::of(*QGuiApplication::clipboard()->mimeData());
    const ClipboardReadLimits limits{ms, ms * 5};
    if (m_parts->clipboard)
        return snapshotOf(m_parts->clipboard->read(limits));
    if (m_parts->mutter)
        return snapshotOf(m_parts->mutter->read(limits));
    return Desktop::readClipboard(ms);
}

bool WaylandDesktop::writeClipboard(const ClipboardSnapshot& snapshot) {
    static const QString keeper = ClipboardKeeper::program();
    if (m_parts->clipboard && !keeper.isEmpty() &&
        ClipboardKeeper::handOver(keeper, QStringLiteral("wayland"), snapshot)) {
        // Our source, if any, was replaced: the keeper serves it now.
        m_parts->session->roundtrip(500);
        return true;
    }
    if (serveClipboard(snapshot))
        return true;
    return Desktop::writeClipboard(snapshot);
}

quint64 WaylandDesktop::clipboardChanges() {
    // Changes still queued on the connection count.
    m_parts->session->roundtrip(500);
    if (m_parts->mutter)
        m_parts->mutter->takeSignals();
    return m_parts->changesByOthers;
}

bool WaylandDesktop::servesClipboardItself() const {
    return m_parts->clipboard || m_parts->mutter;
}

bool WaylandDesktop::serveClipboard(const ClipboardSnapshot& snapshot) {
    const ClipboardContents contents = contentsOf(snapshot);
    if (m_parts->clipboard)
        return m_parts->clipboard->write(contents);
    if (m_parts->mutter)
        return m_parts->mutter->write(contents);
    return false;
}

bool WaylandDesktop::servingClipboard() const {
    return m_parts->clipboardHeld();
}

bool WaylandDesktop::waitUnderWay() const {
    return waitingForTheDesktop() || GenericDesktop::waitUnderWay();
}

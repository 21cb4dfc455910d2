#include "WaylandHotKeys.h"

#include "../KeyCodes.h"
#include "GlobalShortcuts.h"
#include "ShortcutMechanism.h"
#include "SwayShortcuts.h"
#include "WaylandSession.h"

#include <QGuiApplication>
#include <utility>

std::unique_ptr<WaylandHotKeys> WaylandHotKeys::create(const QString& program) {
    std::unique_ptr<WaylandSession> session = WaylandSession::connect();
    const CompositorFamily family = session ? session->family() : CompositorFamily::Other;
    session.reset();
    const ShortcutOffers offers = probeShortcutOffers();
    const ShortcutMechanism mechanism = chooseShortcutMechanism(family, offers);
    QString why = withoutShortcuts(family, offers);
    std::unique_ptr<GlobalShortcuts> shortcuts;
    if (mechanism != ShortcutMechanism::None) {
        QString appId = QGuiApplication::desktopFileName();
        if (appId.endsWith(QLatin1String(".desktop")))
            appId.chop(8);
        shortcuts =
            createGlobalShortcuts(mechanism, {appId, QStringLiteral("Vellora"), program}, &why);
    }
    return std::unique_ptr<WaylandHotKeys>(new WaylandHotKeys(std::move(shortcuts), why));
}

WaylandHotKeys::WaylandHotKeys(std::unique_ptr<GlobalShortcuts> shortcuts,
                               const QString& unavailable)
    : m_shortcuts(std::move(shortcuts)), m_unavailable(unavailable) {
    if (!m_shortcuts)
        return;
    QObject::connect(m_shortcuts.get(), &GlobalShortcuts::released, m_shortcuts.get(),
                     [this](const QString& id) {
                         for (int code = 0; code < 128; ++code) {
                             if (idOf(Control | Option, code) == id) {
                                 released(Control | Option, code, applicationWaits());
                                 return;
                             }
                         }
                     });
}

WaylandHotKeys::~WaylandHotKeys() = default;

QString WaylandHotKeys::mechanism() const {
    return m_shortcuts ? m_shortcuts->mechanism() : QString();
}

QString WaylandHotKeys::idOf(int modifiers, int keyCode) {
    const unsigned long keysym = KeyCodes::keysymFor(keyCode);
    const bool letter = (keysym >= 'a' && keysym <= 'z') || (keysym >= '0' && keysym <= '9');
    if (modifiers != (Control | Option) || !letter)
        return QString();
    return QStringLiteral("ctrl-alt-") + QChar(char(keysym));
}

bool WaylandHotKeys::pressedFromOutside(const QString& id) {
    auto* sway = qobject_cast<SwayShortcuts*>(m_shortcuts.get());
    if (!sway || !sway->registered().contains(id))
        return false;
    sway->pressed(id);
    return true;
}

HotKeyResult WaylandHotKeys::grab(int modifiers, int keyCode) {
    if (!m_shortcuts) {
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("Vellora: no system-wide shortcuts on this desktop: %s",
                     qPrintable(m_unavailable));
        return HotKeyResult::Unavailable;
    }
    const QString id = idOf(modifiers, keyCode);
    if (id.isEmpty())
        return HotKeyResult::Unavailable;
    const QString why = m_shortcuts->registerShortcut(
        id, id.back(), QStringLiteral("Vellora: %1").arg(GlobalShortcuts::keysText(id.back())));
    if (why.isEmpty())
        return HotKeyResult::Registered;
    qWarning("Vellora: %s: %s", qPrintable(GlobalShortcuts::keysText(id.back())), qPrintable(why));
    return HotKeyResult::HeldElsewhere;
}

void WaylandHotKeys::ungrab(int modifiers, int keyCode) {
    if (m_shortcuts)
        m_shortcuts->unregisterShortcut(idOf(modifiers, keyCode));
}

/*
 * Lends Ctrl+Alt shortcuts from KDE's kglobalaccel over D-Bus, with blocking calls of at most 2000
 * ms each. bind registers an action named by component and id, subscribes once to the component's
 * pressed and released signals, then sets the key and checks that the reply lists it. On refusal
 * it looks up who holds the key and unregisters the action. The signals reach onPressed and
 * onReleased, which pass only this component's ids on to the base class.
 */
#include "KGlobalAccelShortcuts.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");

// setShortcut's flags: the keys are in force now, and the program's own choice wins over keys
// the user's settings may keep for the action. (setShortcutKeys is not used: KWin 5.27 ends on
// a key sequence of fewer than four keys.)
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

// Falls back to the error's name when the reply carries no message.
QString errorText(const QDBusMessage& reply) {
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

} // namespace

std::unique_ptr<KGlobalAccelShortcuts> KGlobalAccelShortcuts::create(const QString& component,
                                                                     const QString& friendlyName,
                                                                     QString* error,
                                                                     const QDBusConnection& bus) {
    // The checks are short-circuited, so interface() is not asked of a bus that is not connected.
    // error may be null when the caller wants no reason.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) {
        if (error)
            *error = QStringLiteral("%1 is not on the session bus: this is no KDE session")
                         .arg(kService);
        return nullptr;
    }
    return std::unique_ptr<KGlobalAccelShortcuts>(
        new KGlobalAccelShortcuts(bus, component, friendlyName));
}

KGlobalAccelShortcuts::KGlobalAccelShortcuts(const QDBusConnection& bus, const QString& component,
                                             const QString& friendlyName)
    : m_bus(bus), m_component(component), m_friendlyName(friendlyName) {}

// Every id in force is unregistered with kglobalaccel before this object goes.
KGlobalAccelShortcuts::~KGlobalAccelShortcuts() {
    for (const QString& id : registered())
        unbind(id);
}

// 'p' and 'P' both give Ctrl|Alt|'P', and a digit gives Ctrl|Alt with that digit's code.
int KGlobalAccelShortcuts::keyCodeOf(QChar letter) {
    // Qt's key codes of letters and digits are their upper-case ASCII codes.
    return int(Qt::ControlModifier) | int(Qt::AltModifier) | int(letter.toUpper().unicode());
}

// The four parts are component, action, component title and action title; an empty description
// leaves the id as the action's title.
QStringList KGlobalAccelShortcuts::actionId(const QString& id, const QString& description) const {
    return {m_component, id, m_friendlyName, description.isEmpty() ? id : description};
}

QString KGlobalAccelShortcuts::bind(const QString& id, QChar letter, const QString& description) {
    const QStringList action = actionId(id, description);
    QDBusMessage doRegister = QDBusMessage::createMethodCall(
        kService, QStringLiteral("/kglobalaccel"), kInterface, QStringLiteral("doRegister"));
    doRegister.setArguments({action});
    const QDBusMessage registered = m_bus.call(doRegister, QDBus::Block, 2000);
    // When registration fails, nothing has been set yet, so the method returns without unbinding.
    if (registered.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("kglobalaccel did not take the action: ") + errorText(registered);
    // This runs on every bind but subscribes only once. A failed subscription does not fail the
    // bind, and the next bind tries it again.
    listenToComponent();

    const int keyCode = keyCodeOf(letter);
    QDBusMessage set = QDBusMessage::createMethodCall(kService, QStringLiteral("/kglobalaccel"),
                                                      kInterface, QStringLiteral("setShortcut"));
    set.setArguments({action, QVariant::fromValue(QList<int>{keyCode}),
                      QVariant::fromValue(kSetPresent | kNoAutoloading)});
    const QDBusMessage reply = m_bus.call(set, QDBus::Block, 2000);
    // setShortcut answers with the keys now in force for the action, and only a list that includes
    // ours means the shortcut was taken.
    if (reply.type() == QDBusMessage::ReplyMessage &&
        qdbus_cast<QList<int>>(reply.arguments().value(0)).contains(keyCode))
        return QString();

    // A refused action would stay in the user's settings with no keys.
    const QString holder = holderOf(keyCode);
    unbind(id);
    // The holder appears in the message only when setShortcut itself replied; a D-Bus error is
    // reported instead.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("kglobalaccel refused %1: %2")
            .arg(keysText(letter), errorText(reply));
    if (!holder.isEmpty())
        return QStringLiteral("%1 is held by %2").arg(keysText(letter), holder);
    return QStringLiteral("kglobalaccel refused %1").arg(keysText(letter));
}

QString KGlobalAccelShortcuts::holderOf(int keyCode) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/kglobalaccel"), kInterface,
                                       QStringLiteral("getGlobalShortcutsByKey"));
    ask.setArguments({keyCode});
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, 2000);
    // A failed call or an empty answer gives an empty holder, and bind then falls back to a plain
    // refusal.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    // a(ssssssaiai): action name and title, component name and title, context name and title,
    // keys, default keys.
    const auto infos = reply.arguments().first().value<QDBusArgument>();
    QString holder;
    infos.beginArray();
    // Every structure is read through to the end of the array, but only the first names the
    // holder. Titles are used where given: action "copy" titled "Copy" in a component titled
    // "Editor" gives "\"Copy\" of Editor".
    while (!infos.atEnd()) {
        QString action, actionTitle, component, componentTitle, context, contextTitle;
        QList<int> keys, defaults;
        infos.beginStructure();
        infos >> action >> actionTitle >> component >> componentTitle >> context >> contextTitle >>
            keys >> defaults;
        infos.endStructure();
        if (holder.isEmpty())
            holder = QStringLiteral("\"%1\" of %2")
                         .arg(actionTitle.isEmpty() ? action : actionTitle,
                              componentTitle.isEmpty() ? component : componentTitle);
    }
    infos.endArray();
    return holder;
}

void KGlobalAccelShortcuts::listenToComponent() {
    if (m_listening)
        return;
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, QStringLiteral("/kglobalaccel"),
                                                      kInterface, QStringLiteral("getComponent"));
    ask.setArguments({m_component});
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    // getComponent answers with the component's object path, which carries the pressed and
    // released signals.
    const QString path = reply.arguments().first().value<QDBusObjectPath>().path();
    // m_listening is set only when both connections succeed; otherwise the next bind calls this
    // again.
    m_listening =
        m_bus.connect(kService, path, kComponentInterface, QStringLiteral("globalShortcutPressed"),
                      this, SLOT(onPressed(QString, QString, qlonglong))) &&
        m_bus.connect(kService, path, kComponentInterface, QStringLiteral("globalShortcutReleased"),
                      this, SLOT(onReleased(QString, QString, qlonglong)));
}

void KGlobalAccelShortcuts::unbind(const QString& id) {
    QDBusMessage remove = QDBusMessage::createMethodCall(kService, QStringLiteral("/kglobalaccel"),
                                                         kInterface, QStringLiteral("unregister"));
    remove.setArguments({m_component, id});
    // The reply is not checked, since unbind has nothing to report.
    m_bus.call(remove, QDBus::Block, 2000);
}

void KGlobalAccelShortcuts::onPressed(const QString& component, const QString& id, qlonglong) {
    // A signal that names another component is dropped, and the last argument is not used.
    if (component == m_component)
        tellActivated(id);
}

void KGlobalAccelShortcuts::onReleased(const QString& component, const QString& id, qlonglong) {
    if (component == m_component)
        tellReleased(id);
}

/*
 * Binds global shortcuts through the desktop portal's GlobalShortcuts interface over D-Bus. create
 * may first register the app id, checks that the interface exists, and then opens a session. Every
 * portal method goes through ask: it adds a handle token, listens on the matching Request path
 * before calling, and then waits until onResponse has stored the answer under that path. bind and
 * unbind keep the wanted set and resend all of it to the session. Activated and Deactivated
 * signals for this session reach tellActivated and tellReleased.
 */
#include "PortalShortcuts.h"

#include "DBusSignals.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

// One shortcut as the portal takes and gives them: its id and its properties (a(sa{sv})).
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};
// Needed for QVariant::fromValue and qdbus_cast on these entries.
Q_DECLARE_METATYPE(PortalShortcutEntry)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry) {
    // Marshalled as one (sa{sv}) structure, so a list of entries is a(sa{sv}).
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

QString errorText(const QDBusMessage& reply) {
    // Falls back to the error name when the reply carries no message text.
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// The portal's session handle is an object path in the portal's interface description and a string
// in xdg-desktop-portal 1.16.
QString pathOf(const QVariant& handle) {
    // Accepts either form of the handle; anything else goes through toString.
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

} // namespace

uint PortalShortcuts::portalVersion(const QDBusConnection& bus) {
    // Reads the interface's version property through org.freedesktop.DBus.Properties.Get.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({kInterface, QStringLiteral("version")});
    // The portal may be started by this very call.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 10000);
    // Any failed or empty reply counts as no GlobalShortcuts.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    // The property arrives wrapped in a variant; a value that is not a number gives 0.
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

QString PortalShortcuts::triggerOf(QChar letter) {
    // Modifiers by the spec's names, the key by its keysym's name: lower case for a letter.
    return QStringLiteral("CTRL+ALT+") + letter.toLower();
}

QString PortalShortcuts::requestPath(const QString& uniqueName, const QString& token) {
    // The leading colon is dropped and the dots become underscores, so ":1.7" with "vellora3"
    // gives /org/freedesktop/portal/desktop/request/1_7/vellora3.
    QString sender = uniqueName.startsWith(QLatin1Char(':')) ? uniqueName.mid(1) : uniqueName;
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
}

std::unique_ptr<PortalShortcuts> PortalShortcuts::create(const QString& appId, QString* error,
                                                         const QDBusConnection& bus, int answerMs) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!bus.isConnected())
        return fail(QStringLiteral("there is no session bus"));
    if (!appId.isEmpty()) {
        // Must come before any other call; a portal before 1.19 has no registry, and a sandboxed
        // program is named by its sandbox anyway.
        QDBusMessage registerApp = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
            QStringLiteral("Register"));
        registerApp.setArguments({appId, QVariantMap()});
        bus.call(registerApp, QDBus::Block, answerMs);
    }
    // Checked before the object is made, so no session is tried on a portal without the interface.
    if (portalVersion(bus) == 0)
        return fail(QStringLiteral("the desktop's portal offers no GlobalShortcuts"));
    // new is used because the constructor is private.
    std::unique_ptr<PortalShortcuts> shortcuts(new PortalShortcuts(bus, answerMs));
    const QString why = shortcuts->openSession();
    if (!why.isEmpty())
        return fail(why);
    return shortcuts;
}

PortalShortcuts::PortalShortcuts(const QDBusConnection& bus, int answerMs)
    : m_bus(bus), m_answerMs(answerMs) {
    // Registered before any entry is marshalled or read back with qdbus_cast.
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    // Listens on the portal's object path for every session; the slots keep only this session's
    // signals.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Deactivated"), this,
                  SLOT(onDeactivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalShortcuts::~PortalShortcuts() {
    // Closing the session gives every shortcut back.
    closeSession();
}

PortalShortcuts::Answer PortalShortcuts::ask(const QString& method, QVariantList arguments) {
    // The counter is incremented first, so each call gets a fresh token: vellora1, vellora2, and
    // so on.
    const QString token = QStringLiteral("vellora%1").arg(++m_tokens);
    // Precondition: arguments is not empty, and its last element is the options map.
    QVariantMap options = arguments.last().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.last() = options;
    // Listening before the call, so an answer that comes at once is not missed.
    const auto listen = [this](const QString& path, bool on) {
        const QString request = QStringLiteral("org.freedesktop.portal.Request");
        const QString response = QStringLiteral("Response");
        const char* slot = SLOT(onResponse(uint, QVariantMap, QDBusMessage));
        if (on)
            m_bus.connect(kService, path, request, response, this, slot);
        else
            m_bus.disconnect(kService, path, request, response, this, slot);
    };
    // The unique name of this connection, such as ":1.7", decides the path.
    QString path = requestPath(m_bus.baseService(), token);
    listen(path, true);
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, m_answerMs);
    Answer answer;
    // A failed call counts as an answer that came, with response 2 and the error text, so callers
    // report a refusal rather than a timeout.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        listen(path, false);
        answer.came = true;
        answer.results.insert(QStringLiteral("error"), errorText(reply));
        return answer;
    }
    // An older portal may answer on a path of its own making.
    const QString actual = reply.arguments().first().value<QDBusObjectPath>().path();
    // The real path is listened on before the predicted one is dropped, so no moment passes
    // without a listener.
    if (actual != path) {
        listen(actual, true);
        listen(path, false);
        path = actual;
    }
    // Handles only this object's signals until the answer arrives or answerMs passes. Together
    // with the blocking call, the whole wait can reach twice answerMs.
    DBusSignals::waitUntil(
        {this}, [&] { return m_answers.contains(path); }, m_answerMs);
    listen(path, false);
    // When nothing came, take returns a default Answer: came is false and response is 2.
    return m_answers.take(path);
}

void PortalShortcuts::onResponse(uint response, const QVariantMap& results,
                                 const QDBusMessage& message) {
    // Stored by the Request's object path, so answers to different requests stay apart.
    m_answers.insert(message.path(), Answer{true, response, results});
}

QString PortalShortcuts::openSession() {
    // m_tokens + 1 matches the handle token that ask is about to assign: with m_tokens at 0, both
    // are vellora1.
    const Answer answer = ask(QStringLiteral("CreateSession"),
                              {QVariantMap{{QStringLiteral("session_handle_token"),
                                            QStringLiteral("vellora%1").arg(m_tokens + 1)}}});
    if (!answer.came)
        return QStringLiteral("the portal opened no shortcuts session within %1 ms")
            .arg(m_answerMs);
    // Either an object path or a string, depending on the portal; pathOf handles both.
    m_session = pathOf(answer.results.value(QStringLiteral("session_handle")));
    // A missing handle counts as a refusal even when the response is 0.
    if (answer.response != 0 || m_session.isEmpty())
        return QStringLiteral("the portal refused a shortcuts session %1")
            .arg(answer.results.value(QStringLiteral("error")).toString());
    return QString();
}

void PortalShortcuts::closeSession() {
    // Does nothing when there is no session.
    if (m_session.isEmpty())
        return;
    m_bus.call(QDBusMessage::createMethodCall(kService, m_session,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")),
               QDBus::Block, m_answerMs);
    // Cleared so that later binds report that there is no session, and so the destructor does not
    // close the session again.
    m_session.clear();
}

QString PortalShortcuts::bind(const QString& id, QChar letter, const QString& description) {
    // Inserted before bindAll so the new shortcut is part of the list that is sent. A repeated id
    // replaces the earlier letter and description.
    m_wanted.insert(id, Wanted{letter, description});
    const QString why = bindAll(id);
    // Only the id that failed leaves the wanted set; the others stay as they were.
    if (!why.isEmpty())
        m_wanted.remove(id);
    return why;
}

QString PortalShortcuts::bindAll(const QString& id) {
    const QString keys = keysText(m_wanted.value(id).letter);
    if (m_session.isEmpty())
        return QStringLiteral("no shortcuts session with the portal for %1").arg(keys);
    QList<PortalShortcutEntry> entries;
    // Every wanted shortcut is sent each time. The description falls back to the id when it is
    // empty.
    for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it)
        entries.push_back({it.key(),
                           {{QStringLiteral("description"),
                             it->description.isEmpty() ? it.key() : it->description},
                            {QStringLiteral("preferred_trigger"), triggerOf(it->letter)}}});
    // The arguments are the session path as an object path, the entries, an empty parent window
    // and the options map that ask fills in.
    const Answer answer = ask(QStringLiteral("BindShortcuts"),
                              {QVariant::fromValue(QDBusObjectPath(m_session)),
                               QVariant::fromValue(entries), QString(), QVariantMap()});
    if (!answer.came)
        return QStringLiteral("the portal has not answered for %1 within %2 ms; it may be asking "
                              "the user")
            .arg(keys)
            .arg(m_answerMs);
    // Response 1 is a cancel by the user.
    if (answer.response == 1)
        return QStringLiteral("the user declined %1").arg(keys);
    if (answer.response != 0)
        return QStringLiteral("the portal refused %1 %2")
            .arg(keys, answer.results.value(QStringLiteral("error")).toString())
            .trimmed();
    // Success means the id appears among the shortcuts that the portal reports as bound.
    const auto bound =
        qdbus_cast<QList<PortalShortcutEntry>>(answer.results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcutEntry& entry : bound)
        if (entry.id == id)
            return QString();
    return QStringLiteral("the portal bound nothing for %1 (Plasma 5.27's portal opens the "
                          "shortcut settings instead of binding)")
        .arg(keys);
}

void PortalShortcuts::unbind(const QString& id) {
    m_wanted.remove(id);
    // The portal gives shortcuts back only with their session: the others move to a new one.
    closeSession();
    // With nothing left, or when no new session opens, the object stays without a session, and any
    // later bind then fails.
    if (m_wanted.isEmpty() || !openSession().isEmpty())
        return;
    // The first key only names the shortcut in bindAll's result, which is ignored here; all
    // remaining shortcuts are sent.
    bindAll(m_wanted.cbegin().key());
}

void PortalShortcuts::onActivated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                  const QVariantMap&) {
    // Signals from other sessions on the portal's path are dropped.
    if (session.path() == m_session)
        tellActivated(id);
}

void PortalShortcuts::onDeactivated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                    const QVariantMap&) {
    if (session.path() == m_session)
        tellReleased(id);
}

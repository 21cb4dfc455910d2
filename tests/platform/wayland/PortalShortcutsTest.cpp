#include "platform/wayland/PortalShortcuts.h"
#include "PrivateBus.h"
#include "WaylandTestApplication.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

// The portal's shortcut entries as the stand-in below reads them (a(sa{sv})).
struct FakeEntry {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(FakeEntry)

QDBusArgument& operator<<(QDBusArgument& argument, const FakeEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

// A session of the stand-in, which records its closing.
class FakeSession final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    explicit FakeSession(std::atomic<int>& closed, QObject* parent)
        : QObject(parent), m_closed(closed) {}
public Q_SLOTS:
    void Close() { ++m_closed; }

private:
    std::atomic<int>& m_closed;
};

// A GlobalShortcuts portal as its D-Bus interface description has it, on a bus of the test's own
// and a thread of its own (the code under test blocks its thread while it waits for answers). It
// answers BindShortcuts as told: binding all, none (as Plasma 5.27 does), cancelled by the user,
// or never.
class FakePortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    enum class Binding { All, None, Cancelled, Silent };

    explicit FakePortal(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal"))) {}
    ~FakePortal() override { QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal")); }

    bool serve() {
        qDBusRegisterMetaType<FakeEntry>();
        qDBusRegisterMetaType<QList<FakeEntry>>();
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllProperties) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    uint version() const { return 1; }

    std::atomic<Binding> binding{Binding::All};
    std::atomic<int> closed{0};

    // The shortcuts of the last BindShortcuts, and the session it named.
    QList<FakeEntry> lastBound() {
        QMutexLocker lock(&m_mutex);
        return m_lastBound;
    }
    QString lastSession() {
        QMutexLocker lock(&m_mutex);
        return m_lastSession;
    }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        const QString session =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(sender(message),
                     options.value(QStringLiteral("session_handle_token")).toString());
        m_bus.registerObject(session, new FakeSession(closed, this),
                             QDBusConnection::ExportAllSlots);
        return respond(message, options, 0,
                       {{QStringLiteral("session_handle"), session}}); // a string, as 1.16 gives
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const QList<FakeEntry>& shortcuts,
                                  const QString&, const QVariantMap& options,
                                  const QDBusMessage& message) {
        {
            QMutexLocker lock(&m_mutex);
            m_lastBound = shortcuts;
            m_lastSession = session.path();
        }
        QList<FakeEntry> bound;
        if (binding == Binding::All)
            for (const FakeEntry& entry : shortcuts)
                bound.push_back(
                    {entry.id,
                     {{QStringLiteral("description"),
                       entry.properties.value(QStringLiteral("description"))},
                      {QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Alt+…")}}});
        const uint response = binding == Binding::Cancelled ? 1 : 0;
        if (binding == Binding::Silent)
            return requestOf(message, options);
        return respond(message, options, response,
                       {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
    }

    void tell(const QString& signal, const QString& session, const QString& id) {
        QDBusMessage message = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), signal);
        message.setArguments({QVariant::fromValue(QDBusObjectPath(session)), id,
                              QVariant::fromValue(qulonglong(1234)), QVariantMap()});
        m_bus.send(message);
    }

private:
    static QString sender(const QDBusMessage& message) {
        return message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    }
    static QDBusObjectPath requestOf(const QDBusMessage& message, const QVariantMap& options) {
        return QDBusObjectPath(
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender(message), options.value(QStringLiteral("handle_token")).toString()));
    }
    // Answers on the Request after the call's own reply, as the portal does.
    QDBusObjectPath respond(const QDBusMessage& message, const QVariantMap& options, uint response,
                            const QVariantMap& results) {
        const QDBusObjectPath request = requestOf(message, options);
        QTimer::singleShot(0, this, [this, request, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request.path(), QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal.setArguments({response, results});
            m_bus.send(signal);
        });
        return request;
    }

    QDBusConnection m_bus;
    QMutex m_mutex;
    QList<FakeEntry> m_lastBound;
    QString m_lastSession;
};

namespace {

QString triggerOf(const FakeEntry& entry) {
    return entry.properties.value(QStringLiteral("preferred_trigger")).toString();
}

// A private bus with the stand-in portal on it.
class PortalShortcutsTest : public testing::Test {
protected:
    void SetUp() override {
        testApplication();
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(m_folder.isValid());
        QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(privateBusConfig(QStringLiteral("unix:dir=") + m_folder.path()));
        config.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config.fileName(),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForReadyRead(10000)) << "dbus-daemon gave no address";
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("under-test")));
        ASSERT_TRUE(m_bus->isConnected());
    }

    void TearDown() override {
        if (m_portal) {
            m_thread.quit();
            m_thread.wait();
        }
        m_bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("under-test"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void startPortal() {
        m_portal = new FakePortal(m_address);
        m_portal->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_portal, &QObject::deleteLater);
        m_thread.start();
        bool serving = false;
        QMetaObject::invokeMethod(
            m_portal, [&] { serving = m_portal->serve(); }, Qt::BlockingQueuedConnection);
        ASSERT_TRUE(serving);
    }

    void tell(const QString& signal, const QString& session, const QString& id) {
        QMetaObject::invokeMethod(
            m_portal, [=] { m_portal->tell(signal, session, id); }, Qt::BlockingQueuedConnection);
    }

    std::unique_ptr<PortalShortcuts> create(int answerMs = 3000) {
        QString error;
        auto shortcuts = PortalShortcuts::create(QStringLiteral("org.vellora.Vellora"), &error,
                                                 *m_bus, answerMs);
        EXPECT_TRUE(shortcuts) << error.toStdString();
        return shortcuts;
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
    QThread m_thread;
    FakePortal* m_portal = nullptr;
};

TEST_F(PortalShortcutsTest, BindsThroughThePortalAndTellsItsActivations) {
    startPortal();
    EXPECT_EQ(PortalShortcuts::portalVersion(*m_bus), 1u);
    auto shortcuts = create();
    ASSERT_TRUE(shortcuts);
    EXPECT_EQ(shortcuts->registerShortcut(QStringLiteral("print"), QLatin1Char('p'),
                                          QStringLiteral("Print")),
              QString());
    EXPECT_EQ(shortcuts->registerShortcut(QStringLiteral("board"), QLatin1Char('B'), QString()),
              QString());
    // Every shortcut goes again with each binding, in the spec's terms.
    const QList<FakeEntry> bound = m_portal->lastBound();
    ASSERT_EQ(bound.size(), 2);
    for (const FakeEntry& entry : bound) {
        EXPECT_EQ(triggerOf(entry), entry.id == QLatin1String("print")
                                        ? QStringLiteral("CTRL+ALT+p")
                                        : QStringLiteral("CTRL+ALT+b"));
        EXPECT_FALSE(entry.properties.value(QStringLiteral("description")).toString().isEmpty());
    }
    EXPECT_EQ(shortcuts->registered(), QStringList({"board", "print"}));

    const QString session = m_portal->lastSession();
    QSignalSpy activated(shortcuts.get(), &GlobalShortcuts::activated);
    QSignalSpy released(shortcuts.get(), &GlobalShortcuts::released);
    tell(QStringLiteral("Activated"), session, QStringLiteral("print"));
    tell(QStringLiteral("Deactivated"), session, QStringLiteral("print"));
    ASSERT_TRUE(released.wait(5000));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toString(), QStringLiteral("print"));
    EXPECT_EQ(released.first().first().toString(), QStringLiteral("print"));

    // Another session's shortcut, and an id never registered, are not ours.
    tell(QStringLiteral("Activated"), session + QStringLiteral("x"), QStringLiteral("print"));
    tell(QStringLiteral("Activated"), session, QStringLiteral("other"));
    tell(QStringLiteral("Deactivated"), session, QStringLiteral("board"));
    ASSERT_TRUE(released.wait(5000));
    EXPECT_EQ(activated.count(), 1);

    // Given back, "print" leaves with its session; "board" is bound again in a new one.
    shortcuts->unregisterShortcut(QStringLiteral("print"));
    EXPECT_EQ(m_portal->closed.load(), 1);
    EXPECT_NE(m_portal->lastSession(), session);
    ASSERT_EQ(m_portal->lastBound().size(), 1);
    EXPECT_EQ(m_portal->lastBound().first().id, QStringLiteral("board"));
    EXPECT_EQ(shortcuts->registered(), QStringList({"board"}));
    tell(QStringLiteral("Activated"), m_portal->lastSession(), QStringLiteral("print"));
    tell(QStringLiteral("Activated"), m_portal->lastSession(), QStringLiteral("board"));
    ASSERT_TRUE(activated.wait(5000));
    EXPECT_EQ(activated.last().first().toString(), QStringLiteral("board"));

    shortcuts.reset();
    EXPECT_EQ(m_portal->closed.load(), 2) << "the session ends with the shortcuts";
}

TEST_F(PortalShortcutsTest, ARegistrationSaysWhatThePortalAnswered) {
    startPortal();
    struct Case {
        FakePortal::Binding binding;
        const char* says;
    };
    const Case cases[] = {
        {FakePortal::Binding::None, "bound nothing for Ctrl+Alt+P"},
        {FakePortal::Binding::Cancelled, "the user declined Ctrl+Alt+P"},
        {FakePortal::Binding::Silent, "has not answered for Ctrl+Alt+P"},
    };
    for (const Case& c : cases) {
        auto shortcuts = create(500);
        ASSERT_TRUE(shortcuts);
        m_portal->binding = c.binding;
        const QString why =
            shortcuts->registerShortcut(QStringLiteral("print"), QLatin1Char('p'), QString());
        EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        EXPECT_TRUE(shortcuts->registered().isEmpty());
        m_portal->binding = FakePortal::Binding::All;
    }
}

TEST_F(PortalShortcutsTest, WithoutAPortalThereAreNoShortcuts) {
    EXPECT_EQ(PortalShortcuts::portalVersion(*m_bus), 0u);
    QString error;
    EXPECT_FALSE(PortalShortcuts::create(QString(), &error, *m_bus));
    EXPECT_EQ(error, QStringLiteral("the desktop's portal offers no GlobalShortcuts"));
}

} // namespace

#include "PortalShortcutsTest.moc"

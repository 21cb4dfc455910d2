#include "WaylandE2eTest.h"

#include "PrivateDesktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <iostream>

const WaylandEditor kGtkEditor{"Mousepad", QStringLiteral("mousepad"), QStringLiteral("mousepad")};
const WaylandEditor kQtEditor{"FeatherPad", QStringLiteral("featherpad"),
                              QStringLiteral("featherpad")};

void PrintTo(PrivateWaylandDesktop::Compositor compositor, std::ostream* out) {
    *out << PrivateWaylandDesktop::nameOf(compositor).toStdString();
}

void PrintTo(const WaylandEditor& editor, std::ostream* out) {
    *out << editor.name;
}

std::string
compositorCaseName(const testing::TestParamInfo<PrivateWaylandDesktop::Compositor>& info) {
    return PrivateWaylandDesktop::nameOf(info.param).toStdString();
}

KeyChord chordOf(std::initializer_list<const char*> keys) {
    KeyChord chord;
    for (const char* key : keys)
        chord.keys << QString::fromLatin1(key);
    return chord;
}

void ensureApplication() {
    static int argc = 1;
    static char name[] = "wayland_e2e_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app)
}

void WaylandE2eTest::startCompositor(Compositor compositor) {
    ensureApplication();
    const QString why = m_desktop.start(compositor);
    if (!why.isEmpty())
        GTEST_SKIP() << PrivateWaylandDesktop::nameOf(compositor).toStdString()
                     << " cannot run here: " << why.toStdString();
    m_desktop.exportToThisProcess();
}

void WaylandE2eTest::TearDown() {
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busName);
    if (HasFailure())
        std::cerr << "home of the failed desktop's logs: " << m_desktop.home().toStdString()
                  << "\n";
}

std::unique_ptr<WaylandSession> WaylandE2eTest::connect(bool privileged) {
    const QByteArray display = m_desktop.socketPath().toLocal8Bit();
    QString error;
    if (!privileged || m_desktop.compositor() != Compositor::KWin) {
        auto session = WaylandSession::connect(display, &error);
        EXPECT_TRUE(session) << error.toStdString();
        return session;
    }
    m_desktop.trust(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                    PrivateWaylandDesktop::kdePrivilegedInterfaces());
    std::unique_ptr<WaylandSession> session;
    const bool trusted = waitUntil(
        [&] {
            session = WaylandSession::connect(display, &error);
            return session && session->offers("org_kde_kwin_fake_input") &&
                   session->offers("org_kde_plasma_window_management");
        },
        20000);
    EXPECT_TRUE(trusted) << "KWin did not hand this program its privileged protocols: "
                         << error.toStdString();
    return trusted ? std::move(session) : nullptr;
}

QDBusConnection WaylandE2eTest::bus() {
    if (m_busName.isEmpty()) {
        // A name per test: Qt keeps named connections for the whole program.
        static int tests = 0;
        m_busName = QStringLiteral("wayland-e2e-%1").arg(++tests);
        QDBusConnection::connectToBus(m_desktop.busAddress(), m_busName);
    }
    return QDBusConnection(m_busName);
}

QString WaylandE2eTest::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = m_desktop.home() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QProcess* WaylandE2eTest::openInEditor(const WaylandEditor& editor, const QByteArray& text) {
    const QString file = writeFile(QStringLiteral("document.txt"), text);
    QProcess* process = m_desktop.launch(editor.program, {file});
    EXPECT_TRUE(process) << editor.name;
    if (!process)
        return nullptr;
    const bool active = m_desktop.waitForActive(editor.appId, 30000);
    EXPECT_TRUE(active) << editor.name << " did not become the active window; the active one is \""
                        << m_desktop.activeAppId().toStdString() << "\"; it said: "
                        << PrivateWaylandDesktop::logOf(process).right(600).toStdString();
    return active ? process : nullptr;
}

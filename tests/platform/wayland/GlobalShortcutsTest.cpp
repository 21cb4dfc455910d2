#include "platform/wayland/GlobalShortcuts.h"
#include "platform/wayland/KGlobalAccelShortcuts.h"
#include "platform/wayland/PortalShortcuts.h"
#include "platform/wayland/SwayShortcuts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GlobalShortcuts, TakesPlainIdsAndLetterOrDigitKeys) {
    struct Case {
        const char* id;
        QChar letter;
        bool valid;
    };
    const Case cases[] = {
        {"print-nostamp", QLatin1Char('p'), true},
        {"Print_Board.2", QLatin1Char('Z'), true},
        {"drawer", QLatin1Char('0'), true},
        {"", QLatin1Char('p'), false},
        {"two words", QLatin1Char('p'), false},
        {"x;reboot", QLatin1Char('p'), false},
        {"$(true)", QLatin1Char('p'), false},
        {"'quoted'", QLatin1Char('p'), false},
        {"umlaut-ü", QLatin1Char('p'), false},
        {"print", QLatin1Char(' '), false},
        {"print", QLatin1Char('+'), false},
        {"print", QChar(0xfc), false}, // ü: no key of its own on every layout
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalShortcuts::invalidShortcut(QString::fromUtf8(c.id), c.letter).isEmpty(),
                  c.valid)
            << c.id << " " << QString(c.letter).toStdString();
    EXPECT_EQ(GlobalShortcuts::keysText(QLatin1Char('p')), QStringLiteral("Ctrl+Alt+P"));
}

// Each service names Ctrl+Alt+letter its own way.
TEST(GlobalShortcuts, EachServiceGetsTheKeysInItsOwnTerms) {
    struct Case {
        QChar letter;
        int kglobalaccel;
        const char* portal;
        const char* sway;
    };
    const int ctrlAlt = 0x04000000 | 0x08000000;
    const Case cases[] = {
        {QLatin1Char('p'), ctrlAlt | 0x50, "CTRL+ALT+p", "ctrl+alt+p"},
        {QLatin1Char('P'), ctrlAlt | 0x50, "CTRL+ALT+p", "ctrl+alt+p"},
        {QLatin1Char('7'), ctrlAlt | 0x37, "CTRL+ALT+7", "ctrl+alt+7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KGlobalAccelShortcuts::keyCodeOf(c.letter), c.kglobalaccel);
        EXPECT_EQ(PortalShortcuts::triggerOf(c.letter), QString::fromLatin1(c.portal));
        EXPECT_EQ(SwayShortcuts::chordOf(c.letter), QString::fromLatin1(c.sway));
    }
    // Observed 201326672 from KWin 5.27 for Ctrl+Alt+P.
    EXPECT_EQ(KGlobalAccelShortcuts::keyCodeOf(QLatin1Char('p')), 201326672);
}

TEST(PortalShortcuts, FindsTheRequestOfItsConnection) {
    EXPECT_EQ(PortalShortcuts::requestPath(QStringLiteral(":1.42"), QStringLiteral("vellora1")),
              QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/vellora1"));
    EXPECT_EQ(PortalShortcuts::requestPath(QStringLiteral(":1.1234"), QStringLiteral("t")),
              QStringLiteral("/org/freedesktop/portal/desktop/request/1_1234/t"));
}

// The command of a sway binding loses its outer quotes in sway's parser and then goes to sh:
// the program arrives as one argument, whatever spaces and signs its path holds; a path that
// sway's parser would change is refused.
TEST(SwayShortcuts, TheBindingsCommandRunsTheProgramWithItsId) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* folder : {"plain", "with space", "a & b (c); d, `e`", "ü*?"}) {
        const QString path = dir.path() + QLatin1Char('/') + QString::fromUtf8(folder);
        ASSERT_TRUE(QDir().mkpath(path));
        const QString program = path + QStringLiteral("/vellora");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s|' \"$@\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        const QString command = SwayShortcuts::commandOf(program, QStringLiteral("print-nostamp"));
        ASSERT_TRUE(command.startsWith(QLatin1Char('"')) && command.endsWith(QLatin1Char('"')))
            << folder;
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command.mid(1).chopped(1)});
        ASSERT_TRUE(shell.waitForFinished(5000)) << folder;
        EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("--press|print-nostamp|"))
            << folder << ": " << shell.readAllStandardError().toStdString();
    }
    for (const char* refused : {"/it's/vellora", "/a\"b/vellora", "/a\\b/vellora", "/$mod/vellora"})
        EXPECT_EQ(SwayShortcuts::commandOf(QString::fromLatin1(refused), QStringLiteral("x")),
                  QString())
            << refused;
}

} // namespace

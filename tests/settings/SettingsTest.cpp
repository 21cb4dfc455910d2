/*
 * Tests of the Settings readers and writers for the small files in the resources folder: one-line
 * values, four-byte positions and one-letter hotkeys. They also cover the Shortcuts file as read
 * at start, and writes that fail or meet a missing folder. The write and read helpers resolve
 * names through Files::resolve, so the tests touch the very files Settings uses.
 */
#include "VelloraTest.h"

#include "app/Startup.h"
#include "core/SingletonWindow.h"
#include "platform/Files.h"
#include "preferences/PreferencesWindow.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class SettingsTest : public VelloraTest {
protected:
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed open is reported but
    // the calling test goes on.
    void write(const QString& file, const QByteArray& bytes) {
        QFile f(Files::resolve(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable file reads as the marker <missing>, so an absent file never compares equal to
    // an empty one.
    QByteArray read(const QString& file) {
        QFile f(Files::resolve(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// 512 bytes that are not a text line; the first, for i = 0, is a NUL.
QByteArray binary() {
    QByteArray b;
    for (int i = 0; i < 512; ++i)
        b.append(char(i * 37));
    return b;
}

// A value counts only when the first line, less its line end (LF or CRLF), equals an allowed value
// apart from letter case. The allowed value's own spelling is then returned. Spaces are not
// trimmed, and a file holding a NUL or ten megabytes gives no value.
TEST_F(SettingsTest, OneLineFilesCompareTheirFirstLineIgnoringLetterCaseOnly) {
    const QStringList values = {QStringLiteral("IconifyTrue"), QStringLiteral("DrawerWindowTrue"),
                                QStringLiteral("MainDisplayTrue")};
    struct Row {
        const char* name;
        QByteArray content;
        // A null value means readValue must return an empty optional.
        const char* value; // nullptr: no value
    } rows[] = {
        {"exact", "IconifyTrue\n", "IconifyTrue"},
        {"lower case", "iconifytrue\n", "IconifyTrue"},
        {"upper case, CRLF", "DRAWERWINDOWTRUE\r\n", "DrawerWindowTrue"},
        {"no line end", "MainDisplayTrue", "MainDisplayTrue"},
        {"only the first line counts", "MainDisplayTrue\nIconifyTrue\n", "MainDisplayTrue"},
        {"trailing space", "IconifyTrue \n", nullptr},
        {"leading space", " IconifyTrue\n", nullptr},
        {"garbage", "yes please\n", nullptr},
        {"empty", "", nullptr},
        {"binary", binary(), nullptr},
        {"ten megabytes", QByteArray(10 * 1024 * 1024, 'I'), nullptr},
        {"value then NUL", QByteArray("IconifyTrue\n\0", 13), nullptr},
    };
    // Every row overwrites the same file, so no row's content leaks into the next.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        write(Settings::DisplayPreference, r.content);
        const auto value = Settings::readValue(Settings::DisplayPreference, values);
        EXPECT_EQ(value.has_value(), r.value != nullptr);
        // The text is compared only when both sides hold one; a mismatch in presence is already
        // reported above.
        if (value && r.value) {
            EXPECT_EQ(*value, QString::fromLatin1(r.value));
        }
    }
    QFile::remove(Files::resolve(Settings::DisplayPreference));
    EXPECT_FALSE(Settings::readValue(Settings::DisplayPreference, values));
}

// readPosition accepts exactly four bytes: x, then y, each a signed big-endian 16-bit number. For
// example, ff fb 01 2c gives x = 0xfffb = -5 and y = 0x012c = 300. Any other length gives no
// position.
TEST_F(SettingsTest, PositionFilesAreFourSignedBigEndianBytes) {
    struct Row {
        QByteArray content;
        std::optional<QPoint> position;
    } rows[] = {
        {QByteArray(), std::nullopt},
        {QByteArray(1, '\x01'), std::nullopt},
        {QByteArray("\x00\x10", 2), std::nullopt},
        {QByteArray("\x00\x10\x00", 3), std::nullopt},
        {QByteArray("\x00\x10\x00\x20", 4), QPoint(16, 32)},
        {QByteArray("\xff\xfb\x01\x2c", 4), QPoint(-5, 300)},
        {QByteArray("\x80\x00\x7f\xff", 4), QPoint(-32768, 32767)},
        {QByteArray("\x00\x10\x00\x20\x00", 5), std::nullopt},
        {QByteArray(10 * 1024 * 1024, '\x01'), std::nullopt},
    };
    for (const Row& r : rows) {
        // Only the first eight bytes, in hex, go into the trace, so the ten-megabyte row does not
        // flood the output.
        SCOPED_TRACE(r.content.left(8).toHex().toStdString());
        write(Settings::MainWindowPosition, r.content);
        EXPECT_EQ(Settings::readPosition(Settings::MainWindowPosition), r.position);
    }
}

// An empty file holds the empty letter, which is not the same as no letter. A single character
// comes back with its case kept, and anything longer, including a letter with a line end, is
// refused.
TEST_F(SettingsTest, LetterFilesHoldOneLetterOrNothing) {
    struct Row {
        QByteArray content;
        std::optional<QString> letter;
    } rows[] = {{"p", QStringLiteral("p")},
                {"P", QStringLiteral("P")},
                {"", QString()},
                {"pq", std::nullopt},
                {"p\n", std::nullopt},
                {" ", std::nullopt},
                {binary(), std::nullopt},
                {QByteArray(10 * 1024 * 1024, 'p'), std::nullopt}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.content.left(8).toStdString());
        write(Settings::PrintingHotkey, r.content);
        EXPECT_EQ(Settings::readLetter(Settings::PrintingHotkey), r.letter);
    }
    EXPECT_FALSE(Settings::readLetter(Settings::SaveHotkey)) << "a missing file holds no letter";
}

// A missing file is a first start without the shipped settings: the shortcuts are off. A file
// that holds neither value no longer tells what the user chose: the shipped setting, on, stands
// in, and the Preferences window that closes a second after the start writes it back whole.
TEST_F(SettingsTest, AShortcutsFileThatSaysNothingValidTurnsTheShortcutsOnAsShipped) {
    // Each row starts Vellora afresh with its own file. The setting must hold right after the
    // start and again after settle, and the file must end up holding the canonical line. This is
    // true even when it was missing, which leaves it reading KsEnabledFalse.
    struct Row {
        const char* name;
        std::optional<QByteArray> content;
        bool on;
    } rows[] = {
        {"missing", std::nullopt, false},
        {"on", "KsEnabledTrue\n", true},
        {"off", "KsEnabledFalse\n", false},
        {"off, other case, CRLF", "ksenabledfalse\r\n", false},
        {"NUL bytes only", QByteArray(15, '\0'), true},
        // A NUL anywhere: not a settings file, whatever it starts with.
        {"off, then a NUL", QByteArray("KsEnabledFalse\n\0", 16), true},
        {"binary", binary(), true},
        {"empty", "", true},
        {"another value", "KsEnabled\n", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The file is removed first, so the missing row really starts without one.
        QFile::remove(Files::resolve(Settings::Shortcuts));
        if (r.content)
            write(Settings::Shortcuts, *r.content);
        // The windows are destroyed so that the restart builds them new, the Preferences window
        // among them.
        WindowRegistry::destroyAll();
        restartVellora();
        EXPECT_EQ(session().preferences.shortcutsEnabled, r.on);
        // settle lets the Preferences window close and write the file back.
        settle();
        EXPECT_EQ(session().preferences.shortcutsEnabled, r.on);
        EXPECT_EQ(read(Settings::Shortcuts),
                  QByteArray(r.on ? "KsEnabledTrue\n" : "KsEnabledFalse\n"));
    }
    EXPECT_TRUE(sim().messages().isEmpty()) << sim().messages().join('|').toStdString();
}

// Each writer replaces the whole file: 5000 bytes become the 9 of "No Stamp\n". A position is
// written in the same four bytes the reader takes, and an empty letter leaves an empty file, not a
// missing one.
TEST_F(SettingsTest, WritersWriteExactlyTheirBytesAndReplaceTheOldFile) {
    write(Settings::DragAndDrop, QByteArray(5000, 'x'));
    ASSERT_TRUE(Settings::writeValue(Settings::DragAndDrop, QStringLiteral("No Stamp")));
    EXPECT_EQ(read(Settings::DragAndDrop), QByteArray("No Stamp\n"));
    ASSERT_TRUE(Settings::writePosition(Settings::DrawerPosition, QPoint(-5, 300)));
    EXPECT_EQ(read(Settings::DrawerPosition), QByteArray("\xff\xfb\x01\x2c", 4));
    ASSERT_TRUE(Settings::writeLetter(Settings::DisplayHotkey, QStringLiteral("h")));
    EXPECT_EQ(read(Settings::DisplayHotkey), QByteArray("h"));
    ASSERT_TRUE(Settings::writeLetter(Settings::DisplayHotkey, QString()));
    EXPECT_EQ(read(Settings::DisplayHotkey), QByteArray());
    EXPECT_TRUE(sim().messages().isEmpty());
}

// The resources folder is made read-only by mounting a read-only tmpfs over it, which needs
// privileges; failing that, Files is told to fail writes. Three failed writes must bring one
// message naming the folder, and the old Shortcuts file must survive.
TEST_F(SettingsTest, FailingWritersTellTheUserOnceAndKeepTheOldFiles) {
    ASSERT_TRUE(Settings::writeValue(Settings::Shortcuts, QStringLiteral("KsEnabledTrue")));
    const QString mount = resources();
    const bool readOnlyMount =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("ro,size=64k"), QStringLiteral("tmpfs"), mount}) == 0;
    if (!readOnlyMount)
        Files::setWritesFail(true); // a folder that refuses writes, where mounting is not allowed
    EXPECT_FALSE(Settings::writeValue(Settings::Shortcuts, QStringLiteral("KsEnabledFalse")));
    EXPECT_FALSE(Settings::writePosition(Settings::MainWindowPosition, QPoint(1, 2)));
    EXPECT_FALSE(Settings::writeLetter(Settings::PrintingHotkey, QStringLiteral("p")));
    EXPECT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages().value(0).contains(QStringLiteral("Vellora Resources")));
    // Unmounting happens before the file is read back, so the read sees the real folder; the
    // writes flag is reset in either case.
    if (readOnlyMount)
        QProcess::execute(QStringLiteral("umount"), {mount});
    Files::setWritesFail(false);
    EXPECT_EQ(read(Settings::Shortcuts), QByteArray("KsEnabledTrue\n"));
}

// With the resources folder gone, the start reports once that settings cannot be kept. Closing
// Preferences, which writes settings, adds no second message and does not create the folder, and
// the main window stays shown.
TEST_F(SettingsTest, AMissingFolderIsReportedOnceAtStartAndNeverCreated) {
    WindowRegistry::destroyAll();
    QDir(resources()).removeRecursively();
    sim().clearRecord();
    restartVellora();
    ASSERT_EQ(sim().messages().size(), 1);
    EXPECT_TRUE(sim().messages()[0].contains(QStringLiteral("cannot keep its settings")));
    main().PreferencesPushButton->click();
    PreferencesWindow::existing()->close();
    settle();
    EXPECT_EQ(sim().messages().size(), 1) << "told once";
    EXPECT_FALSE(QDir(resources()).exists());
    EXPECT_TRUE(main().isVisible());
}

} // namespace

/*
 * Checks how UserFolder::choose picks the folder the program works from. A temporary bundle holds
 * the shipped resources and guide, and a separate temporary home holds the user data folder, which
 * no step but choose creates. Without the installed marker the bundle itself is chosen and nothing
 * is copied. With the marker, choose fills the user folder and, when called again, refreshes the
 * shipped help and guide while keeping the user's changed setting and the user's own files.
 */
#include "app/UserFolder.h"
#include "help/HelpDisplayWindow.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A bundle as the build makes it (optionally installed) and a user data folder.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bundle.isValid() && m_home.isValid());
        QDir(bundle()).mkdir(QStringLiteral("Vellora Resources"));
        ship(QStringLiteral("Vellora Resources/Vellora KS"), "Enabled\n");
        ship(QStringLiteral("Vellora Resources/Vellora DnD"), "NoStamp\n");
        ship(QStringLiteral("Vellora Resources/Vellora Main Help"), "<html>help 1</html>");
        ship(QStringLiteral("Vellora 4.0 User's Guide.pdf"), "%PDF guide 1");
    }
    QString bundle() const { return m_bundle.path(); }
    QString userData() const { return m_home.path() + QStringLiteral("/Vellora"); }
    void ship(const QString& name, const QByteArray& bytes) {
        QFile file(bundle() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker file in the bundle is what switches choose from the bundle to the user folder in
    // these tests.
    void install() { ship(UserFolder::kInstalledMarker, "installed\n"); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        // A missing file reads as "(missing)", so it fails any comparison with shipped contents
        // and shows up in the failure message.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QByteArray mine(const QString& name) const {
        return read(userData() + QLatin1Char('/') + name);
    }

private:
    QTemporaryDir m_bundle;
    QTemporaryDir m_home;
};

TEST_F(UserFolderTest, ABundleRunFromTheTreeKeepsItsOwnFiles) {
    EXPECT_EQ(UserFolder::choose(bundle(), userData()), bundle());
    EXPECT_FALSE(QFileInfo::exists(userData()));
}

TEST_F(UserFolderTest, AnInstalledBundleFillsTheUsersFolderAndNeverReplacesTheUsersFiles) {
    install();
    EXPECT_EQ(UserFolder::choose(bundle(), userData()), userData());
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/Vellora KS")), "Enabled\n");
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/Vellora DnD")), "NoStamp\n");
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/Vellora Main Help")), "<html>help 1</html>");
    EXPECT_EQ(mine(QStringLiteral("Vellora 4.0 User's Guide.pdf")), "%PDF guide 1");
    // The marker stays in the bundle and is not copied along with the resources.
    EXPECT_FALSE(QFileInfo::exists(userData() + QStringLiteral("/vellora-installed")));

    // The user changes a setting and keeps a PrintBoard; a new version ships new documents.
    Files::writeAll(userData() + QStringLiteral("/Vellora Resources/Vellora KS"), "Disabled\n");
    Files::writeAll(userData() + QStringLiteral("/Vellora Resources/PrintBoard"),
                    "<html>mine</html>");
    // The bundle ships KS unchanged while the user's copy says Disabled. The checks below show
    // that the user's value is kept, while Main Help and the guide take the new contents.
    ship(QStringLiteral("Vellora Resources/Vellora KS"), "Enabled\n");
    ship(QStringLiteral("Vellora Resources/Vellora Main Help"), "<html>help 2</html>");
    ship(QStringLiteral("Vellora 4.0 User's Guide.pdf"), "%PDF guide 2");
    EXPECT_EQ(UserFolder::choose(bundle(), userData()), userData());
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/Vellora KS")), "Disabled\n");
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/PrintBoard")), "<html>mine</html>");
    EXPECT_EQ(mine(QStringLiteral("Vellora Resources/Vellora Main Help")), "<html>help 2</html>");
    EXPECT_EQ(mine(QStringLiteral("Vellora 4.0 User's Guide.pdf")), "%PDF guide 2");
    // The installed bundle is only read.
    EXPECT_EQ(read(bundle() + QStringLiteral("/Vellora Resources/Vellora KS")), "Enabled\n");
}

} // namespace

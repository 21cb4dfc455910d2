#include "E2eTest.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Vellora installed with `make install` into a prefix of its own, started by its launcher on
// the PATH's bin folder, as a user of a system install starts it.
class InstalledCopyE2e : public E2eTest {
protected:
    QString prefix() const { return desk.home() + QStringLiteral("/prefix"); }
    QString usersFolder() const {
        return desk.home() + QStringLiteral("/.local/share/Vellora/Vellora Resources");
    }
    QString velloraProgram() override {
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(
            QStringLiteral("make"),
            {QStringLiteral("-C"), QStringLiteral(SOURCE_DIR), QStringLiteral("install"),
             QStringLiteral("BUILD=") + QStringLiteral(BUILD_DIR),
             QStringLiteral("PREFIX=") + prefix(), QStringLiteral("JOBS=2"),
             // The build folder keeps its own build type.
             QStringLiteral("CMAKE_FLAGS=-DCMAKE_BUILD_TYPE=") + QStringLiteral(BUILD_TYPE)});
        const bool finished = make.waitForFinished(150000);
        EXPECT_TRUE(finished && make.exitCode() == 0) << "make install failed:\n"
                                                      << make.readAll().toStdString();
        return prefix() + QStringLiteral("/bin/vellora");
    }
};

TEST_F(InstalledCopyE2e, SaveToPrintBoardWritesTheBoardIntoTheUsersFolderNotTheInstall) {
    // The first start filled the user's folder with the shipped settings and help.
    EXPECT_TRUE(QFileInfo::exists(usersFolder() + QStringLiteral("/Vellora KS")));
    EXPECT_TRUE(QFileInfo::exists(usersFolder() + QStringLiteral("/Vellora Main Help")));
    const QString board = usersFolder() + QStringLiteral("/PrintBoard");
    ASSERT_FALSE(QFileInfo::exists(board));
    const QString text = QStringLiteral("Kept in the user's own folder");
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(text));
    ASSERT_EQ(editorText(), text); // selects the whole document

    clickPalette(PaletteControls::SaveToPrintBoard);

    ASSERT_TRUE(waitUntil([&] { return QFileInfo(board).size() > 0; }, 10000))
        << "no PrintBoard in " << usersFolder().toStdString();
    QFile file(board);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(text.toUtf8()));
    EXPECT_FALSE(
        QFileInfo::exists(prefix() + QStringLiteral("/lib/vellora/Vellora Resources/PrintBoard")));
}

} // namespace

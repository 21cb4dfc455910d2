#include "UserFolder.h"

#include "help/HelpDisplayWindow.h"
#include "platform/Files.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace UserFolder {

namespace {

constexpr qint64 kLargestShippedFile = qint64(64) * 1024 * 1024;

// Turns a ":"-path into one below folder.
QString below(const QString& folder, const QString& relativePath) {
    return folder + QLatin1Char('/') +
           relativePath.split(QLatin1Char(':'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Copies the shipped file over the user's copy when they differ (documents), or only where the
// user has nothing (settings).
void bringOver(const QString& from, const QString& to, bool replace) {
    if (Files::kind(to) != Files::Kind::Missing && !replace)
        return;
    const auto shipped = Files::readAll(from, kLargestShippedFile);
    if (!shipped)
        return;
    if (replace && Files::readAll(to, kLargestShippedFile) == shipped)
        return;
    Files::writeAll(to, *shipped);
}

} // namespace

QString choose(const QString& bundle, const QString& userData) {
    if (!QFileInfo::exists(QDir(bundle).filePath(kInstalledMarker)) || userData.isEmpty())
        return bundle;
    const QString shipped = below(bundle, Settings::Folder);
    const QString mine = below(userData, Settings::Folder);
    // Without the folder nothing is kept; start-up then says so once.
    if (!QDir().mkpath(mine))
        return userData;
    const QStringList documents = {Settings::MainHelp, Settings::PrintBoardHelp,
                                   HelpDisplayWindow::kGuide};
    for (const QString& document : documents)
        bringOver(below(bundle, document), below(userData, document), true);
    const QStringList settings = QDir(shipped).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : settings) {
        const QString inFolder = Settings::Folder + QLatin1Char(':') + name;
        if (!documents.contains(inFolder))
            bringOver(below(bundle, inFolder), below(userData, inFolder), false);
    }
    return userData;
}

} // namespace UserFolder

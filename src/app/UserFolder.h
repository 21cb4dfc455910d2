#pragma once

#include <QString>

// Where the application's files live. A build run from the tree keeps them in its bundle, beside
// the program. An installed bundle is read-only: the user's settings and PrintBoard live in the
// user's data folder, which the first start fills with the shipped settings and every start
// brings up to date with the shipped help documents and user's guide.
namespace UserFolder {

// The file an installed bundle carries beside the program.
inline const QString kInstalledMarker = QStringLiteral("vellora-installed");

// Returns the folder the application's ":"-paths resolve against: bundle for a bundle that is
// not installed (or when there is no user data folder), else userData, filled from bundle. A
// file the user already has (a setting, the PrintBoard) is never replaced.
QString choose(const QString& bundle, const QString& userData);

} // namespace UserFolder

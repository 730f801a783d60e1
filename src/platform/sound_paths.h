// Where a sound file named in the settings is found.
#pragma once

#include <QString>
#include <QStringList>

namespace soundpaths {

// An absolute path as it is; a relative one ("Sound/hit.wav") beside the program first, then in
// the data folders in their order. Empty when no such file exists.
QString resolve(const QString& file, const QString& programDir, const QStringList& dataDirs);

// The data folder of an installed copy: "../share/zarnikcc" from the program's folder, so a
// relocated prefix works too.
QString installedDataDir(const QString& programDir);

// The data folders to search for a program in programDir: the installed data folder, then the
// given standard data folders in their order.
QStringList dataDirs(const QString& programDir, const QStringList& standardDirs);

}  // namespace soundpaths

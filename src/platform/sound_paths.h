// Where a sound file named in the settings is found.
#pragma once

#include <QString>
#include <QStringList>

namespace soundpaths {

// An absolute path as it is; a relative one ("Sound/hit.wav") beside the program first, then in
// the data folders in their order. Empty when no such file exists.
QString resolve(const QString& file, const QString& programDir, const QStringList& dataDirs);

}  // namespace soundpaths

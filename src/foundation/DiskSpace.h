#pragma once

#include <QString>

/// How much room the disk holding a path has, in the user's words, for a
/// write that failed there (a copy, a step's output). One wording for every
/// report that names a full disk.
///
/// Plain functions; any thread.
namespace DiskSpace {

/// "the disk holding <path> is full (N bytes free)" when almost nothing is
/// left, else "N MB are free on the disk holding <path> (a file may grow no
/// larger there, or a quota is reached)"; empty when the disk is not known.
QString note(const QString &path);
/// \a bytes in the file system's units ("1.5 MB"), whatever the desktop's
/// number format.
QString sizeText(qint64 bytes);

} // namespace DiskSpace

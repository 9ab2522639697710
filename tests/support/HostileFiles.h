#pragma once

// Files a received project may hold where a reader expects a case file:
// each made small on disk, so a suite can show the reader refuses it or
// stays within its bounds (a reader that waited on the pipe would hang the
// suite; one that read the bomb whole would outgrow its memory).
#include <QByteArray>
#include <QString>

namespace HostileFiles {

/// A named pipe at \a path with no writer: opening it to read waits for ever.
bool makePipe(const QString &path);
/// A link at \a path to /dev/zero, which never ends.
bool linkToZero(const QString &path);
/// \a bytes compressed as gzip writes them.
QByteArray gzipOf(const QByteArray &bytes);
/// Writes a gzip file at \a path that inflates to \a mebibytes MiB of
/// zeros, about a thousandth of that on disk: one deflated MiB repeated.
bool writeGzipOfZeros(const QString &path, qint64 mebibytes);
/// Writes \a bytes to \a path; false when it could not.
bool writeFile(const QString &path, const QByteArray &bytes);

/// "a{" \a levels times, then as many "}".
QByteArray deepNesting(int levels);
/// "a0 1;" then "a1 $a0 $a0;" ... up to \a lines: each entry twice the last.
QByteArray doublingReferences(int lines);
/// A binary field whose list count times its element size overflows 64
/// bits to a few bytes: a reader that multiplies first reads far past it.
QByteArray binaryFieldWithHugeCount();

} // namespace HostileFiles

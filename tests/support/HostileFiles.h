#pragma once

// Files a received project may hold where a reader expects a case file:
// each made small on disk, so a suite can show the reader refuses it or
// stays within its bounds (a reader that waited on the pipe would hang the
// suite; one that read the bomb whole would outgrow its memory).
#include "BoundedFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace HostileFiles {

/// One kind of thing a received project may hold where the window reads or
/// writes a file, and what the one opener (BoundedFile) must make of it.
/// Every suite of a reader or a writer iterates kinds(), so a new kind is
/// tried everywhere without a new test.
struct Kind {
    const char *name;
    /// Makes the kind at \a path; \a outside is a folder out of the project
    /// (where its links lead; it holds "precious.txt"). False when it could not.
    std::function<bool(const QString &path, const QString &outside)> make;
    BoundedFile::Fault readFault;
    /// The reason a reader gives, after the path; "<outside>" stands for
    /// the outside folder's real path.
    QString readReason;
    BoundedFile::Fault writeFault;
    QString writeReason;
};

/// The kinds: a named pipe, a link to /dev/zero, a folder, a link to a pipe
/// out of the project, a link to a file out of it, a link to nothing out
/// of it, a link in a loop.
QList<Kind> kinds();
/// \a reason of a kind for \a path: the path, then the reason with
/// "<outside>" replaced by the real path of \a outside. Empty for an empty reason.
QString reasonFor(const QString &reason, const QString &path, const QString &outside);
/// The folder out of the project the kinds' links lead to, made in \a parent
/// with "precious.txt"; empty when it could not be made.
QString makeOutside(const QString &parent);
/// A kind made as a project's file beside the folder out of it that its
/// links lead to.
struct Placed {
    QString outside;
    QString project;
    /// The kind itself, in the project.
    QString path;
    /// contents(outside) before anything touched the kind.
    QString before;
};
/// \a kind made as \a name in a folder "project" of \a parent, with
/// makeOutside(parent); empty paths when either could not be made.
Placed placeInProject(const QString &parent, const Kind &kind, const QString &name);
/// Every file below \a folder with its bytes, "name: bytes" a line, in name
/// order: what a write through a link must leave as it was.
QString contents(const QString &folder);

/// A named pipe at \a path with no writer: opening it to read waits for ever.
bool makePipe(const QString &path);
/// A link at \a path to /dev/zero, which never ends.
bool linkToZero(const QString &path);
/// \a bytes compressed as gzip writes them.
QByteArray gzipOf(const QByteArray &bytes);
/// Writes a gzip file at \a path that inflates to \a mebibytes MiB of
/// zeros (or of \a fill), about a thousandth of that on disk: one deflated
/// MiB repeated.
bool writeGzipOfZeros(const QString &path, qint64 mebibytes, char fill = '\0');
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

#pragma once

#include <QString>
#include <QStringList>

/// Which files of a project's triSurface folder go with a surface the user
/// removes: only what this program wrote for it (the copy an import made and
/// its own OBJ twin, each recorded when written), never a file the user put
/// there or changed since, and nothing at all through a link that leads out
/// of the project.
///
/// The files written are recorded in RecordName in the triSurface folder: the
/// name, size and time of each, so a file replaced or changed since is the user's.
class SurfaceFiles
{
public:
    static const QString RecordName;

    SurfaceFiles(const QString &projectFolder, const QString &triSurfaceFolder);

    /// Records triSurface/\a name, as it is now, as a file this program wrote
    /// (a surface's copy or its twin). False when the record could not be
    /// written (the file then stays when its surface goes).
    static bool recordCopy(const QString &triSurfaceFolder, const QString &name);
    /// Whether \a folder/\a name is a file recorded there as this program
    /// wrote it, unchanged since: a regular file (no link) of the recorded
    /// size and time. Any other file of that name is as another program's.
    static bool isRecorded(const QString &folder, const QString &name);
    /// The folder no write into \a folder may leave: the project, for a
    /// project's "constant/triSurface"; else \a folder itself (a folder of
    /// the 3D view's own).
    static QString writeBound(const QString &folder);

    struct Removal {
        QStringList removed; ///< paths removed
        QStringList kept;    ///< one line each: the path and why it stays
        QStringList failed;  ///< one line each: the path and why it could not be removed
    };
    /// Removes the surface file \a name (a plain file name) and its OBJ twin
    /// where they are this program's.
    Removal remove(const QString &name) const;

private:
    void forget(const QString &name) const;
    QString shown(const QString &path) const;

    QString m_project;
    QString m_folder;
};

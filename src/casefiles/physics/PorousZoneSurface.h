#pragma once

#include <QString>
#include <QStringList>

class FileSetFieldsDict;
class FileSnappyHexMeshDict;

/// The STL file a user picked for a new porous zone, on its way into the
/// case's triSurface folder, where setFieldsDict's surface region reads it.
///
/// The file policy lives here, the questions with the caller: refusal()
/// says why the file cannot become a zone, needsConsent() whether a
/// different file of the same name would be replaced (the caller asks the
/// user), and bringIn() copies it. Nothing is shown and no widget is used.
class PorousZoneSurface
{
public:
    /// \a source: the chosen file (empty when none was chosen);
    /// \a triSurfaceFolder: the case's constant/triSurface.
    PorousZoneSurface(const QString &source, const QString &triSurfaceFolder);

    /// The name the surface takes in triSurface (the source's file name).
    QString fileName() const { return name; }
    /// The path it takes there.
    QString target() const;

    /// Why the surface cannot become a zone of \a regions: its name cannot
    /// stand in setFieldsDict as one word, or a zone uses it already. Empty
    /// when it can.
    QString refusal(const FileSetFieldsDict &regions) const;
    /// A different file of that name is in triSurface already: it is
    /// replaced only with the user's word. The files are compared once, at
    /// construction (a surface can be large).
    bool needsConsent() const { return otherFileThere; }

    /// Copies the surface into triSurface unless the same file is there
    /// already; a file it replaces loses its OBJ twin, so the viewer never
    /// draws the old surface. False when the copy failed, \a reason saying
    /// why (a sentence naming the file and the folder); triSurface is then
    /// as it was.
    bool bringIn(QString *reason) const;

    /// The porous zones of \a regions whose surface \a snappy cuts out of the
    /// mesh as an obstacle, with why that gives no porous body and what to do
    /// instead; empty when there are none. A zone's cells are those of the
    /// mesh inside its surface: a body cut out has none, only a skin of
    /// cells in front of it.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy);
    /// The same for the mesh made: only the surfaces that are also patches
    /// of it (snappyHexMesh names an obstacle's patch after its surface),
    /// given the mesh's patch names \a meshPatches.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                             const QStringList &meshPatches);

private:
    /// The zones' surfaces \a snappy meshes out; with \a inMesh, only those
    /// with a patch among \a meshPatches.
    static QString meshedOut(const FileSetFieldsDict &regions, const FileSnappyHexMeshDict &snappy,
                             const QStringList &meshPatches, bool inMesh);

    QString source;
    QString folder;
    QString name;
    bool otherFileThere = false;
};

#pragma once

#include "ClassFileText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

/// One patch of the mesh's boundary file.
struct Boundary
{
    QString name;
    QString type;
    int nFaces = 0;
    int startFace = 0;
    int inGroups = 0; ///< the number of the inGroups entry; 0 when absent or not a number
    QStringList groups; ///< the words of the inGroups list, in file order
};

/// The mesh's patch list, read from constant/polyMesh/boundary as OpenFOAM
/// reads it, whatever the layout (a patch on one line, an entry over two,
/// comments, no count); rewritten only to turn a 2D mesh's front and back
/// into "empty". The rewrite changes those types and the group lists they
/// leave, and every other byte of the file stays: it may come from any mesh
/// generator, and OpenFOAM must still read it as before.
///
/// The object holds no widget and builds none: it may be constructed without a
/// parent, loaded and saved on a worker thread (the blockMesh runner does so)
/// and then handed to the GUI thread with moveToThread() before it is parented.
class FileBoundary : public ClassFileText
{
    Q_OBJECT

public:
    explicit FileBoundary(const QString &projectDir, QObject *parent = nullptr);

    /// 0 when the file was read; 1 otherwise, never -1. A missing or empty
    /// file, or one without a header, leaves header, count and list as they
    /// were; a malformed count or patch list empties them.
    int load() override;
    QList<Boundary> LstBoundary() const;
    QStringList LstNameBoundary() const;
    /// The groups OpenFOAM puts \a patch in: its inGroups words and, for a
    /// wall or a constraint type ("empty", "symmetryPlane", "wedge", ...), the type.
    static QStringList groupsOf(const Boundary &patch);

    /// Sets the type of the first patch named exactly \a name to "empty" and
    /// takes it out of the group of its former type ("wall"); memory only.
    void setEmpty_BoundaryMesh_Front(const QString &name);
    void setEmpty_BoundaryMesh_Back(const QString &name);

    /// Writes the types and group lists changed since the load into the file
    /// as it was read: 0 written, 1 not written. Refused (1, file untouched)
    /// unless the last load() returned 0, so that a failed read can never
    /// replace the mesh's patches.
    int save() override;
    /// The body of a whole file made from header, count and list: the count
    /// and one block per patch.
    QString createString_FileDefault() const override;
    QString createString_Boundary_Item(const Boundary &record) const;
    /// Empty header, count 0, empty list; the lines stay. Returns 1.
    int setEmpty();

    /// The keys of a patch block, also the names of its rows on the patches page.
    const QString keyType = QStringLiteral("type");
    const QString keyInGroups = QStringLiteral("inGroups");
    const QString keyNFaces = QStringLiteral("nFaces");
    const QString keyStartFace = QStringLiteral("startFace");

private:
    /// Where a patch's entries stand in the lines joined by line breaks.
    struct Place
    {
        int blockOpen = -1; ///< the block's "{"
        int typeStart = -1; ///< the type's value; -1 when the block has none
        int typeEnd = -1;
        int groupsStart = -1; ///< the inGroups value; -1 when the block has none
        int groupsEnd = -1;
    };
    /// Reads the patches from the lines: 0 read, 1 no patch list OpenFOAM reads.
    int readPatches();
    /// The lines with each patch's changed type and groups written in.
    QStringList editedLines() const;

    const QString wordWall = BoundaryValue.wall;
    const QString wordEmpty = BoundaryValue.empty;

    int count = 0;
    QList<Boundary> boundaries;
    /// The patches as read, and where they stand, for the save.
    QList<Boundary> readBoundaries;
    QVector<Place> places;
    bool lastLoadSucceeded = false;
};

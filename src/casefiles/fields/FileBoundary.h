#pragma once

#include "ClassFileText.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One patch of the mesh's boundary file.
struct Boundary
{
    QString name;
    QString type;
    int nFaces = 0;
    int startFace = 0;
    int inGroups = 0; ///< the number of the inGroups entry; 0 when absent or not a number
    QStringList groups; ///< the words of the inGroups list, in file order
    /// Every other entry of the block (physicalType, a cyclic's neighbourPatch,
    /// ...) as written, from its key to its ";" or closing brace, in file order.
    QStringList otherEntries;
};

/// The mesh's patch list, read from constant/polyMesh/boundary as blockMesh
/// writes it; rewritten only to turn a 2D mesh's front and back into "empty".
/// A rewrite keeps each patch's group list and its other entries: the file
/// may come from any mesh generator, and OpenFOAM must still read it.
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
    /// were; a malformed count or patch block empties them.
    int load() override;
    QList<Boundary> LstBoundary() const;
    QStringList LstNameBoundary() const;

    /// Sets the type of the first patch named exactly \a name to "empty" and
    /// takes it out of the group of its former type ("wall"); memory only.
    void setEmpty_BoundaryMesh_Front(const QString &name);
    void setEmpty_BoundaryMesh_Back(const QString &name);

    /// Rewrites the whole file from header, count and list: 0 written, 1 not
    /// written. A wall is always in the group "wall"; an empty patch's own
    /// group is left to OpenFOAM, which adds it when it reads the patch. Refused (1, file untouched) unless the last load() returned 0,
    /// so that a failed read can never replace the mesh's patches by nothing.
    int save() override;
    /// The body written by save(): the count and one block per patch.
    QString createString_FileDefault() const override;

    /// Reads the patch block whose name follows line \a index; returns the
    /// index of the block's closing line, or -1 when the block is malformed.
    int load_Boundary(Boundary &record, int index);
    QString createString_Boundary_Item(const Boundary &record) const;
    /// Empty header, count 0, empty list; the lines stay. Returns 1.
    int setEmpty();

    /// The keys of a patch block, also the names of its rows on the patches page.
    const QString keyType = QStringLiteral("type");
    const QString keyInGroups = QStringLiteral("inGroups");
    const QString keyNFaces = QStringLiteral("nFaces");
    const QString keyStartFace = QStringLiteral("startFace");

private:
    int readInGroups(int firstEntry) const;
    /// Reads the blocks of a list written without its count, up to its ")".
    int loadUncountedList(int listLine);
    /// The group list and the other entries of the block between \a nameLine and \a closeLine.
    void readEntries(Boundary &record, int nameLine, int closeLine) const;

    const QString wordWall = BoundaryValue.wall;
    const QString wordEmpty = BoundaryValue.empty;

    int count = 0;
    QList<Boundary> boundaries;
    bool lastLoadSucceeded = false;
};

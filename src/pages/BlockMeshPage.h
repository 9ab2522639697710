#pragma once

#include "PageBuilder.h"

class FileBlockMeshDict;
class QLabel;

/// The block-mesh page (rows: BlockMeshRows): the mesh space and type
/// switches, the "scale" check box "chkConvertToMeters", the domain box and
/// cell counts of the first block and, shown only for a dynamic mesh, the
/// split position and cell counts of the second block.
class BlockMeshPage : public PageBuilder
{
public:
    /// The page of \a dict, marked against \a onDisk, for a project whose
    /// mesh is \a spaceMesh ("2D" shows both "Ny" rows as 1, disabled) and
    /// \a typeMesh.
    /// A file the page cannot show as it is (FileBlockMeshDict::readOnlyReason)
    /// gets every row disabled.
    QTreeWidget *build(const FileBlockMeshDict &dict, const FileBlockMeshDict &onDisk, const QString &spaceMesh,
                       const QString &typeMesh) const;
    /// With two blocks shown, each block's group row shows the x range it
    /// covers ("x from 0 to 1 m", "x from 1 to 4 m"): the domain box under
    /// "Mesh main" reaches past its block, to the end of the second. With one
    /// block both are blank. Reads the tree's own rows, so it follows edits.
    static void showBlockExtents(QTreeWidget *tree);
    /// What the page and its save say of such a file, given its reason.
    static QString readOnlyMessage(const QString &reason);
    /// The label "lblReadOnly" above the tree that says it.
    static QLabel *readOnlyNotice(const QString &reason);
};

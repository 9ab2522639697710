#pragma once

#include "PageBuilder.h"

class FileSnappyHexMeshDict;

/// The castellated-mesh controls page (rows: SnappyRows): five counts, the
/// "allowFreeStandingZoneFaces" check box "chkZoneFaces", the location in
/// the mesh and the "snap" check box "chkSnap".
class CastellatedMeshControlsPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const;
};

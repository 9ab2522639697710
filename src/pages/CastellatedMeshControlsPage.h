#pragma once

#include "PageBuilder.h"

class FileSnappyHexMeshDict;

/// The castellated-mesh controls page (rows: SnappyRows): five counts, the
/// "allowFreeStandingZoneFaces" check box "chkZoneFaces" and the location in
/// the mesh.
class CastellatedMeshControlsPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileSnappyHexMeshDict &dict, const FileSnappyHexMeshDict &onDisk) const;
};

#pragma once

#include "PageBuilder.h"

class FileDynamicMeshDict;

/// The dynamic-mesh page (rows: PhysicsRows): three texts shown only, then
/// the diffusivity type and the moving patch, chosen among the mesh's patches.
class DynamicMeshDictPage : public PageBuilder
{
public:
    /// \a patchNames: the mesh's patches in the boundary file's order.
    QTreeWidget *build(const FileDynamicMeshDict &dict, const FileDynamicMeshDict &onDisk,
                       const QStringList &patchNames) const;
};

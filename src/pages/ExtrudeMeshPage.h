#pragma once

#include "PageBuilder.h"

class FileExtrudeMeshDict;

/// The extrusion page (rows: ExtrudeMeshRows): the source and exposed patch,
/// chosen among the mesh's patches, and the layers.
class ExtrudeMeshPage : public PageBuilder
{
public:
    /// \a patchNames: the mesh's patches in the boundary file's order.
    QTreeWidget *build(const FileExtrudeMeshDict &dict, const FileExtrudeMeshDict &onDisk,
                       const QStringList &patchNames) const;
};

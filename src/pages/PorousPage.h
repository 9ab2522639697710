#pragma once

#include "PageBuilder.h"

class FilePorosityDict;
class FileSetFieldsDict;
struct PorosityDict;
struct SurfaceToCell;

/// The porous-media page (rows: InitialFieldsRows): one row per porous zone,
/// named by its STL file, with the zone's coefficients (porosityDict) and
/// its surface region's outside point (setFieldsDict).
class PorousPage : public PageBuilder
{
public:
    /// Whether the page shows zones: porosityDict's zones and setFieldsDict's
    /// surface regions are as many, and there is at least one. A case
    /// without porosityDict has none, whatever surfaces setFields reads.
    static bool hasZones(const FilePorosityDict &porosity, const FileSetFieldsDict &setFields);
    /// Empty unless hasZones(); zone i goes with region i.
    QTreeWidget *build(const FilePorosityDict &porosity, const FilePorosityDict &porosityOnDisk,
                       const FileSetFieldsDict &setFields, const FileSetFieldsDict &setFieldsOnDisk) const;
    /// Appends the rows of one zone; nothing for a region without a file.
    /// A zone is compared with the zone at its place on disk, a region with
    /// the region of the same file on disk; neither is marked when missing.
    void addZone(QTreeWidget *tree, const PorosityDict &zone, const SurfaceToCell &region,
                 const FilePorosityDict &porosity, const FilePorosityDict &porosityOnDisk,
                 const FileSetFieldsDict &setFields, const FileSetFieldsDict &setFieldsOnDisk) const;
};

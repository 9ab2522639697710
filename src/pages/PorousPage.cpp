/*
 * Builds the porous page by pairing porosityDict's zones with setFieldsDict's surface regions by
 * index. Each zone becomes a row named by its region's file, holding five coefficients and a group
 * with the three coordinates of the outside point. hasZones gates the building, so regions.at(i)
 * stays in range. In addZone, a zone is compared with the on-disk zone at its own index, and a
 * region with the on-disk region of the same file.
 */
#include "PorousPage.h"

#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "InitialFieldsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *PorousPage::build(const FilePorosityDict &porosity, const FilePorosityDict &porosityOnDisk,
                               const FileSetFieldsDict &setFields, const FileSetFieldsDict &setFieldsOnDisk) const
{
    QTreeWidget *tree = createTree();
    const QList<PorosityDict> zones = porosity.lstPorosityDict();
    const QList<SurfaceToCell> regions = setFields.regions().surfaces;
    // Equal sizes make regions.at(i) valid for every zone index i.
    if (hasZones(porosity, setFields)) {
        for (int i = 0; i < zones.size(); ++i)
            addZone(tree, zones.at(i), regions.at(i), porosity, porosityOnDisk, setFields, setFieldsOnDisk);
    }
    finish(tree);
    return tree;
}

bool PorousPage::hasZones(const FilePorosityDict &porosity, const FileSetFieldsDict &setFields)
{
    const int zones = porosity.lstPorosityDict().size();
    // With 2 zones and 3 surfaces this is false and the page stays empty; 0 zones gives false
    // whatever the surfaces.
    return zones > 0 && zones == setFields.regions().surfaces.size();
}

void PorousPage::addZone(QTreeWidget *tree, const PorosityDict &zone, const SurfaceToCell &region,
                         const FilePorosityDict &porosity, const FilePorosityDict &porosityOnDisk,
                         const FileSetFieldsDict &setFields, const FileSetFieldsDict &setFieldsOnDisk) const
{
    // A region without a file adds no row for its zone.
    if (region.file.isEmpty())
        return;
    const QList<PorosityDict> zonesOnDisk = porosityOnDisk.lstPorosityDict();
    const int index = porosity.get_IndexOf_PorosityDict(zone);
    // An index of -1 or one past the on-disk list falls back to the zone itself, so its
    // coefficients are not marked.
    const PorosityDict readZone = index >= 0 && index < zonesOnDisk.size() ? zonesOnDisk.at(index) : zone;
    const SurfaceToCell stored = setFieldsOnDisk.get_SurfaceToCell(region.file);
    // When disk holds no region of that file, the region is compared with itself.
    const SurfaceToCell &readRegion = stored.file == region.file ? stored : region;

    QTreeWidgetItem *row = text(tree, region.file);
    // These arrays are indexed by the InitialFieldsRows values from Porosity to C, so those values
    // must run 0 to 4 in the order porosity, D50, a, b, c.
    const double held[] = {zone.porosity, zone.D50, zone.a, zone.b, zone.c};
    const double read[] = {readZone.porosity, readZone.D50, readZone.a, readZone.b, readZone.c};
    for (int coefficient = InitialFieldsRows::Porosity; coefficient <= InitialFieldsRows::C; ++coefficient)
        number(row, InitialFieldsRows::zoneCoefficients[coefficient], held[coefficient], read[coefficient]);
    const QString outsideName = setFields.keys.outsidePoints;
    QTreeWidgetItem *outside = text(row, outsideName);
    const double heldPoint[] = {region.outsideX, region.outsideY, region.outsideZ};
    const double readPoint[] = {readRegion.outsideX, readRegion.outsideY, readRegion.outsideZ};
    // heldPoint and readPoint are indexed the same way by OutsideX to OutsideZ; each row is named
    // as the outside-points key plus the axis suffix.
    for (int axis = InitialFieldsRows::OutsideX; axis <= InitialFieldsRows::OutsideZ; ++axis)
        number(outside, outsideName + InitialFieldsRows::axisSuffixes[axis], heldPoint[axis], readPoint[axis],
               Units.m);
    finish(tree);
}

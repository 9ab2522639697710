/*
 * Builds the gravity page: one numeric row per component of g, compared with its on-disk value and
 * tied by showsComponent to that word of the value entry.
 */
#include "GravityPage.h"

#include "DictionaryReading.h"
#include "FileG.h"
#include "PhysicsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *GravityPage::build(const FileG &dict, const FileG &onDisk) const
{
    QTreeWidget *tree = createTree();
    const DictionaryReading file = dict.reading();
    const std::array<double, 3> held = dict.valueG();
    const std::array<double, 3> read = onDisk.valueG();
    // axis indexes the three-element arrays, so Gx to Gz must lie within 0 to 2.
    for (int axis = PhysicsRows::Gx; axis <= PhysicsRows::Gz; ++axis)
        showsComponent(number(tree, PhysicsRows::gravityNames[axis], held[axis], read[axis], Units.m_s2), dict, file,
                       {dict.keyValue}, axis);
    finish(tree);
    return tree;
}

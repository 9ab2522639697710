#pragma once

#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "GoldenFile.h"
#include "MyTree.h"

#include <QDir>
#include <QTreeWidget>

// The Porous Media page: one row per zone named after its STL file, with the
// coefficient rows and the outside point of its surface region.
struct PorousPage {
    MyTree editor;
    QTreeWidget tree;

    void addZone(const QString &stlName, const PorosityDict &zone, const SurfaceToCell &surface)
    {
        QTreeWidgetItem *row = editor.createItem(&tree, stlName, QString(), QString(), false);
        editor.createItem(row, QStringLiteral("porosity"), zone.porosity, false, QString(), false);
        editor.createItem(row, QStringLiteral("D50"), zone.D50, false, QString(), false);
        editor.createItem(row, QStringLiteral("a"), zone.a, false, QString(), false);
        editor.createItem(row, QStringLiteral("b"), zone.b, false, QString(), false);
        editor.createItem(row, QStringLiteral("c"), zone.c, false, QString(), false);
        QTreeWidgetItem *outside = editor.createItem(row, QStringLiteral("outsidePoints"), QString(), QString(), false);
        editor.createItem(outside, QStringLiteral("outsidePoints X"), surface.outsideX, false, QStringLiteral("m"), false);
        editor.createItem(outside, QStringLiteral("outsidePoints Y"), surface.outsideY, false, QStringLiteral("m"), false);
        editor.createItem(outside, QStringLiteral("outsidePoints Z"), surface.outsideZ, false, QStringLiteral("m"), false);
    }

    QTreeWidgetItem *coefficient(int zone, int row) const { return tree.topLevelItem(zone)->child(row); }
    QTreeWidgetItem *outside(int zone, int axis) const { return tree.topLevelItem(zone)->child(5)->child(axis); }

    void type(QTreeWidgetItem *row, const QString &text)
    {
        row->setText(2, text);
        tree.setCurrentItem(row);
    }
};

// A closed box surface as ASCII STL, from (x0 y0 z0) to (x1 y1 z1).
inline QString boxStl(double x0, double y0, double z0, double x1, double y1, double z1)
{
    const double p[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
    QString text = QStringLiteral("solid box\n");
    for (const auto &face : faces) {
        text += QStringLiteral("  facet normal 0 0 0\n    outer loop\n");
        for (int corner : face)
            text += QStringLiteral("      vertex %1 %2 %3\n").arg(p[corner][0]).arg(p[corner][1]).arg(p[corner][2]);
        text += QStringLiteral("    endloop\n  endfacet\n");
    }
    return text + QStringLiteral("endsolid box\n");
}

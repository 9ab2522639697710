#pragma once

// The three snappyHexMeshDict pages as the Mesh panel builds them: the object
// finds rows by position, so the tests build exactly that shape.

#include "FileSnappyHexMeshDict.h"
#include "MyTree.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace SnappyPages {

inline QString number(double value)
{
    return QString::number(value, 'g', 6);
}

/// Shared by the pages: the tree and the edit the panel commits.
struct Page {
    MyTree editor;
    QTreeWidget tree;

    Page() { tree.setColumnCount(3); }

    QTreeWidgetItem *row(int top, int child = -1, int grandchild = -1)
    {
        QTreeWidgetItem *item = tree.topLevelItem(top);
        if (child >= 0)
            item = item->child(child);
        if (grandchild >= 0)
            item = item->child(grandchild);
        return item;
    }

    /// Types \a text into the value cell and makes the row current, as a committed edit does.
    void type(QTreeWidgetItem *item, const QString &text)
    {
        item->setText(DataTree.value, text);
        tree.setCurrentItem(item);
    }

    void select(int top)
    {
        tree.clearSelection();
        tree.topLevelItem(top)->setSelected(true);
        tree.setCurrentItem(tree.topLevelItem(top));
    }
};

/// Rows 0-4 the castellated numbers, 5 the switch, 6 locationInMesh with X, Y, Z.
struct CastellatedPage : Page {
    QCheckBox *zoneFaces = nullptr;

    explicit CastellatedPage(const FileSnappyHexMeshDict &dict)
    {
        const CastellatedControls c = dict.CastellatedMeshControls();
        const SnappyHexMeshKeys &k = dict.keys;
        editor.createItem(&tree, k.maxLocalCells, c.maxLocalCells, false, QString(), false);
        editor.createItem(&tree, k.maxGlobalCells, c.maxGlobalCells, false, QString(), false);
        editor.createItem(&tree, k.minRefinementCells, c.minRefinementCells, false, QString(), false);
        editor.createItem(&tree, k.nCellsBetweenLevels, c.nCellsBetweenLevels, false, QString(), false);
        editor.createItem(&tree, k.resolveFeatureAngle, c.resolveFeatureAngle, false, QString(), false);
        zoneFaces = new QCheckBox;
        zoneFaces->setChecked(c.allowFreeStandingZoneFaces);
        editor.createItemChk(&tree, k.allowFreeStandingZoneFaces, zoneFaces, false, QString(), false);
        QTreeWidgetItem *location = editor.createItem(&tree, k.locationInMesh, QString(), QString(), false);
        editor.createItem(location, QStringLiteral("X"), c.locationInMeshX, false, QStringLiteral("m"), false);
        editor.createItem(location, QStringLiteral("Y"), c.locationInMeshY, false, QStringLiteral("m"), false);
        editor.createItem(location, QStringLiteral("Z"), c.locationInMeshZ, false, QStringLiteral("m"), false);
    }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, const QString &text)
    {
        type(row(top, child), text);
        return dict.checkValues_CastellatedMeshControls(&tree);
    }

    bool setLocation(FileSnappyHexMeshDict &dict, double x, double y, double z)
    {
        return edit(dict, 6, 0, number(x)) | edit(dict, 6, 1, number(y)) | edit(dict, 6, 2, number(z));
    }
};

/// One row per STL surface (named by its file), children: level minimum, level maximum.
struct GeometryPage : Page {
    explicit GeometryPage(const FileSnappyHexMeshDict &dict)
    {
        for (const Geometry &surface : dict.LstGeometry())
            addRow(surface);
    }

    void addRow(const Geometry &surface)
    {
        QTreeWidgetItem *top = editor.createItem(&tree, surface.name, QString(), QString(), false);
        editor.createItem(top, QStringLiteral("Level min"), surface.v[0], false, QString(), false);
        editor.createItem(top, QStringLiteral("Level max"), surface.v[3], false, QString(), false);
    }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, const QString &text)
    {
        type(row(top, child), text);
        return dict.checkValues_Geometry_Import(&tree);
    }
};

/// One row per box region; child 0 the levels distance over the minimum
/// corner, child 1 the level over the maximum corner.
struct RefinementPage : Page {
    enum Child { Min = 0, Max = 1 };

    explicit RefinementPage(const FileSnappyHexMeshDict &dict)
    {
        for (const RefinemenRegions &region : dict.CastellatedMeshControls().refinementRegions)
            addRow(region);
    }

    void addRow(const RefinemenRegions &region)
    {
        QTreeWidgetItem *top = editor.createItem(&tree, region.geometry.name, QString(), QString(), false);
        QTreeWidgetItem *low = editor.createItem(top, QStringLiteral("levels"), region.levelsDistance, false,
                                                 QString(), false);
        QTreeWidgetItem *high = editor.createItem(top, QStringLiteral("level"), region.levelsLevel, false,
                                                  QString(), false);
        const char *axes[] = {"X", "Y", "Z"};
        for (int d = 0; d < 3; ++d) {
            editor.createItem(low, QStringLiteral("%1min").arg(QLatin1String(axes[d])), region.geometry.v[d],
                              false, QStringLiteral("m"), false);
            editor.createItem(high, QStringLiteral("%1max").arg(QLatin1String(axes[d])), region.geometry.v[3 + d],
                              false, QStringLiteral("m"), false);
        }
    }

    bool edit(FileSnappyHexMeshDict &dict, int top, int child, int grandchild, const QString &text)
    {
        type(row(top, child, grandchild), text);
        return dict.checkValues_Geometry_Refinement(&tree);
    }

    /// Sets a whole box and its levels through the page's checks; true when any edit was refused.
    bool setBox(FileSnappyHexMeshDict &dict, int top, const QList<double> &corners, double distance, double level)
    {
        bool refused = false;
        // Maxima first, so the minima are checked against the new bounds.
        for (int d = 0; d < 3; ++d)
            refused |= edit(dict, top, Max, d, number(corners.at(3 + d)));
        for (int d = 0; d < 3; ++d)
            refused |= edit(dict, top, Min, d, number(corners.at(d)));
        refused |= edit(dict, top, Min, -1, number(distance));
        refused |= edit(dict, top, Max, -1, number(level));
        return refused;
    }
};

} // namespace SnappyPages

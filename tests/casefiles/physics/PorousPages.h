/*
 * Builds the Porous Media page as a QTreeWidget so tests can edit it the way a user would. Each
 * zone is a top-level row named after its STL file. Under it are the five coefficient rows in a
 * fixed order, followed by an outsidePoints row holding X, Y and Z. The accessors below reach rows
 * by index, so they depend on that creation order.
 */
#pragma once

#include "BoxStl.h"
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

    // The row index counts from 0 in creation order: porosity, D50, a, b, c.
    QTreeWidgetItem *coefficient(int zone, int row) const { return tree.topLevelItem(zone)->child(row); }
    // Child 5 is outsidePoints because the five coefficient rows take indices 0 to 4. The axis is
    // 0, 1 or 2 for X, Y and Z.
    QTreeWidgetItem *outside(int zone, int axis) const { return tree.topLevelItem(zone)->child(5)->child(axis); }

    // Writes the text into column 2 and makes the row the tree's current item. Nothing is
    // validated here.
    void type(QTreeWidgetItem *row, const QString &text)
    {
        row->setText(2, text);
        tree.setCurrentItem(row);
    }
};

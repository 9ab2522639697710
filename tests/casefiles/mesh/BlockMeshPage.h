/*
 * Builds the rows the Mesh panel shows for a blockMeshDict in a QTreeWidget, fills them from a
 * FileBlockMeshDict, and drives the dict's checkValues through them. The enums give each row's
 * position, which must match the order in which the constructor adds the rows. edit and
 * toggleScale change a value cell or the scale checkbox, make the row current and return what
 * checkValues returns. colour reads back the brush of the name cell.
 */
#pragma once

// The Mesh page tree as the Mesh panel builds it for blockMeshDict: the
// object finds its rows by position, so the tests build exactly that shape.

#include "FileBlockMeshDict.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace BlockMeshPage {

// Top-level row indices, in the order the constructor adds them.
enum Top { SpaceMesh = 0, TypeMesh = 1, Scale = 2, Main = 3, Dynamic = 4 };
// Children of "Mesh main": the box bounds first, then the first block's cell counts.
enum MainChild { Xmin = 0, Xmax, Ymin, Ymax, Zmin, Zmax, Nx, Ny, Nz };
// Children of "Mesh dynamic": its X value, then the second block's cell counts.
enum DynamicChild { X = 0, DNx, DNy, DNz };

class Page
{
public:
    explicit Page(const FileBlockMeshDict &dict)
    {
        // Three columns; names go into DataTree.name and values into DataTree.value.
        tree.setColumnCount(3);
        addTop(QStringLiteral("Space Mesh"), dict.getSpaceMesh_LstBoundaryMesh());
        addTop(QStringLiteral("Type Mesh"), dict.getTypeMesh_LstBoundaryMesh());
        QTreeWidgetItem *scaleRow = addTop(QStringLiteral("scale"), QString());
        scaleCheck = new QCheckBox;
        scaleCheck->setObjectName(QStringLiteral("chkConvertToMeters"));
        scaleCheck->setChecked(dict.scale());
        // The tree takes ownership of the checkbox, which sits in the scale row's value cell; that
        // row's text stays empty.
        tree.setItemWidget(scaleRow, DataTree.value, scaleCheck);

        const VerticesStruct box = dict.Vertices();
        const BlockMeshStruct first = dict.BlockStatic();
        QTreeWidgetItem *main = addTop(QStringLiteral("Mesh main"), QString());
        addChild(main, QStringLiteral("Xmin"), number(box.xMin));
        addChild(main, QStringLiteral("Xmax"), number(box.xMax));
        addChild(main, QStringLiteral("Ymin"), number(box.yMin));
        addChild(main, QStringLiteral("Ymax"), number(box.yMax));
        addChild(main, QStringLiteral("Zmin"), number(box.zMin));
        addChild(main, QStringLiteral("Zmax"), number(box.zMax));
        addChild(main, QStringLiteral("Nx"), QString::number(first.nx));
        addChild(main, QStringLiteral("Ny"), QString::number(first.ny));
        addChild(main, QStringLiteral("Nz"), QString::number(first.nz));

        const BlockMeshStruct second = dict.BlockDynamic();
        QTreeWidgetItem *dynamic = addTop(QStringLiteral("Mesh dynamic"), QString());
        addChild(dynamic, QStringLiteral("X"), number(dict.xVerticesDynamic()));
        addChild(dynamic, QStringLiteral("Nx"), QString::number(second.nx));
        addChild(dynamic, QStringLiteral("Ny"), QString::number(second.ny));
        addChild(dynamic, QStringLiteral("Nz"), QString::number(second.nz));
    }

    QTreeWidgetItem *row(int top, int child = -1)
    {
        QTreeWidgetItem *item = tree.topLevelItem(top);
        // A negative child gives the top-level row itself.
        return child < 0 ? item : item->child(child);
    }

    /// Types \a text into the value cell and runs the check the panel runs
    /// after every committed edit; true when the value was rejected.
    bool edit(FileBlockMeshDict &dict, int top, int child, const QString &text)
    {
        QTreeWidgetItem *item = row(top, child);
        item->setText(DataTree.value, text);
        // The row is made current, as a committed edit leaves it, before checkValues runs over the
        // tree.
        tree.setCurrentItem(item);
        return dict.checkValues(&tree);
    }

    bool toggleScale(FileBlockMeshDict &dict, bool checked)
    {
        scaleCheck->setChecked(checked);
        tree.setCurrentItem(row(Scale));
        return dict.checkValues(&tree);
    }

    /// What the panel does when the space mesh becomes 2D: both Ny rows set
    /// to 1 and painted green, without a check.
    void setTwoDimensional()
    {
        // Only the two Ny rows change, and no checkValues call is made.
        for (QTreeWidgetItem *item : {row(Main, Ny), row(Dynamic, DNy)}) {
            item->setText(DataTree.value, QStringLiteral("1"));
            for (int column = 0; column < 3; ++column)
                item->setForeground(column, Colors.green);
        }
    }

    QString colour(int top, int child) { return colourName(row(top, child)); }

    QTreeWidget tree;
    // Set in the constructor and owned by the tree.
    QCheckBox *scaleCheck = nullptr;

private:
    // Six significant digits: 0.1 gives "0.1" and 1234567 gives "1.23457e+06".
    static QString number(double value) { return QString::number(value, 'g', 6); }

    static QString colourName(QTreeWidgetItem *item)
    {
        // Only the brush of the name column is read; any brush that is neither green nor red, the
        // default included, reads as "white".
        const QBrush brush = item->foreground(DataTree.name);
        if (brush == Colors.green)
            return QStringLiteral("green");
        if (brush == Colors.red)
            return QStringLiteral("red");
        return QStringLiteral("white");
    }

    QTreeWidgetItem *addTop(const QString &name, const QString &value)
    {
        // Constructing the item with the tree appends it as the last top-level row, and the tree
        // owns it.
        auto *item = new QTreeWidgetItem(&tree);
        item->setText(DataTree.name, name);
        item->setText(DataTree.value, value);
        return item;
    }

    static void addChild(QTreeWidgetItem *parent, const QString &name, const QString &value)
    {
        // Appended as the parent's last child, so the call order fixes the child indices.
        auto *item = new QTreeWidgetItem(parent);
        item->setText(DataTree.name, name);
        item->setText(DataTree.value, value);
    }
};

} // namespace BlockMeshPage

/*
 * Builds in memory the widgets the controlDict panels hand to FileControlDict's check and save
 * methods, so a test can fill them in and drive those methods without a window. The probe and line
 * tables are filled row by row from a Functions value. The trees put a name in column 0 and either
 * a text or an item widget in column 2: a combo box or check box that comboOf and checkOf fetch
 * back. editCell and editItem make the cell or item current before changing its text, as a user's
 * edit would. Each builder returns its widget through unique_ptr, and Boxes frees its own boxes.
 */
#pragma once

// The controlDict pages as the panels build them: the probe and line tables,
// the field check boxes, and the Parameters, forces and pressure trees.

#include "FileControlDict.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace ControlDictPages {

// The field check boxes of a probe page, ticked by object name.
struct Boxes {
    // The boxes, in the order of the names below, each without a parent widget.
    QList<QCheckBox *> list;
    explicit Boxes(const QStringList &ticked)
    {
        // Seven object names; a box is ticked only when its exact name is in ticked, so a name
        // there that matches none of these ticks nothing.
        for (const char *name : {"chkFieldsU", "chkFieldsP", "chkFieldsK", "chkFieldsDissipation",
                                 "chkFieldsSpecificDissipation", "chkFieldsViscosity", "chkFieldsAlphaWater"}) {
            auto *box = new QCheckBox;
            box->setObjectName(QString::fromLatin1(name));
            box->setChecked(ticked.contains(QString::fromLatin1(name)));
            list.append(box);
        }
    }
    // The boxes have no parent, so this destructor is what frees them.
    ~Boxes() { qDeleteAll(list); }
};

// The point-probe table as the pre-process page shows it.
inline std::unique_ptr<QTableWidget> probeTable(const Functions &f)
{
    // One row per probe location, with columns x, y, z in that order.
    auto table = std::make_unique<QTableWidget>(f.locations.size(), 3);
    for (int r = 0; r < f.locations.size(); ++r) {
        const ProbeLocations &p = f.locations.at(r);
        table->setItem(r, 0, new QTableWidgetItem(QString::number(p.x)));
        table->setItem(r, 1, new QTableWidgetItem(QString::number(p.y)));
        table->setItem(r, 2, new QTableWidgetItem(QString::number(p.z)));
    }
    return table;
}

// One row per set, with the set's name as the row header; the columns are start x, start y, start
// z, end z and nPoints. For example, a set from (2 0.05 0.0) to (2 0.05 0.7) with 101 points gives
// the cells 2, 0.05, 0, 0.7 and 101.
inline std::unique_ptr<QTableWidget> lineTable(const Functions &f)
{
    auto table = std::make_unique<QTableWidget>(f.sets.size(), 5);
    for (int r = 0; r < f.sets.size(); ++r) {
        const Sets &s = f.sets.at(r);
        table->setVerticalHeaderItem(r, new QTableWidgetItem(s.name));
        // nPoints becomes a double only to share this list. QString::number's default of six
        // significant digits shows 101 as "101", but it shows 0.612345678901234 as "0.612346".
        const QList<double> values = {s.start[0], s.start[1], s.start[2], s.end[2], double(s.nPoints)};
        for (int c = 0; c < 5; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(values.at(c))));
    }
    return table;
}

// The cell becomes current before its text changes; item() gives null for a cell that has no item,
// so the cell must be one the builders above filled.
inline void editCell(QTableWidget &table, int row, int column, const QString &text)
{
    table.setCurrentCell(row, column);
    table.item(row, column)->setText(text);
}

// Puts the new item under parent, or at the top of the tree when parent is null; the name goes in
// column 0, the value in column 2, and column 1 stays empty.
inline QTreeWidgetItem *addRow(QTreeWidget &tree, QTreeWidgetItem *parent, const QString &name, const QString &value)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, name);
    item->setText(2, value);
    return item;
}

// The combo is editable, so current can be a text that is not in items; setItemWidget hands the
// combo to the tree.
inline QTreeWidgetItem *addCombo(QTreeWidget &tree, QTreeWidgetItem *parent, const QString &name, const QStringList &items,
                          const QString &current)
{
    QTreeWidgetItem *item = addRow(tree, parent, name, QString());
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems(items);
    combo->setCurrentText(current);
    tree.setItemWidget(item, 2, combo);
    return item;
}

inline QTreeWidgetItem *addCheck(QTreeWidget &tree, QTreeWidgetItem *parent, const QString &name, bool checked)
{
    QTreeWidgetItem *item = addRow(tree, parent, name, QString());
    auto *check = new QCheckBox;
    check->setChecked(checked);
    tree.setItemWidget(item, 2, check);
    return item;
}

// Returns null when column 2 holds no widget or a widget of another kind, as on a row made by
// addRow; item must belong to a tree.
inline QComboBox *comboOf(QTreeWidgetItem *item)
{
    return qobject_cast<QComboBox *>(item->treeWidget()->itemWidget(item, 2));
}

inline QCheckBox *checkOf(QTreeWidgetItem *item)
{
    return qobject_cast<QCheckBox *>(item->treeWidget()->itemWidget(item, 2));
}

// The Parameters page: 16 top-level rows, start time below startFrom.
inline std::unique_ptr<QTreeWidget> parametersPage(const FileControlDict &c, bool residuals)
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(3);
    QTreeWidget &t = *tree;
    // startTime is a child of startFrom, so the top-level indices run from 0 (startFrom) to 15
    // (residuals) in the order written here.
    QTreeWidgetItem *startFrom = addCombo(t, nullptr, QStringLiteral("startFrom"), c.lstStartFrom, c.startFrom());
    addRow(t, startFrom, QStringLiteral("startTime"), QString::number(c.startTime()));
    addRow(t, nullptr, QStringLiteral("endTime"), QString::number(c.endTime()));
    addRow(t, nullptr, QStringLiteral("deltaT"), QString::number(c.deltaT()));
    addCombo(t, nullptr, QStringLiteral("writeControl"), c.lstWriteControl, c.writeControl());
    addRow(t, nullptr, QStringLiteral("writeInterval"), QString::number(c.writeInterval()));
    addCombo(t, nullptr, QStringLiteral("writeFormat"), c.lstWriteFormat, c.writeFormat());
    addRow(t, nullptr, QStringLiteral("writePrecision"), QString::number(c.writePrecision()));
    // The combo's word comes from the bool: true shows "compressed", false shows "uncompressed".
    addCombo(t, nullptr, QStringLiteral("writeCompression"), c.lstCompression,
             c.writeCompression() ? QStringLiteral("compressed") : QStringLiteral("uncompressed"));
    addCombo(t, nullptr, QStringLiteral("timeFormat"), c.lstTimeFormat, c.timeFormat());
    addRow(t, nullptr, QStringLiteral("timePrecision"), QString::number(c.timePrecision()));
    // runTimeModifiable is shown ticked whatever the file holds.
    addCheck(t, nullptr, QStringLiteral("runTimeModifiable"), true);
    addCheck(t, nullptr, QStringLiteral("adjustTimeStep"), c.adjustTimeStep());
    addRow(t, nullptr, QStringLiteral("maxCo"), QString::number(c.maxCo()));
    addRow(t, nullptr, QStringLiteral("maxAlphaCo"), QString::number(c.maxAlphaCo()));
    addRow(t, nullptr, QStringLiteral("maxDeltaT"), QString::number(c.maxDeltaT()));
    // The residuals box comes from the argument, not from c.
    addCheck(t, nullptr, QStringLiteral("residuals"), residuals);
    return tree;
}

inline std::unique_ptr<QTreeWidget> forcesPage(const FileControlDict &c)
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(3);
    // One top row per forces entry, with outputControl, outputInterval and writeFields under it,
    // and a CofR row whose children are "CofR X", "CofR Y" and "CofR Z".
    for (const Forces &f : c.functions().forcesList) {
        QTreeWidgetItem *top = addRow(*tree, nullptr, f.name, QString());
        addCombo(*tree, top, QStringLiteral("outputControl"), c.lstOutputControl, f.outputControl);
        addRow(*tree, top, QStringLiteral("outputInterval"), QString::number(f.outputInterval));
        addCheck(*tree, top, QStringLiteral("writeFields"), f.writeFields);
        QTreeWidgetItem *cofr = addRow(*tree, top, QStringLiteral("CofR"), QString());
        for (int k = 0; k < 3; ++k)
            addRow(*tree, cofr, QStringLiteral("CofR ") + QString(QLatin1Char("XYZ"[k])),
                   QString::number(f.CofR[k]));
    }
    return tree;
}

inline std::unique_ptr<QTreeWidget> pressPage(const FileControlDict &c)
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(3);
    // One top row per pressure entry, holding outputControl, outputInterval, surfaceFormat and
    // interpolationScheme.
    for (const Press &p : c.functions().pressList) {
        QTreeWidgetItem *top = addRow(*tree, nullptr, p.name, QString());
        addCombo(*tree, top, QStringLiteral("outputControl"), c.lstOutputControl, p.outputControl);
        addRow(*tree, top, QStringLiteral("outputInterval"), QString::number(p.outputInterval));
        addCombo(*tree, top, QStringLiteral("surfaceFormat"), c.lstSurfaceFormat, p.surfaceFormat);
        addCombo(*tree, top, QStringLiteral("interpolationScheme"), c.lstInterpolationScheme,
                 p.interpolationScheme);
    }
    return tree;
}

// The item becomes current first; the text goes to column 2, where addRow writes values.
inline void editItem(QTreeWidgetItem *item, const QString &text)
{
    item->treeWidget()->setCurrentItem(item);
    item->setText(2, text);
}

} // namespace ControlDictPages

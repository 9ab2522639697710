#pragma once

// The controlDict pages as the panels build them (ParametersPage,
// SimulationPage, PunProbesPage, LineProbesPage, ForcesPage, PressPage),
// each compared with the dictionary itself, and the edits a user commits.

#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "ForcesPage.h"
#include "LineProbesPage.h"
#include "MyTree.h"
#include "ParametersPage.h"
#include "PressPage.h"
#include "PunProbesPage.h"
#include "SharedConstants.h"
#include "SimulationPage.h"
#include "SimulationRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace ControlDictKit {

// The field check boxes of a probe page, ticked by object name.
struct Boxes {
    std::unique_ptr<QGroupBox> group;
    QList<QCheckBox *> list;
    Boxes(const FileControlDict &dict, const QStringList &ticked)
        : group(LineProbesPage().buildFields(dict))
        , list(group->findChildren<QCheckBox *>())
    {
        for (QCheckBox *box : list)
            box->setChecked(ticked.contains(box->objectName()));
    }
};

inline std::unique_ptr<QTableWidget> probeTable(const FileControlDict &dict)
{
    return std::unique_ptr<QTableWidget>(PunProbesPage().buildTable(dict, dict));
}

inline std::unique_ptr<QTableWidget> lineTable(const FileControlDict &dict)
{
    return std::unique_ptr<QTableWidget>(LineProbesPage().buildTable(dict, dict));
}

inline void editCell(QTableWidget &table, int row, int column, const QString &text)
{
    table.setCurrentCell(row, column);
    table.item(row, column)->setText(text);
}

inline QComboBox *comboOf(QTreeWidgetItem *item)
{
    return MyTree().getItemCbo(item, DataTree.value);
}

inline QCheckBox *checkOf(QTreeWidgetItem *item)
{
    return MyTree().getItemChk(item, DataTree.value);
}

/// The Parameters page with its residuals box set to \a residuals and the
/// start time enabled, as choosing "startTime" on the page leaves it.
inline std::unique_ptr<QTreeWidget> parametersPage(const FileControlDict &dict, bool residuals)
{
    std::unique_ptr<QTreeWidget> tree(ParametersPage().build(dict, dict));
    checkOf(tree->topLevelItem(SimulationRows::Residuals))->setChecked(residuals);
    QTreeWidgetItem *startTime = tree->topLevelItem(SimulationRows::StartFrom)->child(SimulationRows::StartTime);
    startTime->setFlags(startTime->flags() | Qt::ItemIsEnabled);
    return tree;
}

/// The Simulation page of a serial run, decomposeParDict at its defaults.
inline std::unique_ptr<QTreeWidget> simulationPage(const FileControlDict &dict)
{
    const FileDecomposeParDict decompose{QString()};
    return std::unique_ptr<QTreeWidget>(
        SimulationPage().build(dict, dict, decompose, decompose, ExecTypeValues.serial));
}

// The Simulation page of a parallel run, showing \a dict's decomposition.
inline std::unique_ptr<QTreeWidget> parallelPage(const FileDecomposeParDict &dict)
{
    const FileControlDict control{QString()};
    return std::unique_ptr<QTreeWidget>(
        SimulationPage().build(control, control, dict, dict, ExecTypeValues.parallel));
}

inline std::unique_ptr<QTreeWidget> forcesPage(const FileControlDict &dict)
{
    return std::unique_ptr<QTreeWidget>(ForcesPage().build(dict, dict));
}

inline std::unique_ptr<QTreeWidget> pressPage(const FileControlDict &dict)
{
    return std::unique_ptr<QTreeWidget>(PressPage().build(dict, dict));
}

inline void editItem(QTreeWidgetItem *item, const QString &text)
{
    item->treeWidget()->setCurrentItem(item);
    item->setText(DataTree.value, text);
}

} // namespace ControlDictKit

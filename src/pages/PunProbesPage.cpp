/*
 * Shows the probe locations as a three-column table of X, Y and Z in metres, one row per location.
 * Each cell is compared with the on-disk probe of the same id. buildView gives a view-only table
 * compared with itself, and buildFields builds the group of field check boxes from probeFields.
 */
#include "PunProbesPage.h"

#include "FileControlDict.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTableWidget>

QTableWidget *PunProbesPage::buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTableWidget *table = createTable({withUnit(QStringLiteral("X"), Units.m), withUnit(QStringLiteral("Y"), Units.m),
                                       withUnit(QStringLiteral("Z"), Units.m)});
    for (const ProbeLocations &probe : dict.functions().locations)
        addProbe(table, probe, onDisk);
    return table;
}

void PunProbesPage::addProbe(QTableWidget *table, const ProbeLocations &probe, const FileControlDict &onDisk) const
{
    const ProbeLocations read = onDisk.get_PunProbes(probe.id);
    // The new row goes at the end: with 2 rows already present, it is inserted at index 2.
    const int row = table->rowCount();
    table->insertRow(row);
    cell(table, row, SimulationRows::ProbeX, probe.x, read.x);
    cell(table, row, SimulationRows::ProbeY, probe.y, read.y);
    cell(table, row, SimulationRows::ProbeZ, probe.z, read.z);
}

QTableWidget *PunProbesPage::buildView(const FileControlDict &dict) const
{
    // Passing dict as its own on-disk file means no cell is marked.
    QTableWidget *table = buildTable(dict, dict);
    viewOnly(table, QStringList());
    return table;
}

QGroupBox *PunProbesPage::buildFields(const FileControlDict &dict) const
{
    return fieldGroup(ObjectNames.groupBoxFieldsPunProbes, fieldBoxes(dict, dict.functions().probeFields));
}

QList<PageBuilder::FieldBox> PunProbesPage::fieldBoxes(const FileControlDict &dict, const Fields &on)
{
    // Each box takes its checked state from on, except Specific Dissipation, which is passed false
    // with a fixed label.
    return {{ObjectNames.chkFieldsU, dict.label_U, Units.m_s, on.U, true},
            {ObjectNames.chkFieldsP, dict.label_P, Units.pa, on.p, true},
            {ObjectNames.chkFieldsK, dict.label_K, Units.m2_s2, on.k, false},
            {ObjectNames.chkFieldsDissipation, dict.label_Epsilon, Units.m2_s3, on.epsilon, false},
            {ObjectNames.chkFieldsSpecificDissipation, QStringLiteral("Specific Dissipation Rate W"), Units.one_s,
             false, false},
            {ObjectNames.chkFieldsViscosity, dict.label_Nut, Units.m2_s, on.nut, false}};
}

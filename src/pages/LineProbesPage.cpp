#include "LineProbesPage.h"

#include "FileControlDict.h"
#include "PunProbesPage.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTableWidget>

QTableWidget *LineProbesPage::buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTableWidget *table = createTable({withUnit(QStringLiteral("X"), Units.m), withUnit(QStringLiteral("Y"), Units.m),
                                       withUnit(QStringLiteral("Zmin"), Units.m),
                                       withUnit(QStringLiteral("Zmax"), Units.m), dict.keys.nPoints});
    for (const Sets &line : dict.functions().sets)
        addLine(table, line, onDisk);
    return table;
}

void LineProbesPage::addLine(QTableWidget *table, const Sets &line, const FileControlDict &onDisk) const
{
    const Sets stored = onDisk.get_Lines(line.name);
    const Sets &read = stored.name.isEmpty() ? line : stored;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(line.name));
    cell(table, row, SimulationRows::LineX, line.start[0], read.start[0]);
    cell(table, row, SimulationRows::LineY, line.start[1], read.start[1]);
    cell(table, row, SimulationRows::LineZmin, line.start[2], read.start[2]);
    cell(table, row, SimulationRows::LineZmax, line.end[2], read.end[2]);
    cell(table, row, SimulationRows::LinePoints, line.nPoints, read.nPoints);
}

QTableWidget *LineProbesPage::buildView(const FileControlDict &dict) const
{
    QTableWidget *table = buildTable(dict, dict);
    QStringList names;
    for (const Sets &line : dict.functions().sets)
        names.append(line.name);
    viewOnly(table, names);
    return table;
}

QGroupBox *LineProbesPage::buildFields(const FileControlDict &dict) const
{
    const Fields on = dict.functions().lineFields;
    // The free surface first, then the fields of the point probes.
    QList<FieldBox> boxes = PunProbesPage::fieldBoxes(dict, on);
    boxes.prepend({ObjectNames.chkFieldsAlphaWater, dict.label_FreeSurface, QString(), on.alphaWater, true});
    return fieldGroup(ObjectNames.groupBoxFieldsLineProbes, boxes);
}

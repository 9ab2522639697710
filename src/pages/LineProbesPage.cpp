/*
 * Builds the line-probes table from the sets entries of controlDict: one row per line, headed by
 * its name, with X, Y, Zmin, Zmax and the point count. Each line is compared with the on-disk line
 * of the same name, or with itself when there is none. A line that lineNotShown gives a reason for
 * becomes read-only text, with the reason stored on its header under ReadOnlyRole.
 * readOnlyLinesNotice later gathers those reasons into one label.
 */
#include "LineProbesPage.h"

#include "EntryRows.h"
#include "FileControlDict.h"
#include "NumberText.h"
#include "PunProbesPage.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTableWidget>

QTableWidget *LineProbesPage::buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    // The column order must match SimulationRows::LineX to LinePoints. Cells are placed by those
    // indices, and texts.at(column) also needs LineX to be 0.
    QTableWidget *table = createTable({withUnit(QStringLiteral("X"), Units.m), withUnit(QStringLiteral("Y"), Units.m),
                                       withUnit(QStringLiteral("Zmin"), Units.m),
                                       withUnit(QStringLiteral("Zmax"), Units.m), dict.keys.nPoints});
    for (const Sets &line : dict.functions().sets)
        addLine(table, line, onDisk, dict.lineNotShown(line.name));
    return table;
}

void LineProbesPage::addLine(QTableWidget *table, const Sets &line, const FileControlDict &onDisk,
                             const QString &kept) const
{
    const Sets stored = onDisk.get_Lines(line.name);
    // A line missing on disk is compared with itself, so its cells show unmarked.
    const Sets &read = stored.name.isEmpty() ? line : stored;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *header = new QTableWidgetItem(line.name);
    table->setVerticalHeaderItem(row, header);
    if (!kept.isEmpty()) {
        // Where the line runs, as the file has it: no column says one number of a line along x.
        const auto span = [](double from, double to) {
            // Equal ends give one number. For example, x from 0 to 2 gives the two numbers joined
            // by " to ".
            return from == to ? NumberText::toPageText(from)
                              : NumberText::toPageText(from) + QStringLiteral(" to ") + NumberText::toPageText(to);
        };
        // Zmin and Zmax are the start and end z; X and Y show the whole span the file gives.
        const QStringList texts = {span(line.start[0], line.end[0]), span(line.start[1], line.end[1]),
                                   NumberText::toPageText(line.start[2]), NumberText::toPageText(line.end[2]),
                                   QString::number(line.nPoints)};
        const QString tip = QStringLiteral("Read only: ") + kept;
        // Stored so that readOnlyLinesNotice can find the reason from the table alone.
        header->setData(EntryRows::ReadOnlyRole, kept);
        header->setToolTip(tip);
        for (int column = SimulationRows::LineX; column <= SimulationRows::LinePoints; ++column) {
            QTableWidgetItem *item = tableEditor.createItemColumn(table, row, column, texts.at(column), false);
            // The cells keep the file's text and take no edit.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setToolTip(tip);
        }
        return;
    }
    // Editable lines show X and Y from the start point only; Zmin and Zmax come from the start and
    // end z.
    cell(table, row, SimulationRows::LineX, line.start[0], read.start[0]);
    cell(table, row, SimulationRows::LineY, line.start[1], read.start[1]);
    cell(table, row, SimulationRows::LineZmin, line.start[2], read.start[2]);
    cell(table, row, SimulationRows::LineZmax, line.end[2], read.end[2]);
    cell(table, row, SimulationRows::LinePoints, line.nPoints, read.nPoints);
}

QTableWidget *LineProbesPage::buildView(const FileControlDict &dict) const
{
    // Compared with itself, so no cell is marked before viewOnly takes the line names.
    QTableWidget *table = buildTable(dict, dict);
    QStringList names;
    for (const Sets &line : dict.functions().sets)
        names.append(line.name);
    viewOnly(table, names);
    return table;
}

QGroupBox *LineProbesPage::buildFields(const FileControlDict &dict) const
{
    // lineFields holds the ticks; PunProbesPage::fieldBoxes builds the shared field boxes from
    // them.
    const Fields on = dict.functions().lineFields;
    // The free surface first, then the fields of the point probes.
    QList<FieldBox> boxes = PunProbesPage::fieldBoxes(dict, on);
    boxes.prepend({ObjectNames.chkFieldsAlphaWater, dict.label_FreeSurface, QString(), on.alphaWater, true});
    return fieldGroup(ObjectNames.groupBoxFieldsLineProbes, boxes);
}

QLabel *LineProbesPage::readOnlyLinesNotice(const QTableWidget *table)
{
    QStringList reasons;
    // A null table gives no reasons. Rows without a header or with an empty reason are skipped, so
    // only read-only lines are listed.
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const QTableWidgetItem *header = table->verticalHeaderItem(row);
        const QString reason = header ? header->data(EntryRows::ReadOnlyRole).toString() : QString();
        if (!reason.isEmpty())
            reasons.append(reason);
    }
    return readOnlyReasonsLabel(
        QStringLiteral("Shown read only, and saved as the file has them (edit the file itself to change them): "),
        reasons);
}

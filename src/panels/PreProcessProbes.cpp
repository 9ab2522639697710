// The Preprocess panel's probe pages: point probes (21) and line probes (22),
// each a table of the controlDict object's entries and a group of field
// switches, drawn in the viewer as their rows change.

#include "PreProcess.h"

#include "DataViewer.h"
#include "ExtrudedMesh.h"
#include "FileBlockMeshDict.h"
#include "ClassFileText.h"
#include "FileControlDict.h"
#include "FileSnappyHexMeshDict.h"
#include "ImportedSurfaces.h"
#include "LineProbesPage.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "PunProbesPage.h"
#include "SharedConstants.h"
#include "WorkAside.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

namespace {

const QString PunProbesWord = QStringLiteral("PunProbes");
const QString LineProbesWord = QStringLiteral("LineProbes");

} // namespace

// --- pages ---------------------------------------------------------------------------

QLayout *PreProcess::createTablePage(int pageIndex, const QString &pageWord, DataViewer *pageViewer,
                                     const std::function<QTableWidget *(const FileControlDict &)> &buildTable,
                                     const std::function<QGroupBox *()> &buildFields, void (PreProcess::*fieldsChanged)())
{
    // Sets viewer and page before anything else, since the draw and row handlers read them. When
    // controlFilesMissing() reports true, the page gets only its title grid, with no table, no
    // field box and no connections.
    viewer = pageViewer;
    page = pageIndex;
    modeVisibleBtnExecution();
    QGridLayout *grid =
        elements.createGridMain(name, this, pageWord + Separator.blank + Name_TitleEdit, true, true, {});
    if (controlFilesMissing())
        return grid;
    // The controlDict file on disk is read afresh for each page build and handed to the table
    // builder together with the in-memory object.
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTableWidget *entries = buildTable(onDisk);
    QGroupBox *fields = buildFields();
    // Row 0 of the grid holds the title frame, row 1 the table and row 2 the field switches.
    // createForm_LineProbes finds the table and frame again by these positions.
    grid->addWidget(entries, 1, 0);
    grid->addWidget(fields, 2, 0);
    // Signals are wired only once both widgets are built and placed. The field box is tied to the
    // page's own slot, stateChanged_FieldsPunProbes or stateChanged_FieldsLineProbes.
    reconnectTable(entries);
    connectFieldBoxes(fields, fieldsChanged);
    return grid;
}

// Keeps rowCheck so that later adds and deletes can tick or untick it. The builder and the lambdas
// are captured by reference, which holds because createTablePage calls them before this function
// returns.
QLayout *PreProcess::createForm_PunProbes(DataViewer *viewer, QCheckBox *rowCheck)
{
    chkPunProbes = rowCheck;
    const PunProbesPage builder;
    QLayout *grid = createTablePage(
        PagePunProbes, PunProbesWord, viewer,
        [&](const FileControlDict &onDisk) { return builder.buildTable(*project->controlDict, onDisk); },
        [&] { return builder.buildFields(*project->controlDict); }, &PreProcess::stateChanged_FieldsPunProbes);
    // Drawing needs both dictionaries. Without them the page is returned as built, nothing is
    // drawn and the check is left as it was.
    if (!project->controlDict || !project->blockMeshDict)
        return grid;
    // Viewer point i is row i, whatever was drawn before.
    const QList<ProbeLocations> probes = project->controlDict->functions().locations;
    for (const ProbeLocations &probe : probes)
        drawPunProbe(probe);
    // The check is ticked when the controlDict already holds probes, but it is never unticked
    // here.
    if (!probes.isEmpty())
        setRowChecked(chkPunProbes, true);
    return grid;
}

// Same steps as createForm_PunProbes, with an extra read-only notice placed in the title frame.
QLayout *PreProcess::createForm_LineProbes(DataViewer *viewer, QCheckBox *rowCheck)
{
    chkLineProbes = rowCheck;
    const LineProbesPage builder;
    QLayout *grid = createTablePage(
        PageLineProbes, LineProbesWord, viewer,
        [&](const FileControlDict &onDisk) { return builder.buildTable(*project->controlDict, onDisk); },
        [&] { return builder.buildFields(*project->controlDict); }, &PreProcess::stateChanged_FieldsLineProbes);
    if (!project->controlDict || !project->blockMeshDict)
        return grid;
    // The lines the table cannot show in its shape, named above it.
    auto *gridLayout = qobject_cast<QGridLayout *>(grid);
    QLayoutItem *head = gridLayout ? gridLayout->itemAtPosition(0, 0) : nullptr;
    QLayoutItem *body = gridLayout ? gridLayout->itemAtPosition(1, 0) : nullptr;
    QWidget *frame = head ? head->widget() : nullptr;
    // The notice belongs to this function until it is placed: it is either added to the title
    // frame's layout or deleted, so it never leaks.
    QLabel *notice = LineProbesPage::readOnlyLinesNotice(body ? qobject_cast<QTableWidget *>(body->widget()) : nullptr);
    if (notice && frame && frame->layout())
        frame->layout()->addWidget(notice);
    else
        delete notice;
    // drawLineProbe skips lines that are not vertical, so the viewer may show fewer lines than the
    // table has rows. The check is still ticked whenever any line exists.
    const QList<Sets> lines = project->controlDict->functions().sets;
    for (const Sets &line : lines)
        drawLineProbe(line);
    if (!lines.isEmpty())
        setRowChecked(chkLineProbes, true);
    return grid;
}

// The file on disk is reloaded for each row added, so addProbe sees the current saved state. The
// page's check is then ticked because a probe was just added.
void PreProcess::setRow_PunProbes(QTableWidget *probeTable, const ProbeLocations &probe)
{
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    PunProbesPage().addProbe(probeTable, probe, onDisk);
    setRowChecked(chkPunProbes, true);
}

void PreProcess::setRow_LineProbes(QTableWidget *lineTable, const Sets &line)
{
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    // Also passes the object's lineNotShown flag for this name to addLine.
    LineProbesPage().addLine(lineTable, line, onDisk, project->controlDict->lineNotShown(line.name));
    setRowChecked(chkLineProbes, true);
}

// A null viewer makes every draw a no-op, so table edits still work without a picture.
void PreProcess::drawPunProbe(const ProbeLocations &probe)
{
    if (viewer)
        viewer->addPunProbes(probe.id, probe.x, probe.z, probe.y);
}

// Example: start (1, 2, 0) and end (1, 2, 0.5) are drawn at x 1, y 2, from z 0 to 0.5. An end of
// (1.5, 2, 0.5) differs in x, so that line is not drawn at all, though its table row stays.
void PreProcess::drawLineProbe(const Sets &line)
{
    // The viewer draws vertical lines only: another would be drawn where it is not.
    if (viewer && line.start[0] == line.end[0] && line.start[1] == line.end[1])
        viewer->addLineProbes(line.name, line.start[0], line.start[1], line.start[2], line.end[2]);
}

// --- point probes ----------------------------------------------------------------------

void PreProcess::setRow_PunProbes_Default()
{
    // The row and the viewer point are added only when writtenAtOnce accepts the status that
    // newItem_PunProbes reported. On refusal the table is left as it was, and it is reconnected in
    // either case.
    QTableWidget *probeTable = pageTable();
    int status = 0;
    const ProbeLocations probe = project->controlDict->newItem_PunProbes(probeTable->rowCount(), &status);
    if (writtenAtOnce(project->controlDict, status)) {
        setRow_PunProbes(probeTable, probe);
        drawPunProbe(probe);
    }
    reconnectTable(probeTable);
}

void PreProcess::setCopyRow_PunProbes()
{
    QTableWidget *probeTable = pageTable();
    // Copying needs a selected row. currentRow() is -1 when none is selected, and the user gets an
    // error instead.
    if (probeTable->currentRow() < 0) {
        support.msgError(UserMsg.noRowSelected);
    } else {
        int status = 0;
        const ProbeLocations probe = project->controlDict->copy_PunProbes(probeTable, &status);
        if (writtenAtOnce(project->controlDict, status)) {
            setRow_PunProbes(probeTable, probe);
            drawPunProbe(probe);
        }
    }
    reconnectTable(probeTable);
}

// The object is told first. The viewer point and the table row are removed only after
// writtenAtOnce accepts, and both by the same index, which keeps viewer point i matched to row i.
// Removing the last row unticks the page's check.
void PreProcess::delete_PunProbes()
{
    QTableWidget *probeTable = pageTable();
    const int row = probeTable->currentRow();
    if (row < 0) {
        support.msgError(UserMsg.noRowSelected);
    } else if (writtenAtOnce(project->controlDict, project->controlDict->deleteItem_PunProbes(row))) {
        if (viewer)
            viewer->deletePunProbes(row);
        probeTable->removeRow(row);
        if (probeTable->rowCount() == 0)
            setRowChecked(chkPunProbes, false);
    }
    reconnectTable(probeTable);
}

void PreProcess::itemSelectionChanged_PunProbes()
{
    QTableWidget *probeTable = pageTable();
    // The selection is read before reconnectTable. The viewer highlights point row only when a row
    // is selected.
    const int row = probeTable->currentRow();
    reconnectTable(probeTable);
    if (row >= 0 && viewer)
        viewer->selectedPunProbes(row);
}

void PreProcess::itemChanged_PunProbes()
{
    if (controlFilesMissing())
        return;
    QTableWidget *probeTable = pageTable();
    // Only when checkValues_PunProbes returns false is the current row redrawn from the object and
    // the page button marked. A true result leaves both the viewer and the mark untouched.
    if (!project->controlDict->checkValues_PunProbes(probeTable, project->blockMeshDict->Vertices())) {
        if (probeTable->currentRow() >= 0)
            drawPunProbe(project->controlDict->get_PunProbes_Current(probeTable));
        markPage(ui->btnPrePunProbes, true);
    }
    reconnectTable(probeTable);
}

// --- line probes -----------------------------------------------------------------------

void PreProcess::setRow_LineProbes_Default()
{
    QTableWidget *lineTable = pageTable();
    // New lines span the block mesh from zMin to zMax. Their asked-for name is the line word plus
    // row count plus one: with 2 rows it ends in 3.
    const VerticesStruct box = project->blockMeshDict->Vertices();
    // The object keeps names unique; the row shows the name it stored.
    int status = 0;
    const Sets line = project->controlDict->newItem_Lines(
        NameFolder_PostProcessing.line + QString::number(lineTable->rowCount() + 1), box.zMin, box.zMax, &status);
    // As with point probes, row and drawing follow only an accepted write.
    if (writtenAtOnce(project->controlDict, status)) {
        setRow_LineProbes(lineTable, line);
        drawLineProbe(line);
    }
    reconnectTable(lineTable);
}

void PreProcess::setCopyRow_LineProbes()
{
    QTableWidget *lineTable = pageTable();
    if (lineTable->currentRow() < 0) {
        support.msgError(UserMsg.noRowSelected);
    } else {
        int status = 0;
        const Sets line = project->controlDict->copy_Lines(lineTable, &status);
        if (writtenAtOnce(project->controlDict, status)) {
            setRow_LineProbes(lineTable, line);
            drawLineProbe(line);
        }
    }
    reconnectTable(lineTable);
}

void PreProcess::delete_LineProbes()
{
    QTableWidget *lineTable = pageTable();
    const int row = lineTable->currentRow();
    if (row < 0) {
        support.msgError(UserMsg.noRowSelected);
    } else {
        // Lines are identified by name rather than by position. The vertical header holds the
        // name, and both deleteItem_Lines and deleteLineProbes take it.
        const QString lineName = lineTable->verticalHeaderItem(row)->text();
        if (writtenAtOnce(project->controlDict, project->controlDict->deleteItem_Lines(lineName))) {
            if (viewer)
                viewer->deleteLineProbes(lineName);
            lineTable->removeRow(row);
            if (lineTable->rowCount() == 0)
                setRowChecked(chkLineProbes, false);
        }
    }
    reconnectTable(lineTable);
}

void PreProcess::itemSelectionChanged_LineProbes()
{
    QTableWidget *lineTable = pageTable();
    const int row = lineTable->currentRow();
    // The header is read only for a selected row, and the viewer selects the line by that name.
    const QTableWidgetItem *header = row >= 0 ? lineTable->verticalHeaderItem(row) : nullptr;
    reconnectTable(lineTable);
    if (header && viewer)
        viewer->selectedLineProbes(header->text());
}

void PreProcess::itemChanged_LineProbes()
{
    if (controlFilesMissing())
        return;
    QTableWidget *lineTable = pageTable();
    // Same rule as itemChanged_PunProbes, checked against the block mesh's vertices.
    if (!project->controlDict->checkValues_Lines(lineTable, project->blockMeshDict->Vertices())) {
        if (lineTable->currentRow() >= 0)
            drawLineProbe(project->controlDict->get_Lines_Current(lineTable));
        markPage(ui->btnPreLineProbes, true);
    }
    reconnectTable(lineTable);
}

// --- saves -----------------------------------------------------------------------------

QString PreProcess::saveTable(bool fresh, const std::function<QTableWidget *()> &build,
                              const std::function<int(QTableWidget *)> &save, const QString &rowName,
                              QStringList (FileControlDict::*fields)() const)
{
    // When fresh is true, a throwaway table is built from the object and the disk, then deleted
    // here. Otherwise the page's live table is saved and then reconnected. The outcome is a
    // warning for an empty table, a refusal naming the file path when the field list is empty, and
    // otherwise save's result passed through saveReport.
    if (controlFilesMissing())
        return QString();
    QTableWidget *saved = fresh ? build() : pageTable();
    QString report;
    if (saved->rowCount() == 0) {
        report = KeysMsg.warning + UserMsg.noItemAdded;
    } else if ((project->controlDict->*fields)().isEmpty()) {
        // A block with an empty fields list runs and writes nothing, silently.
        report = UserMsg.fileNotSaved + Separator.blank + project->controlDict->path() + QStringLiteral(": ")
                 + rowName + QStringLiteral(" samples no field: tick at least one under Save Fields, then save.")
                 + Separator.newLine;
    } else {
        report = project->controlDict->saveReport(save(saved));
    }
    if (fresh)
        delete saved;
    else
        reconnectTable(saved);
    return report;
}

// Returns one sentence per probe that an imported surface holds, joined by new lines. It returns
// an empty string when there are no probes or none is inside. The number shown is probe.id plus
// one, so id 0 reads "Point probe 1".
QString PreProcess::probesInSurfaces()
{
    const QList<ProbeLocations> probes = project->controlDict->functions().locations;
    if (probes.isEmpty())
        return QString();
    ImportedSurfaces surfaces = importedSurfaces();
    QStringList inside;
    for (const ProbeLocations &probe : probes) {
        // A probe on an obstacle's face is in a cell beside it; only one inside finds none.
        const QString surface = surfaces.holding({probe.x, probe.y, probe.z}, true);
        if (surface.isEmpty())
            continue;
        inside.append(QStringLiteral("Point probe ") + QString::number(probe.id + 1) + QStringLiteral(" (")
                      + MyFile::numberText(probe.x) + Separator.blank + MyFile::numberText(probe.y) + Separator.blank
                      + MyFile::numberText(probe.z) + QStringLiteral(") lies inside the surface ") + surface
                      + QStringLiteral(", which snappyHexMesh cuts out of the flume: OpenFOAM finds no cell there "
                                       "and writes no values for it."));
    }
    return inside.join(Separator.newLine);
}

// The mesh span is read inside WorkAside::run, parented to the panel's window. If meshAcross
// yields nothing, no note is made. Otherwise only things whose line flag equals lines (true for
// line probes, false for point probes) go to outsideMeshNote.
QString PreProcess::outsideTheMesh(bool lines)
{
    // The mesh may be large: its points are read aside.
    std::optional<ExtrudedMesh::Span> mesh;
    const QString folder = project->pathGlobalProject();
    WorkAside::run(ui->widgetInputData->window(), QStringLiteral("Reading the width of the mesh"),
                   [&mesh, folder] { mesh = ExtrudedMesh::meshAcross(folder); });
    if (!mesh)
        return QString();
    QList<ExtrudedMesh::Placed> placed;
    for (const ExtrudedMesh::Placed &thing : ExtrudedMesh::placed(nullptr, project->controlDict)) {
        if (thing.line == lines)
            placed.append(thing);
    }
    return ExtrudedMesh::outsideMeshNote(*mesh, placed);
}

// An empty warning leaves the report as it is. For a fresh save the warning is appended to the
// report text; otherwise it is shown in a warning box and the report is returned unchanged.
QString PreProcess::withWarning(const QString &report, const QString &warning, bool fresh)
{
    if (warning.isEmpty())
        return report;
    if (fresh)
        return report + warning + Separator.newLine;
    support.msgWarning(warning);
    return report;
}

QString PreProcess::save_PunProbes(bool fresh)
{
    // The field switches are in the object already (stateChanged_FieldsPunProbes).
    QString report = saveTable(
        fresh,
        [this] {
            FileControlDict onDisk(project->pathGlobalProject());
            onDisk.load();
            return PunProbesPage().buildTable(*project->controlDict, onDisk);
        },
        [this](QTableWidget *probeTable) { return project->controlDict->save_PunProbes(probeTable, {}); },
        ui->btnPrePunProbes->text().remove(KeySave).trimmed(), &FileControlDict::probeFieldNames);
    // The extra checks run only after a real save. An empty report, one containing the warning
    // key, or a failed report is returned as it is.
    if (report.isEmpty() || report.contains(KeysMsg.warning) || ClassFileText::isFailedReport(report))
        return report;
    // Saved, but a probe in an obstacle or beside a narrower mesh samples nothing.
    QStringList warnings{probesInSurfaces(), outsideTheMesh(false)};
    // Empty results are dropped so the join adds no blank lines.
    warnings.removeAll(QString());
    return withWarning(report, warnings.join(Separator.newLine), fresh);
}

// The row name used in messages is the page button's text with KeySave removed and trimmed.
QString PreProcess::save_LineProbes(bool fresh)
{
    const QString report = saveTable(
        fresh,
        [this] {
            FileControlDict onDisk(project->pathGlobalProject());
            onDisk.load();
            return LineProbesPage().buildTable(*project->controlDict, onDisk);
        },
        [this](QTableWidget *lineTable) { return project->controlDict->save_Lines(lineTable, {}); },
        ui->btnPreLineProbes->text().remove(KeySave).trimmed(), &FileControlDict::lineFieldNames);
    if (report.isEmpty() || report.contains(KeysMsg.warning) || ClassFileText::isFailedReport(report))
        return report;
    // Line probes get only the outside-the-mesh check; the surface check applies to point probes.
    return withWarning(report, outsideTheMesh(true), fresh);
}

// The panel base: pages, the save report, the controls of the action bar and
// the STL bounding box. The steps are in ClassProcessSteps.cpp.

#include "ClassProcess.h"

#include "ClassFileText.h"
#include "DataViewer.h"
#include "FileControlDict.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FunctionsFOAM.h"
#include "ImportedSurfaces.h"
#include "CopiedValues.h"
#include "PageBuilder.h"
#include "MainTIDLOXForm.h"
#include "NameRules.h"
#include "ObjectSearch.h"
#include "ProcessProject.h"
#include "RealTimeData.h"
#include "SharedConstants.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"
#include "WorkAside.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

const QString ToolTipEnabled = QStringLiteral(" QToolTip { color: white; }");
const QString ToolTipDisabled = QStringLiteral(" QToolTip { ") + StyleSheet.greyText + QStringLiteral("; }");

// Buttons of the action bar that stay usable between runs but not during one.
const QStringList ProjectButtons = {QStringLiteral("btnSave"), QStringLiteral("btnSaveAll"),
                                    QStringLiteral("btnExecCleanCase"), QStringLiteral("btnParaview"),
                                    QStringLiteral("btnNameProject")};
const QString StopButton = QStringLiteral("btnExecStopSimulation");
const double NoBound = 99999999;

QTreeWidget *treeHolding(QWidget *widget)
{
    for (QWidget *parent = widget; parent; parent = parent->parentWidget()) {
        if (auto *found = qobject_cast<QTreeWidget *>(parent))
            return found;
    }
    return nullptr;
}

// The lines of a report that tell of a file that was not saved, or of a
// refused row that was not written.
QString failureLines(const QString &report)
{
    QStringList failed;
    const QStringList lines = report.split(Separator.newLine, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.contains(UserMsg.fileNotSaved) || MyTree::isNotWrittenLine(line))
            failed.append(line);
    }
    return failed.join(Separator.newLine);
}

// True when a line of the report names a file that was not saved, not only
// a page that saves nothing.
bool namesFailedFile(const QString &report)
{
    const QStringList lines = report.split(Separator.newLine, Qt::SkipEmptyParts);
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(UserMsg.fileNotSaved) && line.trimmed() != UserMsg.fileNotSaved;
    });
}

// Whether a file \a report names as not saved may now differ from its page:
// a file kept read only was never written, so it holds what the page shows.
bool failedFileMayDiffer(const QString &report, const QList<const ClassFileText *> &files)
{
    const QString prefix = UserMsg.fileNotSaved + Separator.blank;
    const QStringList lines = report.split(Separator.newLine, Qt::SkipEmptyParts);
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        if (!line.startsWith(prefix))
            return false;
        const QString named = line.mid(prefix.size());
        return std::none_of(files.cbegin(), files.cend(), [&named](const ClassFileText *file) {
            return file && !file->readOnlyReason().isEmpty()
                   && (named == file->path() || named.startsWith(file->path() + QStringLiteral(": ")));
        });
    });
}

// A report a page's save may carry the refused rows' lines on: not a failure
// (the box says it) nor a warning (shown alone).
bool takesRefusedLines(const QString &report)
{
    return !report.isEmpty() && !report.contains(KeysMsg.warning);
}

// After a save: the rows of \a shown, a page showing \a files, whose values
// those files copy from another block show them as they are now.
void showCopiedValues(const std::function<QList<const ClassFileText *>()> &files, QTreeWidget *shown)
{
    if (!files)
        return;
    for (const ClassFileText *caseFile : files()) {
        if (caseFile)
            CopiedValues::show(shown, *caseFile);
    }
}

} // namespace

ClassProcess::ClassProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : QObject(parent)
    , ui(ui)
    , project(project)
    , runner(new FunctionsFOAM(project, this))
{
    if (project)
        file.setProjectFolder(project->pathGlobalProject());
    connect(runner, &FunctionsFOAM::finishThread, this, &ClassProcess::slotFinishedThread);
}

ClassProcess::~ClassProcess()
{
    // The runner stops its step and waits for the shell; its result is never
    // delivered, so the busy cursor of that step is given back here.
    delete runner;
    runner = nullptr;
    setBusy(false);
}

// --- pages ---------------------------------------------------------------------------

void ClassProcess::addPage(int index, const Page &entry)
{
    pages.insert(index, entry);
}

QList<const ClassFileText *> ClassProcess::openPageFiles() const
{
    const auto entry = pages.constFind(page);
    if (entry == pages.cend() || !entry->files)
        return {};
    return entry->files();
}

QTreeWidget *ClassProcess::pageTree()
{
    return tree.getTree(ui->widgetInputData, ObjectNames.treeInput, this);
}

QTreeWidget *ClassProcess::shownTree() const
{
    // The page frames are named after their panel ("gridMain_Mesh").
    const QLayout *shown = ui->widgetInputData->layout();
    if (!shown || shown->objectName() != ObjectNames.gridMain + objectName())
        return nullptr;
    return ObjectSearch::findNamed<QTreeWidget>(ui->widgetInputData, ObjectNames.treeInput);
}

void ClassProcess::reconnectTree(QTreeWidget *pageTreeWidget)
{
    tree.connectTree(pageTreeWidget, this);
}

void ClassProcess::markPage(QPushButton *rowButton, bool modified)
{
    refusalMarks.remove(rowButton);
    support.setTextPanelModify(rowButton, modified, ui->dockWidgetBtns);
}

void ClassProcess::markRefused(QPushButton *rowButton, QTreeWidget *shown, bool onlyRefusals)
{
    const bool known = refusalMarks.contains(rowButton);
    markPage(rowButton, true);
    if (!onlyRefusals || !shown)
        return;
    refusalMarks.insert(rowButton);
    if (known)
        return;
    // What was refused lives on the page only: leaving the page drops it, and
    // with it a mark that nothing else set.
    connect(shown, &QObject::destroyed, this, [this, rowButton] {
        if (refusalMarks.contains(rowButton))
            markPage(rowButton, false);
    });
}

void ClassProcess::saveRow()
{
    const auto entry = pages.constFind(page);
    // A page that saves nothing (the run's charts) has nothing that could fail.
    if (entry == pages.constEnd() || !entry->save)
        return;
    QString report = entry->save(false);
    const bool saved = !ClassFileText::isFailedReport(report);
    // The refused rows were not written: the page stays unsaved and says which.
    const QString refused = tree.refusedReport(shownTree());
    if (takesRefusedLines(report))
        report += refused;
    if (!saved) {
        // A page whose file failed to be written is not what its files hold,
        // even unedited; a file kept read only was not written at all, and
        // a page that saves nothing (not built, or a scratch table) or shows
        // no row has nothing unsaved.
        const QTreeWidget *shown = shownTree();
        const QList<const ClassFileText *> files = entry->files ? entry->files() : QList<const ClassFileText *>();
        if (namesFailedFile(report) && failedFileMayDiffer(report, files) && shown && shown->topLevelItemCount() > 0)
            markPage(entry->rowButton, true);
    } else if (refused.isEmpty()) {
        markPage(entry->rowButton, false);
    } else {
        markRefused(entry->rowButton, shownTree(), true);
    }
    // After a failed save the rows keep their marks: they still differ from the file.
    if (QTreeWidget *open = pageTree()) {
        if (saved) {
            tree.setDefaultColor(open);
            showCopiedValues(entry->files, open);
        }
        reconnectTree(open);
    }
    if (QTableWidget *open = ObjectSearch::findNamed<QTableWidget>(ui->widgetInputData, ObjectNames.tableInput)) {
        // Repainting is no edit: the table's signals stay quiet meanwhile.
        const QSignalBlocker quiet(open);
        if (saved)
            table.setDefaultColor(open);
    }
    if (saved)
        dropAbsentNotices();
    msgFinishedSave(report);
}

void ClassProcess::dropAbsentNotices()
{
    const QDir folder(project->pathGlobalProject());
    for (QLabel *notice : ui->widgetInputData->findChildren<QLabel *>(ObjectNames.lblNotRead)) {
        const QString file = notice->property(PageBuilder::AbsentFile).toString();
        if (!file.isEmpty() && QFileInfo::exists(folder.filePath(file)))
            delete notice;
    }
}

QString ClassProcess::saveMarkedPages()
{
    QString report;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const Page &entry = it.value();
        if (!entry.save || !entry.rowButton || !entry.rowButton->text().contains(KeySave))
            continue;
        QString pageReport = entry.save(true);
        // The page on screen may hold refused rows: they stay unsaved.
        const QString refused = it.key() == page ? tree.refusedReport(shownTree()) : QString();
        if (takesRefusedLines(pageReport))
            pageReport += refused;
        if (!ClassFileText::isFailedReport(pageReport)) {
            if (refused.isEmpty())
                markPage(entry.rowButton, false);
            else
                markRefused(entry.rowButton, shownTree(), true);
            // The page on screen shows what the file copies now, as after its own Save.
            if (it.key() == page) {
                if (QTreeWidget *open = pageTree()) {
                    showCopiedValues(entry.files, open);
                    reconnectTree(open);
                }
            }
        }
        report += pageReport.isEmpty() ? UserMsg.fileNotSaved + Separator.newLine : pageReport;
    }
    return report;
}

bool ClassProcess::writtenAtOnce(const ClassFileText *caseFile, int status)
{
    if (status == 0)
        return true;
    showFailure(caseFile->saveReport(status));
    return false;
}

bool ClassProcess::settingWritten(int status, QComboBox *combo, const QString &stored)
{
    if (status == 0)
        return true;
    showFailure(project->takeProjectFileReport());
    if (combo) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentText(stored);
    }
    return false;
}

void ClassProcess::takeBackWrite(ClassFileText *caseFile, QPushButton *rowButton)
{
    if (!writtenAtOnce(caseFile, caseFile->takeBack()))
        markPage(rowButton, true);
}

void ClassProcess::msgFinishedSave(const QString &report)
{
    if (report.isEmpty()) {
        support.msgError(UserMsg.fileNotSaved);
        return;
    }
    if (report.contains(KeysMsg.warning)) {
        support.msgWarning(QString(report).remove(KeysMsg.warning));
        return;
    }
    project->writeLog(ui->txtBrowserLog, report, 50);
    const QString failed = failureLines(report);
    if (!failed.isEmpty())
        support.msgError(failed);
}

// --- the tree protocol -----------------------------------------------------------------

void ClassProcess::itemDoubleClicked(QTreeWidgetItem *item, int col)
{
    tree.data_itemDoubleClicked(item, col, DataTree.value);
}

void ClassProcess::itemChanged(QTreeWidgetItem *item, int col)
{
    if (!item || col != DataTree.value)
        return;
    // Putting a refused text back must not come here again.
    QTreeWidget *edited = item->treeWidget();
    tree.disconnectTree(edited, this);
    tree.data_itemChanged(item, DataTree.value, DataTree.value);
    const bool refused = tree.isRefused(item);
    reconnectTree(edited);
    const auto entry = pages.constFind(page);
    if (!refused && entry != pages.constEnd() && entry->itemChanged)
        entry->itemChanged();
    // What was typed and refused is on the page and in no file: the page is unsaved.
    if (entry == pages.constEnd() || !entry->rowButton || tree.refusedReport(shownTree()).isEmpty())
        return;
    const bool markedBefore = entry->rowButton->text().contains(KeySave);
    if (!markedBefore || refusalMarks.contains(entry->rowButton))
        markRefused(entry->rowButton, shownTree(), true);
}

void ClassProcess::itemDoubleClicked(QTableWidgetItem *item)
{
    table.data_itemDoubleClicked(item);
}

QTreeWidgetItem *ClassProcess::setCurrentRowOf(QWidget *cellWidget)
{
    QTreeWidget *holder = treeHolding(cellWidget);
    if (!holder)
        return nullptr;
    for (QTreeWidgetItemIterator it(holder); *it; ++it) {
        for (int column = 0; column < holder->columnCount(); ++column) {
            QWidget *cell = holder->itemWidget(*it, column);
            if (cell && (cell == cellWidget || cell->isAncestorOf(cellWidget))) {
                holder->clearSelection();
                (*it)->setSelected(true);
                holder->setCurrentItem(*it, column, QItemSelectionModel::NoUpdate);
                return *it;
            }
        }
    }
    return nullptr;
}

void ClassProcess::connectComboRow(QComboBox *combo, const std::function<void(const QString &)> &handler)
{
    if (!combo)
        return;
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, combo, handler](int) {
        setCurrentRowOf(combo);
        handler(combo->currentText());
    });
}

void ClassProcess::connectCheckRow(QCheckBox *check, const std::function<void(int)> &handler)
{
    if (!check)
        return;
    connect(check, &QCheckBox::stateChanged, this, [this, check, handler](int state) {
        setCurrentRowOf(check);
        handler(state);
    });
}

void ClassProcess::acceptEdit(const std::function<bool(QTreeWidget *)> &check, QPushButton *rowButton)
{
    QTreeWidget *open = pageTree();
    if (!open)
        return;
    if (!check(open))
        markPage(rowButton, true);
    reconnectTree(open);
}

QString ClassProcess::saveFromTree(bool fresh, const std::function<QTreeWidget *()> &build,
                                   const std::function<QString(QTreeWidget *)> &write)
{
    QTreeWidget *saved = fresh ? build() : pageTree();
    if (!saved)
        return QString();
    const QString report = write(saved);
    if (fresh)
        delete saved;
    else
        reconnectTree(saved);
    return report;
}

bool ClassProcess::lacksFiles(std::initializer_list<const QObject *> objects, const QString &folder) const
{
    return lacksFiles(QList<const QObject *>(objects), folder);
}

bool ClassProcess::lacksFiles(const QList<const QObject *> &objects, const QString &folder) const
{
    for (const QObject *object : objects) {
        if (object)
            continue;
        const QString path = project ? project->pathGlobalProject() + SeparatorFile + folder : folder;
        support.msgError(QStringLiteral("The files of the folder \"") + folder
                         + QStringLiteral("\" have not been loaded, so this cannot be done. Check the folder ")
                         + path + QStringLiteral(" and open the project again."));
        return true;
    }
    return false;
}

// --- controls ----------------------------------------------------------------------------

QProgressBar *ClassProcess::progressBar() const
{
    return elements.getProgressBar(ui->statusBar, ObjectNames.progressBar);
}

void ClassProcess::setEnabledBtn(QPushButton *button, bool enabled)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setStyleSheet(enabled ? ToolTipEnabled : ToolTipDisabled);
}

void ClassProcess::setEnabledModeExecution(bool enabled)
{
    for (QAction *action : {ui->actionNew, ui->actionLoad, ui->actionLoadRecentProject, ui->actionSave,
                            ui->actionSaveAll, ui->actionExit, ui->actionPreferences, ui->actionSetNamePatches})
        action->setEnabled(enabled);
    for (const QString &name : ProjectButtons)
        setEnabledBtn(ui->dockWidgetBtns->findChild<QPushButton *>(name), enabled);
}

void ClassProcess::setDisabledBtnExecution(QWidget *container)
{
    if (!container)
        return;
    const bool running = project && project->running;
    const QList<QPushButton *> buttons = container->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (ProjectButtons.contains(button->objectName()))
            setEnabledBtn(button, !running);
        else
            setEnabledBtn(button, button->objectName() == StopButton && running);
    }
}

// --- STL bounding box --------------------------------------------------------------------

QString ClassProcess::surfaceTwin(const QString &name)
{
    if (!viewer || !project || !NameRules::isFileName(name))
        return QString();
    // A surface that cannot be read has no twin, and its import said why.
    bool readable = true;
    const auto read = [this, &name, &readable] {
        const Model model = stlParser.loadSTL(project->pathTriSurface(), support.baseNameStl(name));
        readable = model.isInitialized();
        return model;
    };
    QString why;
    const QString standIns = viewer->standInFolder(project->pathTriSurface() + SeparatorFile + name);
    const QString drawn = SurfaceTwin::forView(read, project->pathTriSurface(), name, standIns, &why);
    if (drawn.isEmpty() && readable)
        support.msgError(UserMsg.fileNotSaved + Separator.blank + SurfaceTwin::path(project->pathTriSurface(), name)
                         + QStringLiteral(": ") + why);
    return drawn;
}

std::unique_ptr<StlImport> ClassProcess::stageSurface(const QString &chosen, StlImport::Twin twin,
                                                      const std::function<bool(const StlImport &)> &accept)
{
    auto import = std::make_unique<StlImport>(chosen, project->pathTriSurface(), twin);
    QWidget *window = ui->widgetInputData ? ui->widgetInputData->window() : nullptr;
    bool read = false;
    WorkAside::run(window, QStringLiteral("Reading ") + chosen, [&] { read = import->read(); });
    if (!read) {
        support.msgError(import->error());
        return nullptr;
    }
    if (!accept(*import))
        return nullptr;
    bool staged = false;
    WorkAside::run(window, QStringLiteral("Copying ") + chosen + QStringLiteral(" into ") + project->pathTriSurface(),
                   [&] { staged = import->stage(); });
    if (!staged) {
        // A copy cut short by a full disk is told in the log too.
        project->writeLog(ui->txtBrowserLog, import->error() + Separator.newLine, 50);
        support.msgError(import->error());
        return nullptr;
    }
    // The surface goes on without its twin; the 3D view makes it when it draws.
    if (!import->twinError().isEmpty())
        support.msgError(import->twinError());
    return import;
}

void ClassProcess::removeSurfaceFiles(const QString &fileName)
{
    const QList<Geometry> surfaces = project->snappyHexMeshDict ? project->snappyHexMeshDict->LstGeometry()
                                                                : QList<Geometry>();
    const QList<SurfaceToCell> zones =
        project->setFieldsDict ? project->setFieldsDict->regions().surfaces : QList<SurfaceToCell>();
    const bool stillUsed =
        std::any_of(surfaces.cbegin(), surfaces.cend(), [&](const Geometry &g) { return g.name == fileName; })
        || std::any_of(zones.cbegin(), zones.cend(),
                       [&](const SurfaceToCell &zone) { return QFileInfo(zone.file).fileName() == fileName; });
    if (stillUsed)
        return;
    const SurfaceFiles::Removal removal =
        SurfaceFiles(project->pathGlobalProject(), project->pathTriSurface()).remove(fileName);
    if (!removal.kept.isEmpty())
        project->writeLog(ui->txtBrowserLog, removal.kept.join(Separator.newLine) + Separator.newLine, 50);
    if (!removal.failed.isEmpty())
        support.msgError(UserMsg.fileNotDeleted + Separator.newLine + removal.failed.join(Separator.newLine));
}

bool ClassProcess::finishSurface(StlImport &import)
{
    if (import.complete())
        return true;
    support.msgError(import.error());
    return false;
}

void ClassProcess::searchPointDrawSTL(double &xMin, double &xMax, double &yMin, double &yMax, double &zMin,
                                      double &zMax)
{
    xMin = yMin = zMin = NoBound;
    xMax = yMax = zMax = -NoBound;
    if (!project)
        return;
    QStringList names;
    if (project->snappyHexMeshDict) {
        for (const Geometry &geometry : project->snappyHexMeshDict->LstGeometry())
            names.append(geometry.name);
    }
    if (project->setFieldsDict) {
        for (const SurfaceToCell &region : project->setFieldsDict->regions().surfaces)
            names.append(region.file);
    }
    for (const QString &name : qAsConst(names)) {
        const Model model = surfaceModel(name);
        if (model.isInitialized())
            support.searchMaxMinSTL(model, xMin, xMax, yMin, yMax, zMin, zMax);
    }
}

Model ClassProcess::surfaceModel(const QString &name)
{
    // A name that reaches out of triSurface ("../../x.stl") is read nowhere.
    if (!project || !NameRules::isFileName(name))
        return Model();
    return support.convertSTLtoOBJ(project->pathTriSurface(), support.baseNameStl(name));
}

ImportedSurfaces ClassProcess::importedSurfaces()
{
    QList<Geometry> readable;
    if (!project || !project->snappyHexMeshDict)
        return ImportedSurfaces(readable);
    for (Geometry surface : project->snappyHexMeshDict->LstGeometry()) {
        if (surface.type != LstTypeGeometry.triSurfaceMesh)
            continue;
        if (!surface.model.isInitialized())
            surface.model = surfaceModel(surface.name);
        if (surface.model.isInitialized())
            readable.append(surface);
    }
    return ImportedSurfaces(readable);
}

QString ClassProcess::samplingRefusal() const
{
    FileControlDict onDisk(project->pathGlobalProject());
    if (onDisk.load() != 0)
        return QString();
    const Functions sampling = onDisk.functions();
    const auto where = [](const QPushButton *rowButton, const QStringList &rows) {
        return QStringLiteral("on the page Preprocess / ") + QString(rowButton->text()).remove(KeySave).trimmed()
               + (rows.size() == 1 ? QStringLiteral(" (row ") : QStringLiteral(" (rows "))
               + rows.join(QStringLiteral(", ")) + QStringLiteral(")");
    };
    QStringList blocks;
    if (sampling.probesOn && onDisk.probeFieldNames().isEmpty()) {
        QStringList rows;
        for (const ProbeLocations &probe : sampling.locations)
            rows.append(QString::number(probe.id + 1) + QStringLiteral(" (") + MyFile::numberText(probe.x)
                        + Separator.blank + MyFile::numberText(probe.y) + Separator.blank
                        + MyFile::numberText(probe.z) + QStringLiteral(")"));
        blocks.append(QStringLiteral("the probes block, ") + where(ui->btnPrePunProbes, rows));
    }
    if (sampling.linesOn && onDisk.lineFieldNames().isEmpty()) {
        QStringList rows;
        for (const Sets &line : sampling.sets)
            rows.append(line.name);
        blocks.append(QStringLiteral("the line block, ") + where(ui->btnPreLineProbes, rows));
    }
    if (blocks.isEmpty())
        return QString();
    return QStringLiteral("The run did not start: in ") + onDisk.path() + QStringLiteral(", ")
           + blocks.join(QStringLiteral(" and ")) + (blocks.size() > 1 ? QStringLiteral(" sample") : QStringLiteral(" samples"))
           + QStringLiteral(" no field, so OpenFOAM would run and write no samples. Tick at least one field under Save "
                            "Fields on that page and save it, or remove its rows.")
           + Separator.newLine;
}

void ClassProcess::showReadOnly(QLayout *page, const QString &projectFolder, const QList<const ClassFileText *> &files,
                                ReadOnlyRows rows)
{
    auto *grid = qobject_cast<QGridLayout *>(page);
    if (!grid)
        return;
    QLayoutItem *head = grid->itemAtPosition(0, 0);
    QWidget *frame = head ? head->widget() : nullptr;
    QLayoutItem *body = grid->itemAtPosition(1, 0);
    QTreeWidget *tree = body ? qobject_cast<QTreeWidget *>(body->widget()) : nullptr;
    bool readOnly = false;
    for (const ClassFileText *caseFile : files) {
        if (!caseFile)
            continue;
        const QString shown = QDir(projectFolder).relativeFilePath(caseFile->path());
        if (frame && frame->layout() && !caseFile->defaultsReason().isEmpty())
            frame->layout()->addWidget(PageBuilder::notReadNotice(shown, caseFile->defaultsReason()));
        // A page that writes its whole file may stand over none (a received
        // case without g): its rows then come from nowhere on disk.
        if (frame && frame->layout() && caseFile->pageWritesWholeFile() && !caseFile->existsForOpenFoam())
            frame->layout()->addWidget(PageBuilder::absentNotice(shown));
        if (caseFile->readOnlyReason().isEmpty())
            continue;
        readOnly = true;
        if (frame && frame->layout())
            frame->layout()->addWidget(PageBuilder::readOnlyNotice(shown, caseFile->readOnlyReason()));
        if (rows == ReadOnlyRows::All) {
            PageBuilder::setReadOnly(tree);
            continue;
        }
        // The other fields' rows stay editable, and their edits are written.
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *patch = tree->topLevelItem(i);
            for (int k = 0; k < patch->childCount(); ++k) {
                if (patch->child(k)->text(DataTree.name) == caseFile->name())
                    PageBuilder::setReadOnly(patch->child(k));
            }
        }
    }
    // A page that says itself why its whole file is read only (the block
    // mesh) lists no rows: the same reason twice.
    if (readOnly || (frame && frame->findChild<QLabel *>(ObjectNames.lblReadOnly)))
        return;
    // Rows of their own that the page cannot show as they are.
    QLabel *rowsNotice = PageBuilder::readOnlyRowsNotice(tree);
    if (rowsNotice && frame && frame->layout())
        frame->layout()->addWidget(rowsNotice);
    else
        delete rowsNotice;
}

// The Numerical Setup panel's wave page (8): the wave maker's and the
// absorbing patch's blocks of waveProperties, the wave lists read from ".dat"
// files, and the wave placed on Le Mehaute's diagram of wave theories.

#include "NumericalSetup.h"

#include "FileBoundary.h"
#include "FileChooser.h"
#include "FilePointDisplacement.h"
#include "FileWaveProperties.h"
#include "MainTIDLOXForm.h"
#include "PageBuilder.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WavePropPage.h"
#include "WaveRows.h"
#include "WaveTheoryChart.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

const QString DepthMissing = QStringLiteral("Please, You must input value of waterDepth.");
const QString WaveNotPositive =
    QStringLiteral("The wave height, the water depth and the wave period must be positive numbers.");
const QString RegularWaveMissing =
    QStringLiteral("The wave-theory chart needs the wave height and the wave period of one wave: "
                   "this wave model has none.");
// Tooltip of the wave-theory chart button.
const QString WaveTheoryTip =
    QStringLiteral("Le Mehaute's ranges of wave theories, with this wave: needs the wave height, "
                   "the wave period and the water depth (waterDepth ticked)");

// Enables or disables a row with the widget of its value cell (a check box
// sits in a container: both follow).
void enableRow(QTreeWidget *waves, QTreeWidgetItem *row, bool enabled)
{
    // The item and its cell widget are switched together, because disabling a tree item does not
    // reach a widget placed in its cell.
    PageBuilder::enable(row, enabled);
    if (QWidget *cell = waves->itemWidget(row, DataTree.value)) {
        cell->setEnabled(enabled);
        // findChildren searches recursively, so a check box inside a container is switched too.
        for (QWidget *inner : cell->findChildren<QWidget *>())
            inner->setEnabled(enabled);
    }
}

// A refused choice (a patch taken by the other branch) leaves the combo box
// showing the choice kept, which the check wrote under it: the other
// branch's check reads the combo box, and the same patch must be pickable again.
void showKeptChoice(QTreeWidget *waves, QTreeWidgetItem *row)
{
    // Only rows whose value cell holds a combo box are touched; any other current row is left as
    // it is.
    auto *combo = row ? qobject_cast<QComboBox *>(waves->itemWidget(row, DataTree.value)) : nullptr;
    if (!combo)
        return;
    // Blocking signals keeps setCurrentText from firing the combo's handler, which would run the
    // check again.
    const QSignalBlocker quiet(combo);
    combo->setCurrentText(row->text(DataTree.value));
}

} // namespace

// --- the page --------------------------------------------------------------------------

QLayout *NumericalSetup::createForm_WaveProp()
{
    // The page is opened even when the files are missing, so the empty grid still fills the
    // central area.
    QGridLayout *grid = openPage(WorkflowPage::WaveProp, QStringLiteral("WaveProp"));
    if (lacksFiles({project->waveProperties, project->boundary}, NameFolder.constant))
        return grid;
    // Opens Le Mehaute's diagram with the wave placed on it; the click goes to
    // on_btnWaveTheoryRange_clicked.
    auto *chart = new QPushButton(QStringLiteral("WaveTheoryRange"));
    chart->setObjectName(ObjectNames.btnWaveTheoryRange);
    // The page's white text rule would draw it enabled even when it is not.
    chart->setStyleSheet(QStringLiteral("QPushButton:disabled { ") + StyleSheet.greyText + QStringLiteral(" }"));
    support.setIconDimmedWhenDisabled(chart, QIcon(QStringLiteral(":/Resources/draw.png")));
    chart->setToolTip(WaveTheoryTip);
    // The chart needs the depth, which the page asks for only when it is set.
    chart->setEnabled(project->waveProperties->waveGeneration().waterDepthSet);
    connect(chart, &QPushButton::clicked, this, &NumericalSetup::on_btnWaveTheoryRange_clicked);
    grid->addWidget(chart, 1, 0);
    QTreeWidget *waves = createTree_WaveProp();
    // When no mesh lets the tree be built, the meshlessTree widget is added in the same cell
    // instead.
    grid->addWidget(waves ? waves : meshlessTree(), 2, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_WaveProp(bool quiet)
{
    // As on the turbulence page, a missing mesh gives null, and quiet suppresses the message.
    if (lacksMesh(quiet, Separator.blank + Separator.newLine))
        return nullptr;
    FileWaveProperties onDisk(project->pathGlobalProject());
    onDisk.load();
    FilePointDisplacement paddleOnDisk(project->pathGlobalProject());
    // The paddle's wave is merged into the read copy only when pointDisplacement loads with status
    // 0.
    if (paddleOnDisk.load() == 0)
        onDisk.takePaddleWave(paddleOnDisk);
    const bool dynamicMesh = project->typeMesh() == TypeMeshValues.dynamicMesh;
    // The patch the wave maker moves, as the case says it; else the inlet role's.
    const QString paddle = project->movingPatch();
    // motionType is left empty when the case holds no pointDisplacement or names no moving patch.
    const QString motionType = project->pointDisplacement && !paddle.isEmpty()
                                   ? project->pointDisplacement->get_Patches_Data_MotionType(paddle)
                                   : QString();
    QTreeWidget *waves = WavePropPage().build(*project->waveProperties, onDisk, project->boundary->LstNameBoundary(),
                                              dynamicMesh, motionType);
    connectWavePage(waves);
    reconnectTree(waves);
    return waves;
}

QTreeWidgetItem *NumericalSetup::generationRow(QTreeWidget *waves, const QString &key) const
{
    // Finds a child of the generation block by key; the result is null when the page built no such
    // row.
    return tree.getItemChild(waves->topLevelItem(WaveRows::Generation), key);
}

void NumericalSetup::connectWavePage(QTreeWidget *waves)
{
    const auto &keys = project->waveProperties->keys;
    QTreeWidgetItem *generation = waves->topLevelItem(WaveRows::Generation);
    QTreeWidgetItem *absorption = waves->topLevelItem(WaveRows::Absorption);
    // Rows a page lacks (a dynamic mesh has no wave model or restart) are skipped.
    const auto check = [&](QTreeWidgetItem *row) { return row ? tree.getItemChk(row, DataTree.value) : nullptr; };
    const auto combo = [&](QTreeWidgetItem *row) { return row ? tree.getItemCbo(row, DataTree.value) : nullptr; };
    const auto row = [&](const QString &key) { return generationRow(waves, key); };
    const auto accept = [this](const QString &) { itemChanged_WaveProp(); };

    // The generation and absorption block headers carry check boxes that switch their whole
    // blocks.
    connectCheckRow(check(generation), [this](int state) { stateChanged_chkWaveGeneration(state); });
    connectComboRow(combo(row(WaveRows::patch)), accept);
    connectComboRow(combo(row(keys.waveModel)),
                    [this](const QString &model) { itemChanged_cbo_WaveModelWaveGeneration(model); });
    connectCheckRow(check(row(keys.activeAbsorption)), [this](int) { stateChanged_chkAbsWaveGeneration(); });
    connectCheckRow(check(row(keys.restart)), [this](int state) { stateChanged_chkRestWaveGeneration(state); });
    connectCheckRow(check(row(keys.waterDepth)),
                    [this](int state) { stateChanged_chkWaterDepthWaveGeneration(state); });
    connectCheckRow(check(absorption), [this](int state) { stateChanged_chkWaveAbsorption(state); });
    // The absorption block's patch and model combos only run the page check, like the generation
    // patch.
    connectComboRow(combo(absorption->child(WaveRows::AbsorptionPatch)), accept);
    connectComboRow(combo(absorption->child(WaveRows::AbsorptionModel)), accept);

    // Each list key is paired with its load slot. A list row holds a button only while the model
    // is irregular, or for the stream-function lists.
    const QList<QPair<QString, void (NumericalSetup::*)()>> loads = {
        {keys.wavePeriod, &NumericalSetup::on_btn_LoadWavePeriods_clicked},
        {keys.waveHeight, &NumericalSetup::on_btn_LoadWaveHeights_clicked},
        {keys.Bjs, &NumericalSetup::on_btn_LoadBjs_clicked},
        {keys.Ejs, &NumericalSetup::on_btn_LoadEjs_clicked},
        {keys.wavePhases, &NumericalSetup::on_btn_LoadWavePhases_clicked},
        {keys.waveDirs, &NumericalSetup::on_btn_LoadWaveDirs_clicked}};
    for (const auto &load : loads) {
        // qobject_cast gives null when the cell holds a number rather than a button, and
        // connectLoadButton then returns.
        if (QTreeWidgetItem *listRow = row(load.first))
            connectLoadButton(qobject_cast<QPushButton *>(waves->itemWidget(listRow, DataTree.value)), load.second);
    }
}

// The load slot is a member pointer, so one helper serves all six lists.
void NumericalSetup::connectLoadButton(QPushButton *button, void (NumericalSetup::*load)())
{
    if (!button)
        return;
    connect(button, &QPushButton::clicked, this, [this, button, load] {
        // The button's row is made current before the import, so the page check run after a
        // successful load, and the kept-choice display, work on that row.
        setCurrentRowOf(button);
        (this->*load)();
    });
}

QString NumericalSetup::save_WaveProp(bool fresh)
{
    FileWaveProperties *dict = project->waveProperties;
    if (lacksFiles({dict, project->boundary}, NameFolder.constant))
        return QString();
    // Save All builds the tree without a box: a page that cannot be built stays marked.
    return saveFromTree(fresh, [this] { return createTree_WaveProp(true); },
                        [this, dict](QTreeWidget *waves) {
                            // Status 0 means waveProperties was written.
                            const int status = dict->save_BoundaryCondition(waves);
                            QString report = dict->saveReport(status);
                            // The paddle of a dynamic flume makes the wave it was told.
                            if (status == 0)
                                report += project->paddleFollowsWave();
                            return report;
                        });
}

// --- edits -------------------------------------------------------------------------------

void NumericalSetup::itemChanged_WaveProp()
{
    acceptEdit(
        [this](QTreeWidget *waves) {
            // checkValues reads the whole tree and returns true when it refuses the edit.
            const bool refused = project->waveProperties->checkValues(waves);
            if (refused)
                showKeptChoice(waves, waves->currentItem());
            return refused;
        },
        ui->btnWaveProp);
}

void NumericalSetup::stateChanged_chkWaveGeneration(int state)
{
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    const auto &keys = project->waveProperties->keys;
    const bool on = state == Qt::Checked;
    // The held flag changes at once; the rows below only follow it.
    project->waveProperties->setActiveWaveGeneration(on);
    QTreeWidgetItem *restart = generationRow(waves, keys.restart);
    const bool restartOn = restart && tree.getValueChk(restart, DataTree.value);
    const bool dynamicMesh = project->typeMesh() == TypeMeshValues.dynamicMesh;
    // The rows come back as the page was built for an active wave maker: the
    // paddle's motion is only shown, a moving paddle sets its own angle and
    // paddles, and the depth waits for "restart" (a moving paddle's does not).
    const QStringList fixedRows = dynamicMesh ? QStringList{WaveRows::motionType, keys.waveAngle, keys.nPaddle}
                                              : QStringList{WaveRows::motionType};
    QTreeWidgetItem *generation = waves->topLevelItem(WaveRows::Generation);
    for (QTreeWidgetItem *child : tree.getChildren(generation)) {
        const QString key = child->text(DataTree.name);
        const bool depthOn = on && (restartOn || dynamicMesh);
        enableRow(waves, child, key == keys.waterDepth ? depthOn : on && !fixedRows.contains(key));
    }
    reconnectTree(waves);
    // No check runs here: the page is marked as changed directly.
    markPage(ui->btnWaveProp, true);
}

void NumericalSetup::stateChanged_chkAbsWaveGeneration()
{
    itemChanged_WaveProp();
}

void NumericalSetup::stateChanged_chkRestWaveGeneration(int state)
{
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    const auto &keys = project->waveProperties->keys;
    QTreeWidgetItem *restart = generationRow(waves, keys.restart);
    // A restart row disabled by an inactive wave maker counts as unticked, so the depth stays off.
    const bool on = restart && (restart->flags() & Qt::ItemIsEnabled) && state == Qt::Checked;
    // Only a restarted wave maker is told the depth.
    if (QTreeWidgetItem *depth = generationRow(waves, keys.waterDepth))
        enableRow(waves, depth, on);
    reconnectTree(waves);
    itemChanged_WaveProp();
}

void NumericalSetup::stateChanged_chkWaterDepthWaveGeneration(int state)
{
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    // The depth row's check box sits on the row itself; its number is in the first child.
    if (QTreeWidgetItem *depth = generationRow(waves, project->waveProperties->keys.waterDepth)) {
        const bool on = state == Qt::Checked;
        // The chart button is found by its object name among the input area's widgets.
        if (QPushButton *chart = elements.getBtn(ui->widgetInputData, ObjectNames.btnWaveTheoryRange))
            chart->setEnabled(on);
        if (QTreeWidgetItem *value = depth->child(0)) {
            // For example, with 0.5 m held, unticking clears the cell and ticking again shows 0.5.
            // A negative held depth leaves the cell empty.
            PageBuilder::enable(value, on);
            // Ticked again, the cleared cell shows the depth held: an empty
            // cell would be saved as an empty (or zero) depth.
            if (!on)
                tree.setValueItem(value, QString(), DataTree.value);
            else if (value->text(DataTree.value).isEmpty() && project->waveProperties->waveGeneration().waterDepth >= 0)
                tree.setValueItem(value, project->waveProperties->waveGeneration().waterDepth, DataTree.value);
        }
    }
    reconnectTree(waves);
    itemChanged_WaveProp();
}

void NumericalSetup::stateChanged_chkWaveAbsorption(int state)
{
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    const bool on = state == Qt::Checked;
    // As with the generation block, the held flag is set first and every absorption row then
    // follows it.
    project->waveProperties->setActiveWaveAbsorption(on);
    QTreeWidgetItem *absorption = waves->topLevelItem(WaveRows::Absorption);
    for (QTreeWidgetItem *child : tree.getChildren(absorption))
        enableRow(waves, child, on);
    reconnectTree(waves);
    itemChanged_WaveProp();
}

// A model switch shows, hides and refills the rows the page has: the lists of
// irregular waves are loaded from files, their period and height included.
void NumericalSetup::itemChanged_cbo_WaveModelWaveGeneration(const QString &waveModel)
{
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    const FileWaveProperties *dict = project->waveProperties;
    const auto &keys = dict->keys;
    // The held period and height are copied before any row changes, to refill the number cells
    // below.
    const WaveGeneration held = dict->waveGeneration();
    const bool irregular = waveModel == dict->modelIrregular;
    const bool streamFunction = waveModel == dict->modelStreamFunction;
    // Each entry gives a row key, its held value, its units (s or m) and the load slot for its
    // irregular form.
    const struct {
        QString key;
        double value;
        QString units;
        void (NumericalSetup::*load)();
    } waveRows[] = {{keys.wavePeriod, held.wavePeriod, Units.s, &NumericalSetup::on_btn_LoadWavePeriods_clicked},
                    {keys.waveHeight, held.waveHeight, Units.m, &NumericalSetup::on_btn_LoadWaveHeights_clicked}};
    for (const auto &waveRow : waveRows) {
        QTreeWidgetItem *row = generationRow(waves, waveRow.key);
        if (!row)
            continue;
        // An irregular model swaps the number for a flat load button, whose row shows no units.
        // Switching back puts the held number and its units back.
        if (irregular) {
            auto *load = new QPushButton(WaveRows::loadPrefix + waveRow.key);
            load->setFlat(true);
            tree.modifyItemBtn(row, load);
            connectLoadButton(load, waveRow.load);
            row->setText(DataTree.units, QString());
        } else {
            tree.modifyItemTxt(row, waveRow.value);
            row->setText(DataTree.units, waveRow.units);
        }
    }
    // Rows the page lacks are ignored.
    const auto hide = [&](const QString &key, bool hidden) {
        if (QTreeWidgetItem *row = generationRow(waves, key))
            row->setHidden(hidden);
    };
    // For example, a model that is neither irregular nor streamFunction shows waveAngle and hides
    // phases, directions, Bjs, Ejs, uMean and waveLength.
    hide(keys.waveAngle, irregular);
    for (const QString &key : {keys.wavePhases, keys.waveDirs})
        hide(key, !irregular);
    for (const QString &key : {keys.Bjs, keys.Ejs, keys.uMean, keys.waveLength})
        hide(key, !streamFunction);
    reconnectTree(waves);
    itemChanged_WaveProp();
}

// --- wave lists --------------------------------------------------------------------------

void NumericalSetup::loadWaveList(bool (FileWaveProperties::*import)(const QString &))
{
    FileWaveProperties *waves = project->waveProperties;
    // Without a waveProperties file there is nothing to import into, and no chooser opens.
    if (lacksFiles({waves}, NameFolder.constant))
        return;
    const QString path = FileChooser::current().existingFile(UserMsg.addDatFile, FileChooser::homeFolder(),
                                                             QStringLiteral("dat(*") + Extension.dat + QStringLiteral(")"));
    if (path.isEmpty())
        return;
    // The import returns true on failure; importError then explains what went wrong, and the page
    // is not checked.
    if ((waves->*import)(path)) {
        support.msgError(UserMsg.fileNotLoaded + Separator.newLine + path + QStringLiteral(", ")
                         + waves->importError() + QLatin1Char('.'));
        return;
    }
    // A successful import is followed by the page check, which also marks the page.
    itemChanged_WaveProp();
}

void NumericalSetup::on_btn_LoadWavePeriods_clicked()
{
    // Each of the six load buttons passes its own setter to loadWaveList.
    loadWaveList(&FileWaveProperties::setVectorWavePeriods);
}

void NumericalSetup::on_btn_LoadWaveHeights_clicked()
{
    loadWaveList(&FileWaveProperties::setVectorWaveHeights);
}

void NumericalSetup::on_btn_LoadWavePhases_clicked()
{
    loadWaveList(&FileWaveProperties::setVectorWavePhases);
}

void NumericalSetup::on_btn_LoadWaveDirs_clicked()
{
    loadWaveList(&FileWaveProperties::setVectorWaveDirs);
}

void NumericalSetup::on_btn_LoadBjs_clicked()
{
    loadWaveList(&FileWaveProperties::setVectorBjs);
}

void NumericalSetup::on_btn_LoadEjs_clicked()
{
    loadWaveList(&FileWaveProperties::setVectorEjs);
}

// --- the wave-theory chart -----------------------------------------------------------------

void NumericalSetup::on_btnWaveTheoryRange_clicked()
{
    // The rows are read first. reconnectTree runs before every early return, so the tree's signals
    // are back in place whatever the outcome.
    QTreeWidget *waves = pageTree();
    if (!waves)
        return;
    const auto &keys = project->waveProperties->keys;
    QTreeWidgetItem *height = generationRow(waves, keys.waveHeight);
    QTreeWidgetItem *period = generationRow(waves, keys.wavePeriod);
    QTreeWidgetItem *depth = generationRow(waves, keys.waterDepth);
    QTreeWidgetItem *depthValue = depth ? depth->child(0) : nullptr;
    const bool depthSet = depth && tree.getValueChk(depth, DataTree.value);
    reconnectTree(waves);
    // Without a depth value row the click does nothing, with no message.
    if (!depthValue)
        return;
    // A model whose page lacks a height or period row cannot place a single wave.
    if (!height || !period) {
        support.msgError(RegularWaveMissing);
        return;
    }
    if (!depthSet) {
        support.msgError(DepthMissing);
        return;
    }
    // An irregular wave's height and period are buttons: their cells read as no number.
    waveTheoryRangeAplocability(WaveTheoryChart::readNumber(height->text(DataTree.value)),
                                WaveTheoryChart::readNumber(depthValue->text(DataTree.value)),
                                WaveTheoryChart::readNumber(period->text(DataTree.value)));
}

QMainWindow *NumericalSetup::waveTheoryRangeAplocability(double H, double h, double T)
{
    // place gives nothing unless all three values are positive; readNumber's result for a button
    // cell ends here too.
    const std::optional<WaveTheoryChart::Placement> placed = WaveTheoryChart::place(H, h, T);
    if (!placed) {
        support.msgError(WaveNotPositive);
        return nullptr;
    }
    const QImage picture = WaveTheoryChart::paint(WaveTheoryChart::diagramPath, placed->pixel);
    // If the diagram image cannot be painted, the click ends without a window or a message.
    if (picture.isNull())
        return nullptr;
    QMainWindow *window = WaveTheoryChart::show(picture, placed->title);
    // A QPointer turns null when its window is deleted, so closed charts are dropped before the
    // new one is kept.
    charts.removeAll(QPointer<QMainWindow>());
    charts.append(window);
    return window;
}

QPair<double, double> NumericalSetup::waveNumHunt(double T, double h)
{
    // hunt's result is returned as a pair: first the wave length, then the wave number.
    const WaveTheoryChart::WaveNumber wave = WaveTheoryChart::hunt(T, h);
    return {wave.length, wave.number};
}

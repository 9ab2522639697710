// The Numerical Setup panel's fvSolution page (15): the PIMPLE controls and
// one block per solved field, added and removed through the page's add list.

#include "NumericalSetup.h"

#include "FileDynamicMeshDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "FvSolutionPage.h"
#include "MainTIDLOXForm.h"
#include "NumericsRows.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

namespace {

// Marks the twin block of a field. For example, the block "U" has the twin "UFinal".
const QString FinalSuffix = QStringLiteral("Final");

// The names a grouped block "(a|b)" stands for.
QStringList alternativesOf(const QString &block)
{
    // Brackets and quotes are stripped and the rest is split at '|'. For example, "(U|k|epsilon)"
    // gives U, k and epsilon, and "\"(U|k)\"" gives U and k. A name with no '|' gives a one-item
    // list.
    return QString(block).remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('"')).split(
        QLatin1Char('|'));
}

} // namespace

QLayout *NumericalSetup::createForm_FvSolution()
{
    const QString word = QStringLiteral("FvSolution");
    // This page needs fvSolution in system plus both turbulenceProperties and dynamicMeshDict in
    // constant.
    if (lacksFiles({project->fvSolution}, NameFolder.system)
        || lacksFiles({project->turbulenceProperties, project->dynamicMeshDict}, NameFolder.constant))
        return openPage(WorkflowPage::FvSolution, word, true);
    completeMissingNumerics();
    FileFvSolution *dict = project->fvSolution;
    const FileTurbulenceProperties *turbulence = project->turbulenceProperties;
    QStringList more;
    // A RAS simulation adds k. It also adds epsilon for kEpsilon or omega for kOmega; any other
    // RAS model adds only k.
    if (turbulence->simulationType() == turbulence->nameRAS) {
        more.append(TypeNamesSolvers.k);
        const QString model = turbulence->RAS().RASModel;
        if (model == turbulence->model_kEpsilon)
            more.append(TypeNamesSolvers.epsilon);
        else if (model == turbulence->model_kOmega)
            more.append(TypeNamesSolvers.omega);
    }
    // cellDisplacement is offered only when the dynamicMeshDict file exists at its path on disk.
    if (QFileInfo::exists(project->dynamicMeshDict->path()))
        more.append(TypeNamesSolvers.cellDisplacement);
    // Names for which exists_TypeNames_Solver reports no solver are appended to the dictionary's
    // own fieldNames. This changes the dictionary, not just this page.
    for (const QString &name : qAsConst(more)) {
        if (!dict->exists_TypeNames_Solver(name))
            dict->fieldNames.append(name);
    }

    // The add list is fieldNames minus every name that an existing solver block already covers.
    QStringList offered = dict->fieldNames;
    for (const auto &block : dict->mapSolvers()) {
        const QString &name = block.first;
        // A wildcard block other than alphaWaterAll strips ".*" and quotes to find its field. For
        // example, "\"U.*\"" removes "U" from the list.
        if (name.contains(QLatin1Char('*')) && name != TypeNamesSolvers.alphaWaterAll) {
            offered.removeAll(QString(name).remove(QStringLiteral(".*")).remove(QLatin1Char('"')));
        } else if (name.contains(QLatin1Char('|'))) {
            for (const QString &alternative : alternativesOf(name))
                offered.removeAll(alternative);
            offered.removeAll(name);
        } else {
            offered.removeAll(name);
        }
    }
    QGridLayout *grid = openPage(WorkflowPage::FvSolution, word, true, offered);
    grid->addWidget(createTree_FvSolution(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_FvSolution()
{
    FileFvSolution onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *solution = FvSolutionPage().build(*project->fvSolution, onDisk);
    QTreeWidgetItem *pimple = solution->topLevelItem(NumericsRows::Pimple);
    // In the PIMPLE block only the momentumPredictor combo is wired to the check.
    connectComboRow(tree.getItemCbo(pimple->child(NumericsRows::MomentumPredictor), DataTree.value),
                    [this](const QString &) { itemChanged_FvSolution(); });
    // Solver blocks start at FirstSolver. Each is wired by connectSolverBlock according to its
    // name.
    for (int block = NumericsRows::FirstSolver; block < solution->topLevelItemCount(); ++block)
        connectSolverBlock(solution->topLevelItem(block));
    reconnectTree(solution);
    return solution;
}

void NumericalSetup::connectSolverBlock(QTreeWidgetItem *blockRow)
{
    const QString block = blockRow->text(DataTree.name);
    // widgetCombo returns the combo in the value column of the given child row of this block.
    const auto widgetCombo = [this, blockRow](int child) {
        return tree.getItemCbo(blockRow->child(child), DataTree.value);
    };
    const auto update = [this](const QString &) { itemChanged_FvSolution(); };
    // The alphaWater block wires only its outer-correctors check box. The cellDisplacement block
    // wires three combos and a cache check box. Any other block wires only its solver combo, which
    // goes to itemChanged_solver so the row below it can follow.
    if (block == TypeNamesSolvers.alphaWaterAll) {
        connectCheckRow(tree.getItemChk(blockRow->child(NumericsRows::AlphaOuterCorrectors), DataTree.value),
                        [this](int) { stateChanged_chkAlphaOuterCorrectors(); });
    } else if (block == TypeNamesSolvers.cellDisplacementAll) {
        for (int child : {NumericsRows::CdSolver, NumericsRows::CdSmoother, NumericsRows::CdAgglomerator})
            connectComboRow(widgetCombo(child), update);
        connectCheckRow(tree.getItemChk(blockRow->child(NumericsRows::CdCacheAgglomeration), DataTree.value),
                        [this](int) { stateChanged_chkCacheAgglomeration(); });
    } else {
        connectComboRow(widgetCombo(NumericsRows::Solver),
                        [this](const QString &solver) { itemChanged_solver(solver); });
    }
}

void NumericalSetup::setTree_FvSolution_TypeDefault(QTreeWidget *tree, const QString &block,
                                                    const TypeFvSolution &settings, const TypeFvSolution &onDisk)
{
    // addSolverBlock appends, so the new block is taken as the last top-level row.
    FvSolutionPage().addSolverBlock(tree, *project->fvSolution, block, settings, onDisk);
    connectSolverBlock(tree->topLevelItem(tree->topLevelItemCount() - 1));
}

void NumericalSetup::setNew_FvSolution_Solver()
{
    QComboBox *offered = addList();
    QTreeWidget *solution = pageTree();
    if (!solution || !offered)
        return;
    // Index 0 counts as no choice. The name leaves the add list only when addSolverBlocks reports
    // success.
    if (offered->currentIndex() > 0 && addSolverBlocks(solution, offered->currentText())) {
        offered->removeItem(offered->currentIndex());
        offered->setCurrentIndex(0);
    }
    reconnectTree(solution);
}

bool NumericalSetup::addSolverBlocks(QTreeWidget *solution, const QString &name)
{
    FileFvSolution *dict = project->fvSolution;
    bool twin = false;
    int status = 0;
    // new_Solver sets twin when the field also needs a Final block, and it reports the write
    // through status.
    const TypeFvSolution block = dict->new_Solver(solution, name, twin, &status);
    if (!writtenAtOnce(dict, status))
        return false;
    // For example, the name "U" gives "UFinal".
    const QString final = name + FinalSuffix;
    TypeFvSolution finalBlock;
    if (twin) {
        finalBlock = dict->new_Solver(solution, final, twin, &status);
        // A block goes with its twin or not at all.
        if (!writtenAtOnce(dict, status)) {
            // takeBackWrite is called so that the base block's write does not stand alone in the
            // file.
            takeBackWrite(dict, ui->btnFvSolution);
            return false;
        }
    }
    // A new block is marked against an empty record: every set value shows green.
    setTree_FvSolution_TypeDefault(solution, name, block, TypeFvSolution());
    // The Final block is added after its base block, so it follows it in the tree.
    if (twin)
        setTree_FvSolution_TypeDefault(solution, final, finalBlock, TypeFvSolution());
    return true;
}

void NumericalSetup::itemChanged_FvSolution()
{
    acceptEdit([this](QTreeWidget *solution) { return project->fvSolution->checkValues(solution); },
               ui->btnFvSolution);
}

// The check box change goes through the same check as every other fvSolution edit.
void NumericalSetup::stateChanged_chkAlphaOuterCorrectors()
{
    // The check box's own row is current (connectCheckRow).
    itemChanged_FvSolution();
}

void NumericalSetup::stateChanged_chkCacheAgglomeration()
{
    // The cache check box likewise feeds the common fvSolution check.
    itemChanged_FvSolution();
}

void NumericalSetup::itemChanged_solver(const QString &solver)
{
    // The solver row is current (connectComboRow); its second row follows it.
    QTreeWidget *solution = pageTree();
    if (!solution)
        return;
    const FileFvSolution *dict = project->fvSolution;
    QTreeWidgetItem *current = solution->currentItem();
    // The second row is the sibling at the Preconditioner index under the current row's parent. It
    // is null when the current row is top-level or absent.
    QTreeWidgetItem *second = current && current->parent()
                                  ? current->parent()->child(NumericsRows::Preconditioner)
                                  : nullptr;
    QComboBox *choice = second ? tree.getItemCbo(second, DataTree.value) : nullptr;
    // Only PCG, PBiCG and GAMG reset the second row. PBiCG pairs with DILU, while PCG and GAMG
    // pair with DIC. GAMG renames the row to the smoother key; the others rename it to the
    // preconditioner key. For example, picking GAMG sets DIC and the smoother name.
    const bool known = solver == dict->PCG || solver == dict->PBiCG || solver == dict->GAMG;
    if (known && choice) {
        choice->setCurrentText(solver == dict->PBiCG ? dict->DILU : dict->DIC);
        second->setText(DataTree.name, solver == dict->GAMG ? dict->keys.smoother : dict->keys.preconditioner);
    }
    reconnectTree(solution);
    // For any other solver, the second row stays as it was and no check runs.
    if (known)
        itemChanged_FvSolution();
}

void NumericalSetup::delete_FvSolution()
{
    QTreeWidget *solution = pageTree();
    if (!solution)
        return;
    QTreeWidgetItem *current = solution->currentItem();
    if (!current) {
        support.msgError(UserMsg.noRowSelected);
        reconnectTree(solution);
        return;
    }
    // Deletion acts on the whole top-level block, whichever of its rows is selected.
    QTreeWidgetItem *blockRow = tree.getTopLevelItem(current);
    // PIMPLE holds the controls, not a solver block.
    if (solution->indexOfTopLevelItem(blockRow) == NumericsRows::Pimple) {
        reconnectTree(solution);
        return;
    }
    QString base = blockRow->text(DataTree.name);
    // A Final block is reduced to its base name. For example, "UFinal" becomes "U", so deleting
    // either one removes both.
    if (base.endsWith(FinalSuffix))
        base.chop(FinalSuffix.size());
    FileFvSolution *dict = project->fvSolution;
    // The file is changed first. If that write fails, the tree keeps the block.
    if (!writtenAtOnce(dict, dict->delete_Solver_Item(base))) {
        reconnectTree(solution);
        return;
    }
    if (QComboBox *offered = addList()) {
        // A grouped base gives each alternative back. findText skips names the list already holds.
        const QStringList names = base.contains(QLatin1Char('|')) ? alternativesOf(base) : QStringList{base};
        for (const QString &name : names) {
            // A "...Final" name is no block to add: it comes with its field.
            if (!name.endsWith(FinalSuffix) && offered->findText(name) < 0)
                offered->addItem(name);
        }
    }
    // The loop runs backwards so that deleting a row does not shift rows still to visit. It stops
    // at FirstSolver, so PIMPLE is never removed.
    for (int row = solution->topLevelItemCount() - 1; row >= NumericsRows::FirstSolver; --row) {
        const QString name = solution->topLevelItem(row)->text(DataTree.name);
        if (name == base || name == base + FinalSuffix)
            delete solution->topLevelItem(row);
    }
    reconnectTree(solution);
}

QString NumericalSetup::save_FvSolution(bool fresh)
{
    FileFvSolution *dict = project->fvSolution;
    if (lacksFiles({dict}, NameFolder.system))
        return QString();
    completeMissingNumerics();
    return saveFromTree(fresh, [this] { return createTree_FvSolution(); }, [dict](QTreeWidget *solution) {
        // An empty tree yields a warning and nothing is saved.
        if (solution->topLevelItemCount() == 0)
            return KeysMsg.warning + UserMsg.noItemAdded;
        return dict->saveReport(dict->save_FvSolution(solution));
    });
}

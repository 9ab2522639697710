#include "FvSolutionPage.h"

#include "FileFvSolution.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FvSolutionPage::build(const FileFvSolution &dict, const FileFvSolution &onDisk) const
{
    QTreeWidget *tree = createTree({DataTree.nameLabel, QString(), DataTree.valueLabel});
    const PIMPLEProperties held = dict.PIMPLE();
    const PIMPLEProperties read = onDisk.PIMPLE();
    QTreeWidgetItem *pimple = text(tree, TypeNamesSolvers.pimple);
    combo(pimple, dict.keys.momentumPredictor, {BoolValues.no, BoolValues.yes}, held.momentumPredictor,
          differs(held.momentumPredictor, read.momentumPredictor));
    integer(pimple, dict.keys.nCorrectors, held.nCorrectors, read.nCorrectors);
    integer(pimple, dict.keys.nNonOrthogonalCorrectors, held.nNonOrthogonalCorrectors,
            read.nNonOrthogonalCorrectors);

    const FileFvSolution::SolverMap blocks = dict.mapSolvers();
    const FileFvSolution::SolverMap blocksOnDisk = onDisk.mapSolvers();
    for (auto block = blocks.cbegin(); block != blocks.cend(); ++block)
        addSolverBlock(tree, dict, block.value().first, block.value().second,
                       blocksOnDisk.value(block.key(), block.value()).second);
    finish(tree);
    return tree;
}

void FvSolutionPage::addSolverBlock(QTreeWidget *tree, const FileFvSolution &dict, const QString &name,
                                    const TypeFvSolution &settings, const TypeFvSolution &onDisk) const
{
    const auto &keys = dict.keys;
    QTreeWidgetItem *row = text(tree, name);
    if (name == TypeNamesSolvers.alphaWaterAll) {
        check(row, keys.alphaOuterCorrectors, settings.alphaOuterCorrectors,
              settings.alphaOuterCorrectors != onDisk.alphaOuterCorrectors);
        integer(row, keys.cAlpha, settings.cAlpha, onDisk.cAlpha);
        integer(row, keys.nAlphaCorr, settings.nAlphaCorr, onDisk.nAlphaCorr);
        integer(row, keys.nAlphaSubCycles, settings.nAlphaSubCycles, onDisk.nAlphaSubCycles);
    } else if (name == TypeNamesSolvers.cellDisplacementAll) {
        combo(row, keys.solver, {dict.GAMG}, settings.solver, differs(settings.solver, onDisk.solver));
        combo(row, keys.smoother, dict.smootherNames, settings.smoother, differs(settings.smoother, onDisk.smoother));
        number(row, keys.tolerance, settings.tolerance, onDisk.tolerance);
        number(row, keys.relTol, settings.relTol, onDisk.relTol);
        check(row, keys.cacheAgglomeration, settings.cacheAgglomeration,
              settings.cacheAgglomeration != onDisk.cacheAgglomeration);
        integer(row, keys.nCellsInCoarsestLevel, settings.nCellsInCoarsestLevel, onDisk.nCellsInCoarsestLevel);
        combo(row, keys.agglomerator, dict.agglomeratorNames, settings.agglomerator,
              differs(settings.agglomerator, onDisk.agglomerator));
        integer(row, keys.mergeLevels, settings.mergeLevels, onDisk.mergeLevels);
    } else {
        combo(row, keys.solver, dict.solverNames, settings.solver, differs(settings.solver, onDisk.solver));
        // GAMG smooths where the others precondition; the row follows the solver.
        const bool smoother = FileFvSolution::takesSmoother(settings.solver);
        const QString second = FileFvSolution::secondSetting(settings);
        combo(row, smoother ? keys.smoother : keys.preconditioner, dict.preconditionerNames, second,
              differs(second, FileFvSolution::secondSetting(onDisk)), QString(), true);
        number(row, keys.tolerance, settings.tolerance, onDisk.tolerance);
        number(row, keys.relTol, settings.relTol, onDisk.relTol);
    }
    finish(tree);
}

/*
 * Builds the fvSolution page: a PIMPLE row with the momentum predictor and corrector counts, then
 * one row per solver block appended by addSolverBlock. Each child is tied by showsEntry to its
 * file path, {PIMPLE, key} or {solvers, block, key}, and compared with the on-disk value to mark
 * edits. addSolverBlock picks the children by the block's name. Alpha blocks get their correction
 * settings, the cellDisplacement group a GAMG setup, and any other block a linear solver with a
 * smoother or preconditioner.
 */
#include "FvSolutionPage.h"

#include "DictionaryReading.h"
#include "FileFvSolution.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FvSolutionPage::build(const FileFvSolution &dict, const FileFvSolution &onDisk) const
{
    QTreeWidget *tree = createTree({DataTree.nameLabel, QString(), DataTree.valueLabel});
    const PIMPLEProperties held = dict.PIMPLE();
    const PIMPLEProperties read = onDisk.PIMPLE();
    const DictionaryReading file = dict.reading();
    const auto shows = [&](QTreeWidgetItem *row, const QString &key, Shown shown) {
        showsEntry(row, dict, file, {TypeNamesSolvers.pimple, key}, shown);
    };
    QTreeWidgetItem *pimple = text(tree, TypeNamesSolvers.pimple);
    // The predictor is a no/yes combo compared as text, not a check box.
    shows(combo(pimple, dict.keys.momentumPredictor, {BoolValues.no, BoolValues.yes}, held.momentumPredictor,
                differs(held.momentumPredictor, read.momentumPredictor)),
          dict.keys.momentumPredictor, Shown::Switch);
    shows(integer(pimple, dict.keys.nCorrectors, held.nCorrectors, read.nCorrectors), dict.keys.nCorrectors,
          Shown::Integer);
    shows(integer(pimple, dict.keys.nNonOrthogonalCorrectors, held.nNonOrthogonalCorrectors,
                  read.nNonOrthogonalCorrectors),
          dict.keys.nNonOrthogonalCorrectors, Shown::Integer);

    const FileFvSolution::SolverMap blocks = dict.mapSolvers();
    const FileFvSolution::SolverMap blocksOnDisk = onDisk.mapSolvers();
    // blocksOnDisk.value falls back to the block's own settings when its key is missing on disk,
    // so a new block shows unmarked.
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
    // Reads the file itself, so a block appended after build is still tied to its entries.
    const DictionaryReading file = dict.reading();
    QTreeWidgetItem *row = text(tree, name);
    const auto shows = [&](QTreeWidgetItem *child, const QString &key, Shown shown) {
        showsEntry(child, dict, file, {keys.solvers, name, key}, shown);
    };
    // The block's kind is decided by its name alone; the alpha test comes first, so an alpha-named
    // block never gets solver rows.
    if (FileFvSolution::isAlphaBlock(name)) {
        shows(check(row, keys.alphaOuterCorrectors, settings.alphaOuterCorrectors,
                    settings.alphaOuterCorrectors != onDisk.alphaOuterCorrectors),
              keys.alphaOuterCorrectors, Shown::Switch);
        shows(integer(row, keys.cAlpha, settings.cAlpha, onDisk.cAlpha), keys.cAlpha, Shown::Integer);
        shows(integer(row, keys.nAlphaCorr, settings.nAlphaCorr, onDisk.nAlphaCorr), keys.nAlphaCorr,
              Shown::Integer);
        shows(integer(row, keys.nAlphaSubCycles, settings.nAlphaSubCycles, onDisk.nAlphaSubCycles),
              keys.nAlphaSubCycles, Shown::Integer);
    } else if (name == TypeNamesSolvers.cellDisplacementAll) {
        // GAMG is the only choice offered for this group's solver.
        shows(combo(row, keys.solver, {dict.GAMG}, settings.solver, differs(settings.solver, onDisk.solver)),
              keys.solver, Shown::Word);
        shows(combo(row, keys.smoother, dict.smootherNames, settings.smoother,
                    differs(settings.smoother, onDisk.smoother)),
              keys.smoother, Shown::Word);
        // Numbers and integers take held and on-disk values; the helper decides the mark from the
        // two.
        shows(number(row, keys.tolerance, settings.tolerance, onDisk.tolerance), keys.tolerance, Shown::Number);
        shows(number(row, keys.relTol, settings.relTol, onDisk.relTol), keys.relTol, Shown::Number);
        shows(check(row, keys.cacheAgglomeration, settings.cacheAgglomeration,
                    settings.cacheAgglomeration != onDisk.cacheAgglomeration),
              keys.cacheAgglomeration, Shown::Switch);
        shows(integer(row, keys.nCellsInCoarsestLevel, settings.nCellsInCoarsestLevel,
                      onDisk.nCellsInCoarsestLevel),
              keys.nCellsInCoarsestLevel, Shown::Integer);
        shows(combo(row, keys.agglomerator, dict.agglomeratorNames, settings.agglomerator,
                    differs(settings.agglomerator, onDisk.agglomerator)),
              keys.agglomerator, Shown::Word);
        shows(integer(row, keys.mergeLevels, settings.mergeLevels, onDisk.mergeLevels), keys.mergeLevels,
              Shown::Integer);
    } else {
        shows(combo(row, keys.solver, dict.solverNames, settings.solver, differs(settings.solver, onDisk.solver)),
              keys.solver, Shown::Word);
        // GAMG smooths where the others precondition; the row follows the solver.
        const bool smoother = FileFvSolution::takesSmoother(settings.solver);
        const QString secondKey = smoother ? keys.smoother : keys.preconditioner;
        // Both the smoother and preconditioner keys offer preconditionerNames. secondSetting gives
        // the value for whichever key applies, and the on-disk side goes through the same function
        // so like is compared with like.
        const QString second = FileFvSolution::secondSetting(settings);
        shows(combo(row, secondKey, dict.preconditionerNames, second,
                    differs(second, FileFvSolution::secondSetting(onDisk)), QString(), true),
              secondKey, Shown::Word);
        shows(number(row, keys.tolerance, settings.tolerance, onDisk.tolerance), keys.tolerance, Shown::Number);
        shows(number(row, keys.relTol, settings.relTol, onDisk.relTol), keys.relTol, Shown::Number);
    }
    // Finishes after the block's rows, so a block appended to a built page is finished like those
    // from build.
    finish(tree);
}

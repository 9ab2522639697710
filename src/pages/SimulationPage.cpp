/*
 * Builds the Simulation page tree: an application combo, then an execution-type combo whose
 * children hold the decomposition method, three per-axis counts and the subdomain count. The
 * application, the method and the counts are each compared with the control and decomposeParDict
 * read from disk. showDecomposition then decides which of those children are visible and editable;
 * it can be called again on a built tree when the execution type or the method changes.
 */
#include "SimulationPage.h"

#include "DictionaryReading.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTreeWidget>

QTreeWidget *SimulationPage::build(const FileControlDict &control, const FileControlDict &controlOnDisk,
                                   const FileDecomposeParDict &decompose,
                                   const FileDecomposeParDict &decomposeOnDisk, const QString &executionType) const
{
    QTreeWidget *tree = createTree();
    showsEntry(combo(tree, SimulationRows::application, control.lstApplication, control.application(),
                     differs(control.application(), controlOnDisk.application())),
               control, control.reading(), {control.keys.application}, Shown::Word);
    // The execution type comes from the project rather than a dictionary, so its row is never
    // marked as changed.
    QTreeWidgetItem *execution = combo(tree, SimulationRows::executionType,
                                       {ExecTypeValues.serial, ExecTypeValues.parallel}, executionType, false);

    const QString method = decompose.method();
    combo(execution, decompose.keyMethod, decompose.methods(), method, differs(method, decomposeOnDisk.method()));
    const HierarchicalCoeffs held = decompose.hierarchicalCoeffs();
    const HierarchicalCoeffs read = decomposeOnDisk.hierarchicalCoeffs();
    // The three axis counts always come from the hierarchical coefficients, whatever the method.
    for (int axis = 0; axis < 3; ++axis)
        integer(execution, SimulationRows::decomposeNames[axis], held.n[axis], read.n[axis]);
    integer(execution, decompose.keySubdomains, decompose.numberOfSubdomains(), decomposeOnDisk.numberOfSubdomains());
    showDecomposition(tree, executionType, method);
    finish(tree);
    return tree;
}

void SimulationPage::showDecomposition(QTreeWidget *tree, const QString &executionType, const QString &method)
{
    // Child positions are fixed by SimulationRows; a null tree, or an execution row with too few
    // children to reach the subdomain count, leaves the page unchanged.
    QTreeWidgetItem *execution = tree ? tree->topLevelItem(SimulationRows::ExecutionType) : nullptr;
    if (!execution || execution->childCount() <= SimulationRows::NumberOfSubdomains)
        return;
    const bool parallel = executionType == ExecTypeValues.parallel;
    const bool counted = FileDecomposeParDict::cutsByPieces(method);
    // Example: Parallel with a method that cutsByPieces enables the three axis counts and disables
    // the subdomain count, and Parallel with any other method does the reverse. Serial hides every
    // row; its axis counts are disabled and its subdomain count is enabled.
    for (int child = SimulationRows::Method; child <= SimulationRows::NumberOfSubdomains; ++child) {
        QTreeWidgetItem *row = execution->child(child);
        row->setHidden(!parallel);
        bool enabled = true;
        if (child >= SimulationRows::DecomposeX && child <= SimulationRows::DecomposeZ)
            enabled = parallel && counted;
        else if (child == SimulationRows::NumberOfSubdomains)
            enabled = !(parallel && counted);
        enable(row, enabled);
    }
}

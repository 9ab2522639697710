#include "DynamicMeshDictPage.h"

#include "FileDynamicMeshDict.h"

#include <QTreeWidget>

QTreeWidget *DynamicMeshDictPage::build(const FileDynamicMeshDict &dict, const FileDynamicMeshDict &onDisk,
                                        const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    text(tree, dict.keyDynamicFvMesh, dict.dynamicFvMesh(), QString(), true);
    text(tree, dict.keyMotionSolverLibs, dict.motionSolverLibs(), QString(), true);
    text(tree, dict.keySolver, dict.solver(), QString(), true);
    QTreeWidgetItem *coefficients = text(tree, dict.keyDisplacementLaplacianCoeffs);
    const QPair<QString, QString> held = dict.displacementLaplacianCoeffs();
    // A row of an entry the file lacks says so, and offers no value of its own.
    if (!dict.hasDiffusivity()) {
        text(coefficients, dict.keyType, NotInTheFile, QString(), true);
        text(coefficients, dict.keyDiffusivity, NotInTheFile, QString(), true);
        finish(tree);
        return tree;
    }
    text(coefficients, dict.keyType, held.first, QString(), true);
    combo(coefficients, dict.keyDiffusivity, patchNames, held.second,
          differs(held.second, onDisk.displacementLaplacianCoeffs().second));
    finish(tree);
    return tree;
}

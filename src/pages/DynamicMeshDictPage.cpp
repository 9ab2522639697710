#include "DynamicMeshDictPage.h"

#include "DictionaryReading.h"
#include "FileDynamicMeshDict.h"

#include <QTreeWidget>

QTreeWidget *DynamicMeshDictPage::build(const FileDynamicMeshDict &dict, const FileDynamicMeshDict &onDisk,
                                        const QStringList &patchNames) const
{
    QTreeWidget *tree = createTree();
    const DictionaryReading read = dict.reading();
    // The fixed texts show the top-level entry OpenFOAM reads; a key of the
    // same name inside a block is no value of theirs.
    const auto fixed = [&](const QString &key, const QString &held) {
        const DictionaryReading::Entry e = read.entry({key});
        const QString shown = !dict.existsForOpenFoam() ? held : e.found ? e.value() : NotInTheFile;
        showsEntry(text(tree, key, shown, QString(), true), dict, read, {key}, Shown::Text);
    };
    fixed(dict.keyDynamicFvMesh, dict.dynamicFvMesh());
    fixed(dict.keyMotionSolverLibs, dict.motionSolverLibs());
    fixed(dict.solverKey(), dict.solver());
    QTreeWidgetItem *coefficients = text(tree, dict.keyDisplacementLaplacianCoeffs);
    // One entry holds both rows: "diffusivity inverseDistance (patch)".
    const QStringList entry{dict.keyDisplacementLaplacianCoeffs, dict.keyDiffusivity};
    const int typeWord = 0;
    const int patchWord = 2;
    const QPair<QString, QString> held = dict.displacementLaplacianCoeffs();
    // A row of an entry the file lacks says so, and offers no value of its own.
    if (!dict.hasDiffusivity()) {
        showsWord(text(coefficients, dict.keyType, NotInTheFile, QString(), true), dict, read, entry, typeWord,
                  Shown::Word);
        showsWord(text(coefficients, dict.keyDiffusivity, NotInTheFile, QString(), true), dict, read, entry,
                  patchWord, Shown::Word);
        finish(tree);
        return tree;
    }
    showsWord(text(coefficients, dict.keyType, held.first, QString(), true), dict, read, entry, typeWord,
              Shown::Word);
    // The row chooses one patch: any other value is shown whole, as it stands.
    const DictionaryReading::Entry diffusivity = read.entry(entry);
    const QStringList &words = diffusivity.tokens;
    const bool onePatch = !dict.existsForOpenFoam()
                          || (words.size() == 4 && words.at(1) == QLatin1String("(")
                              && words.at(3) == QLatin1String(")"));
    if (!onePatch) {
        showsEntry(text(coefficients, dict.keyDiffusivity, diffusivity.value(), QString(), true), dict, read, entry,
                   Shown::Text, QStringLiteral("the diffusivity names no single patch to choose"));
        finish(tree);
        return tree;
    }
    showsWord(combo(coefficients, dict.keyDiffusivity, patchNames, held.second,
                    differs(held.second, onDisk.displacementLaplacianCoeffs().second)),
              dict, read, entry, patchWord, Shown::Word);
    finish(tree);
    return tree;
}

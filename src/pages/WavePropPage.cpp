/*
 * Builds the wave page tree from the generation and absorption settings of the wave properties
 * file, comparing each value with the file read from disk. The generation branch follows the
 * current state. When generation is inactive, most of its rows are disabled. An irregular model
 * replaces period and height with load buttons and hides the angle. A stream-function model
 * reveals its mean velocity, wave length and coefficient buttons. On a dynamic mesh the paddle's
 * motion type is shown instead of the model combo. The absorption branch holds patch, model and
 * paddle count, all disabled while absorption is off.
 */
#include "WavePropPage.h"

#include "FileWaveProperties.h"
#include "SharedConstants.h"
#include "WaveRows.h"

#include <QTreeWidget>

QTreeWidget *WavePropPage::build(const FileWaveProperties &dict, const FileWaveProperties &onDisk,
                                 const QStringList &patchNames, bool dynamicMesh, const QString &motionType) const
{
    QTreeWidget *tree = createTree();
    const auto &keys = dict.keys;
    const WaveGeneration g = dict.waveGeneration();
    const WaveGeneration read = onDisk.waveGeneration();
    const bool active = g.active;
    // irregular and streamFunction are false whenever generation is off, so the rows that depend
    // on them stay hidden whatever the stored model is.
    const bool irregular = active && g.waveModel == dict.modelIrregular;
    const bool streamFunction = active && g.waveModel == dict.modelStreamFunction;
    const bool depthSet = g.waterDepthSet;
    // fixedPaddle disables the angle and the paddle count when generation is off or when the mesh
    // moves.
    const bool fixedPaddle = !active || dynamicMesh;

    // The switch row of each branch is passed false, so it is never marked as changed.
    QTreeWidgetItem *generation = check(tree, keys.waveGeneration, active, false);
    combo(generation, WaveRows::patch, patchNames, g.patch, differs(g.patch, read.patch), QString(), !active);
    if (dynamicMesh)
        text(generation, WaveRows::motionType, motionType, QString(), true);
    else
        combo(generation, keys.waveModel, dict.generationModels, g.waveModel, differs(g.waveModel, read.waveModel),
              QString(), !active);
    if (irregular) {
        // Irregular waves take their periods and heights from lists, so these keys get a button
        // labelled with the load prefix and the list's key instead of a number.
        button(generation, keys.wavePeriod, WaveRows::loadPrefix + keys.wavePeriods);
        button(generation, keys.waveHeight, WaveRows::loadPrefix + keys.waveHeights);
    } else {
        number(generation, keys.wavePeriod, g.wavePeriod, read.wavePeriod, Units.s, !active);
        number(generation, keys.waveHeight, g.waveHeight, read.waveHeight, Units.m, !active);
    }
    number(generation, keys.waveAngle, g.waveAngle, read.waveAngle, Units.degree, fixedPaddle)->setHidden(irregular);
    integer(generation, keys.nPaddle, g.nPaddle, read.nPaddle, QString(), fixedPaddle);
    check(generation, keys.activeAbsorption, g.activeAbsorption, g.activeAbsorption != read.activeAbsorption, !active);
    number(generation, keys.rampTime, g.rampTime, read.rampTime, Units.s, !active);
    number(generation, keys.uMean, g.uMean, read.uMean)->setHidden(!streamFunction);
    number(generation, keys.waveLength, g.waveLength, read.waveLength)->setHidden(!streamFunction);
    button(generation, keys.Bjs, WaveRows::loadPrefix + keys.Bjs)->setHidden(!streamFunction);
    button(generation, keys.Ejs, WaveRows::loadPrefix + keys.Ejs)->setHidden(!streamFunction);
    button(generation, keys.wavePhases, WaveRows::loadPrefix + keys.wavePhases)->setHidden(!irregular);
    button(generation, keys.waveDirs, WaveRows::loadPrefix + keys.waveDirs)->setHidden(!irregular);
    // depthChanged marks both the restart row and the waterDepth row when the depth switch differs
    // from the one on disk.
    const bool depthChanged = depthSet != read.waterDepthSet;
    const bool depthOff = !(active && depthSet);
    // The restart check mirrors depthSet and is hidden on a dynamic mesh.
    check(generation, keys.restart, depthSet, depthChanged, !active)->setHidden(dynamicMesh);
    // A moving paddle's stroke depends on the depth: it needs no restart to be told it.
    QTreeWidgetItem *depth = check(generation, keys.waterDepth, depthSet, depthChanged,
                                   dynamicMesh ? !active : depthOff);
    // Without a depth in the block the row shows none, not the -1 that stands for it.
    if (depthSet && g.waterDepth >= 0)
        number(depth, keys.waterDepth, g.waterDepth, read.waterDepth, Units.m, depthOff);
    else
        text(depth, keys.waterDepth, QString(), Units.m, depthOff);

    const WaveAbsorption a = dict.waveAbsorption();
    const WaveAbsorption readAbsorption = onDisk.waveAbsorption();
    QTreeWidgetItem *absorption = check(tree, keys.waveAbsorption, a.active, false);
    // The absorption rows are disabled by absorption's own switch, independently of generation.
    combo(absorption, WaveRows::patch, patchNames, a.patch, differs(a.patch, readAbsorption.patch), QString(),
          !a.active);
    combo(absorption, keys.waveModel, dict.absorptionModels, a.waveModel,
          differs(a.waveModel, readAbsorption.waveModel), QString(), !a.active);
    integer(absorption, keys.nPaddle, a.nPaddle, readAbsorption.nPaddle, QString(), !a.active);
    finish(tree);
    return tree;
}

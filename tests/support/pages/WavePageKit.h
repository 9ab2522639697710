#pragma once

// The wave page as the Numerical Setup panel builds it (WavePropPage), and
// the edits the panel hands to waveProperties' check.

#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "PageKit.h"
#include "WavePropPage.h"
#include "WaveRows.h"

#include <QDir>

struct WavePageKit : PageKit {
    /// The page of \a waves on a static mesh whose patches are inlet, outlet and top.
    explicit WavePageKit(const FileWaveProperties &waves)
        : PageKit(WavePropPage().build(waves, waves,
                                       {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("top")},
                                       false, QString()))
        , generation(tree.topLevelItem(WaveRows::Generation))
        , absorption(tree.topLevelItem(WaveRows::Absorption))
    {
        // The tests switch the branches through the check, not through the panel.
        enableAll();
    }

    QTreeWidgetItem *depthValue() const { return named(QStringLiteral("waterDepth"))->child(0); }

    bool edit(FileWaveProperties &waves, QTreeWidgetItem *item, const QString &text)
    {
        type(item, text);
        return waves.checkValues(&tree);
    }

    bool choose(FileWaveProperties &waves, QTreeWidgetItem *item, const QString &text)
    {
        pick(item, text);
        return waves.checkValues(&tree);
    }

    bool tick(FileWaveProperties &waves, QTreeWidgetItem *item, bool on)
    {
        PageKit::tick(item, on);
        return waves.checkValues(&tree);
    }

    QCheckBox *boxOf(QTreeWidgetItem *item) const { return editor.getItemChk(item, DataTree.value); }

    /// Ticks both branches, as a user who wants waves written does: a new
    /// file holds only the blocks whose branch is ticked.
    void switchWavesOn()
    {
        boxOf(generation)->setChecked(true);
        boxOf(absorption)->setChecked(true);
    }

    QTreeWidgetItem *generation = nullptr;
    QTreeWidgetItem *absorption = nullptr;
};

// Writes a ".dat" wave-list file and returns its path.
inline QString writeDat(const QDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    GoldenFile::write(path, text);
    return path;
}

// Sets a theory through the page: model, then the lists it needs. True when
// the page refused a value or a list file could not be read.
inline bool chooseTheory(FileWaveProperties &waves, WavePageKit &page, const QDir &dir, const QString &model)
{
    bool refused = page.choose(waves, page.named(waves.keys.waveModel), model);
    if (model == waves.modelStreamFunction) {
        const QString bjs = writeDat(dir, QStringLiteral("bjs.dat"), QStringLiteral("0.0521\n0.0013\n  0.0002\n"));
        const QString ejs = writeDat(dir, QStringLiteral("ejs.dat"), QStringLiteral("0.0497\n0.0024\n0.0001\n"));
        refused |= waves.setVectorBjs(bjs);
        refused |= waves.setVectorEjs(ejs);
        refused |= page.edit(waves, page.named(waves.keys.uMean), QStringLiteral("0.05"));
        refused |= page.edit(waves, page.named(waves.keys.waveLength), QStringLiteral("3.9"));
    }
    if (model == waves.modelIrregular) {
        const QStringList keys = {waves.keys.wavePeriods, waves.keys.waveHeights, waves.keys.wavePhases,
                                  waves.keys.waveDirs};
        const QStringList values = {QStringLiteral("1.5\n2.0\n2.5"), QStringLiteral("0.02\n0.03\n0.02"),
                                    QStringLiteral("0\n1.2\n2.4"), QStringLiteral("0\n0\n0")};
        for (int i = 0; i < keys.size(); ++i)
            writeDat(dir, keys.at(i) + QStringLiteral(".dat"),
                     keys.at(i) + QStringLiteral("\n3\n(\n") + values.at(i) + QStringLiteral("\n)\n"));
        refused |= waves.setVectorWavePeriods(dir.filePath(keys.at(0) + QStringLiteral(".dat")));
        refused |= waves.setVectorWaveHeights(dir.filePath(keys.at(1) + QStringLiteral(".dat")));
        refused |= waves.setVectorWavePhases(dir.filePath(keys.at(2) + QStringLiteral(".dat")));
        refused |= waves.setVectorWaveDirs(dir.filePath(keys.at(3) + QStringLiteral(".dat")));
    }
    return refused;
}

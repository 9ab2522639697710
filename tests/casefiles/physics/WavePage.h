/*
 * Rebuilds the Numerical Setup wave page from the values a FileWaveProperties already holds. This
 * lets tests change a cell as a user would and then have the same object validate the tree. Each
 * of edit, choose and tick changes one widget or text in column 2, makes that row current and
 * returns checkValues on the whole tree. The helpers after the struct write ".dat" list files and
 * pick a theory. The model is always chosen first, then the lists and values that model needs are
 * set.
 */
#pragma once

#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MyTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTreeWidget>

// The wave page as the Numerical Setup panel builds it: a generation branch
// and an absorption branch, each switched by the check box in its value cell.
struct WavePage {
    MyTree editor;
    QTreeWidget tree;
    // Top-level rows kept for tests; each carries the check box that switches its branch.
    QTreeWidgetItem *generation = nullptr;
    QTreeWidgetItem *absorption = nullptr;

    // The patch combo boxes on both branches offer only inlet, outlet and top, whatever patches
    // the mesh has.
    explicit WavePage(const FileWaveProperties &waves)
    {
        const WaveGeneration g = waves.waveGeneration();
        const WaveAbsorption a = waves.waveAbsorption();
        const QStringList patches = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("top")};
        // Generation and absorption read their check box, combo and text values from the current
        // state of the same waves object.
        generation = editor.createItemChk(&tree, waves.keys.waveGeneration, check(g.active), false, QString(), false);
        editor.createItemCbo(generation, QStringLiteral("patch"), combo(patches, g.patch), false, QString(), false);
        editor.createItemCbo(generation, waves.keys.waveModel, combo(waves.generationModels, g.waveModel), false,
                             QString(), false);
        editor.createItem(generation, waves.keys.wavePeriod, g.wavePeriod, false, QString(), false);
        editor.createItem(generation, waves.keys.waveHeight, g.waveHeight, false, QString(), false);
        editor.createItem(generation, waves.keys.waveAngle, g.waveAngle, false, QString(), false);
        editor.createItem(generation, waves.keys.nPaddle, g.nPaddle, false, QString(), false);
        editor.createItemChk(generation, waves.keys.activeAbsorption, check(g.activeAbsorption), false, QString(),
                             false);
        editor.createItem(generation, waves.keys.rampTime, g.rampTime, false, QString(), false);
        editor.createItem(generation, waves.keys.uMean, g.uMean, false, QString(), false);
        editor.createItem(generation, waves.keys.waveLength, g.waveLength, false, QString(), false);
        // waterDepth is a check row whose value sits in a child row, so depth can be switched on
        // and off apart from its number.
        QTreeWidgetItem *depth =
            editor.createItemChk(generation, waves.keys.waterDepth, check(g.waterDepthSet), false, QString(), false);
        editor.createItem(depth, waves.keys.waterDepth, g.waterDepth, false, QString(), false);

        absorption = editor.createItemChk(&tree, waves.keys.waveAbsorption, check(a.active), false, QString(), false);
        editor.createItemCbo(absorption, QStringLiteral("patch"), combo(patches, a.patch), false, QString(), false);
        editor.createItemCbo(absorption, waves.keys.waveModel, combo(waves.absorptionModels, a.waveModel), false,
                             QString(), false);
        editor.createItem(absorption, waves.keys.nPaddle, a.nPaddle, false, QString(), false);
    }

    // const_cast is needed only because getItem takes a non-const tree.
    QTreeWidgetItem *row(const QString &name) const { return editor.getItem(const_cast<QTreeWidget *>(&tree), name); }
    // Child 0 of the waterDepth check row is the row that holds the depth number.
    QTreeWidgetItem *depthValue() const { return row(QStringLiteral("waterDepth"))->child(0); }

    bool edit(FileWaveProperties &waves, QTreeWidgetItem *item, const QString &text)
    {
        item->setText(2, text);
        tree.setCurrentItem(item);
        return waves.checkValues(&tree);
    }

    bool choose(FileWaveProperties &waves, QTreeWidgetItem *item, const QString &text)
    {
        // The combo sits as a widget in column 2. Text that is not among its items leaves the
        // selection unchanged.
        editor.getItemCbo(item, 2)->setCurrentText(text);
        tree.setCurrentItem(item);
        return waves.checkValues(&tree);
    }

    bool tick(FileWaveProperties &waves, QTreeWidgetItem *item, bool on)
    {
        boxOf(item)->setChecked(on);
        tree.setCurrentItem(item);
        return waves.checkValues(&tree);
    }

    // findChild searches only the children of the column-2 widget, so this finds the box only when
    // it sits inside a container widget, not when it is the cell widget itself.
    QCheckBox *boxOf(QTreeWidgetItem *item) const
    {
        return tree.itemWidget(item, 2)->findChild<QCheckBox *>();
    }

private:
    static QCheckBox *check(bool on)
    {
        auto *box = new QCheckBox;
        box->setChecked(on);
        return box;
    }
    // On a non-editable combo, setCurrentText selects a matching item if there is one. Otherwise
    // the first added item stays selected.
    static QComboBox *combo(const QStringList &items, const QString &current)
    {
        auto *box = new QComboBox;
        box->addItems(items);
        box->setCurrentText(current);
        return box;
    }
};

// Writes a ".dat" wave-list file and returns its path.
inline QString writeDat(const QDir &dir, const QString &name, const QString &text)
{
    // The result of the write is not checked; the path is returned either way.
    const QString path = dir.filePath(name);
    GoldenFile::write(path, text);
    return path;
}

// Sets a theory through the page: model, then the lists it needs.
inline void chooseTheory(FileWaveProperties &waves, WavePage &page, const QDir &dir, const QString &model)
{
    // The model is chosen through the page before any list is set.
    page.choose(waves, page.row(waves.keys.waveModel), model);
    // Stream function theory needs the Bjs and Ejs coefficient files, three values each, plus
    // uMean and waveLength entered through the page.
    if (model == waves.modelStreamFunction) {
        waves.setVectorBjs(writeDat(dir, QStringLiteral("bjs.dat"), QStringLiteral("0.0521\n0.0013\n  0.0002\n")));
        waves.setVectorEjs(writeDat(dir, QStringLiteral("ejs.dat"), QStringLiteral("0.0497\n0.0024\n0.0001\n")));
        page.edit(waves, page.row(waves.keys.uMean), QStringLiteral("0.05"));
        page.edit(waves, page.row(waves.keys.waveLength), QStringLiteral("3.9"));
    }
    if (model == waves.modelIrregular) {
        const QStringList keys = {waves.keys.wavePeriods, waves.keys.waveHeights, waves.keys.wavePhases,
                                  waves.keys.waveDirs};
        const QStringList values = {QStringLiteral("1.5\n2.0\n2.5"), QStringLiteral("0.02\n0.03\n0.02"),
                                    QStringLiteral("0\n1.2\n2.4"), QStringLiteral("0\n0\n0")};
        // Each irregular list file is named after its key and holds the key, the count 3, then
        // three values inside parentheses, one per line. For the periods key that is 1.5, 2.0 and
        // 2.5.
        for (int i = 0; i < keys.size(); ++i)
            writeDat(dir, keys.at(i) + QStringLiteral(".dat"),
                     keys.at(i) + QStringLiteral("\n3\n(\n") + values.at(i) + QStringLiteral("\n)\n"));
        // Indices 0 to 3 match the order of the keys list: periods, heights, phases, directions.
        waves.setVectorWavePeriods(dir.filePath(keys.at(0) + QStringLiteral(".dat")));
        waves.setVectorWaveHeights(dir.filePath(keys.at(1) + QStringLiteral(".dat")));
        waves.setVectorWavePhases(dir.filePath(keys.at(2) + QStringLiteral(".dat")));
        waves.setVectorWaveDirs(dir.filePath(keys.at(3) + QStringLiteral(".dat")));
    }
}

/*
 * Builds the tree of controlDict's run parameters in a fixed row order. Each row compares the
 * value held in memory with the value read from disk, and the row is marked when they differ.
 * Local lambdas wrap the PageBuilder row makers (combo, number, integer, check). Each one ties its
 * new row to its dictionary entry through showsEntry, using one DictionaryReading taken from dict
 * and a Shown kind. The tree comes from createTree and is closed by finish.
 */
#include "ParametersPage.h"

#include "DictionaryReading.h"
#include "FileControlDict.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *ParametersPage::build(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    const auto &keys = dict.keys;
    // The reading is taken once, and every row shares it, instead of reading dict again for each
    // row.
    const DictionaryReading file = dict.reading();
    // shows returns the row it was given so that choice can hand the startFrom row back to be the
    // parent of startTime.
    const auto shows = [&](QTreeWidgetItem *row, const QString &key, Shown shown) {
        showsEntry(row, dict, file, {key}, shown);
        return row;
    };
    const auto choice = [&](const QString &key, const QStringList &items, const QString &held, const QString &read) {
        return shows(combo(tree, key, items, held, differs(held, read)), key, Shown::Word);
    };
    // Maps the held bool to the word the writeCompression combo shows.
    const auto compression = [](bool compressed) {
        return compressed ? QStringLiteral("compressed") : QStringLiteral("uncompressed");
    };
    const auto value = [&](const QString &key, double held, double read, const QString &units = QString()) {
        shows(number(tree, key, held, read, units), key, Shown::Number);
    };
    // A null parent puts the row at the top level of the tree; a row parent nests it, as startTime
    // sits under startFrom.
    const auto count = [&](QTreeWidgetItem *parent, const QString &key, int held, int read, const QString &units,
                           bool disabled) {
        QTreeWidgetItem *row = parent ? integer(parent, key, held, read, units, disabled)
                                      : integer(tree, key, held, read, units, disabled);
        shows(row, key, Shown::Integer);
    };
    const auto toggle = [&](const QString &key, bool held, bool read) {
        shows(check(tree, key, held, held != read), key, Shown::Switch);
    };

    QTreeWidgetItem *startFrom = choice(keys.startFrom, dict.lstStartFrom, dict.startFrom(), onDisk.startFrom());
    // startTime is disabled only while startFrom holds the last item of lstStartFrom; with three
    // items, only the third choice disables it.
    count(startFrom, keys.startTime, dict.startTime(), onDisk.startTime(), Units.s,
          dict.startFrom() == dict.lstStartFrom.last());
    value(keys.endTime, dict.endTime(), onDisk.endTime(), Units.s);
    value(keys.deltaT, dict.deltaT(), onDisk.deltaT(), Units.s);
    choice(keys.writeControl, dict.lstWriteControl, dict.writeControl(), onDisk.writeControl());
    value(keys.writeInterval, dict.writeInterval(), onDisk.writeInterval(), Units.s);
    choice(keys.writeFormat, dict.lstWriteFormat, dict.writeFormat(), onDisk.writeFormat());
    count(nullptr, keys.writePrecision, dict.writePrecision(), onDisk.writePrecision(), QString(), false);
    // Its own two words or a switch word: a text either way.
    shows(combo(tree, keys.writeCompression, dict.lstCompression, compression(dict.writeCompression()),
                dict.writeCompression() != onDisk.writeCompression()),
          keys.writeCompression, Shown::Word);
    choice(keys.timeFormat, dict.lstTimeFormat, dict.timeFormat(), onDisk.timeFormat());
    count(nullptr, keys.timePrecision, dict.timePrecision(), onDisk.timePrecision(), Units.s, false);
    toggle(keys.runTimeModifiable, dict.runTimeModifiable(), onDisk.runTimeModifiable());
    toggle(keys.adjustTimeStep, dict.adjustTimeStep(), onDisk.adjustTimeStep());
    value(keys.maxCo, dict.maxCo(), onDisk.maxCo());
    value(keys.maxAlphaCo, dict.maxAlphaCo(), onDisk.maxAlphaCo());
    value(keys.maxDeltaT, dict.maxDeltaT(), onDisk.maxDeltaT());
    // The residuals switch comes from the function objects, so it is tied to the functions entry
    // rather than to an entry of its own.
    const bool residuals = dict.functions().residualsOn;
    // Read from the function objects: not read when they were not.
    showsNotRead(check(tree, keys.residuals, residuals, residuals != onDisk.functions().residualsOn), dict, file,
                 file.entry({keys.functions}));
    // finish runs only after every row has been added.
    finish(tree);
    return tree;
}

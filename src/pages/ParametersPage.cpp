#include "ParametersPage.h"

#include "FileControlDict.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *ParametersPage::build(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    const auto &keys = dict.keys;
    const auto choice = [&](const QString &key, const QStringList &items, const QString &held, const QString &read) {
        return combo(tree, key, items, held, differs(held, read));
    };
    const auto compression = [](bool compressed) {
        return compressed ? QStringLiteral("compressed") : QStringLiteral("uncompressed");
    };

    QTreeWidgetItem *startFrom = choice(keys.startFrom, dict.lstStartFrom, dict.startFrom(), onDisk.startFrom());
    integer(startFrom, keys.startTime, dict.startTime(), onDisk.startTime(), Units.s,
            dict.startFrom() == dict.lstStartFrom.last());
    number(tree, keys.endTime, dict.endTime(), onDisk.endTime(), Units.s);
    number(tree, keys.deltaT, dict.deltaT(), onDisk.deltaT(), Units.s);
    choice(keys.writeControl, dict.lstWriteControl, dict.writeControl(), onDisk.writeControl());
    number(tree, keys.writeInterval, dict.writeInterval(), onDisk.writeInterval(), Units.s);
    choice(keys.writeFormat, dict.lstWriteFormat, dict.writeFormat(), onDisk.writeFormat());
    integer(tree, keys.writePrecision, dict.writePrecision(), onDisk.writePrecision());
    choice(keys.writeCompression, dict.lstCompression, compression(dict.writeCompression()),
           compression(onDisk.writeCompression()));
    choice(keys.timeFormat, dict.lstTimeFormat, dict.timeFormat(), onDisk.timeFormat());
    integer(tree, keys.timePrecision, dict.timePrecision(), onDisk.timePrecision(), Units.s);
    check(tree, keys.runTimeModifiable, dict.runTimeModifiable(),
          dict.runTimeModifiable() != onDisk.runTimeModifiable());
    check(tree, keys.adjustTimeStep, dict.adjustTimeStep(), dict.adjustTimeStep() != onDisk.adjustTimeStep());
    number(tree, keys.maxCo, dict.maxCo(), onDisk.maxCo());
    number(tree, keys.maxAlphaCo, dict.maxAlphaCo(), onDisk.maxAlphaCo());
    number(tree, keys.maxDeltaT, dict.maxDeltaT(), onDisk.maxDeltaT());
    const bool residuals = dict.functions().residualsOn;
    check(tree, keys.residuals, residuals, residuals != onDisk.functions().residualsOn);
    finish(tree);
    return tree;
}

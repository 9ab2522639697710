#include "FluidsPropPage.h"

#include "DictionaryReading.h"
#include "FileTransportProperties.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FluidsPropPage::build(const FileTransportProperties &dict, const FileTransportProperties &onDisk) const
{
    QTreeWidget *tree = createTree();
    const DictionaryReading file = dict.reading();
    // Its save writes into a line the file holds: an entry it lacks (a
    // block of another phase name, a block without rho) is kept nowhere.
    const auto shows = [&](QTreeWidgetItem *row, const QStringList &path) {
        showsEntry(row, dict, file, path, Shown::Number);
        if (dict.existsForOpenFoam() && !file.entry(path).found)
            readOnlyRow(row, dict.relativePath() + QStringLiteral(": \"") + path.join(QLatin1Char('/'))
                                 + QStringLiteral("\" is not in the file, and this page does not add it"));
    };
    const auto phase = [&](const QString &name, const FluidProperties &held, const FluidProperties &read) {
        QTreeWidgetItem *row = text(tree, name);
        shows(number(row, dict.keyNu, held.nu, read.nu, Units.m2_s), {name, dict.keyNu});
        shows(number(row, dict.keyRho, held.rho, read.rho, Units.kg_m3), {name, dict.keyRho});
    };
    phase(dict.namePhase1, dict.water(), onDisk.water());
    phase(dict.namePhase2, dict.air(), onDisk.air());
    finish(tree);
    return tree;
}

#include "FluidsPropPage.h"

#include "FileTransportProperties.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FluidsPropPage::build(const FileTransportProperties &dict, const FileTransportProperties &onDisk) const
{
    QTreeWidget *tree = createTree();
    const auto phase = [&](const QString &name, const FluidProperties &held, const FluidProperties &read) {
        QTreeWidgetItem *row = text(tree, name);
        number(row, dict.keyNu, held.nu, read.nu, Units.m2_s);
        number(row, dict.keyRho, held.rho, read.rho, Units.kg_m3);
    };
    phase(dict.namePhase1, dict.water(), onDisk.water());
    phase(dict.namePhase2, dict.air(), onDisk.air());
    finish(tree);
    return tree;
}

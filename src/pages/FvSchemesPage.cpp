#include "FvSchemesPage.h"

#include "FileFvSchemes.h"
#include "NumericsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FvSchemesPage::build(const FileFvSchemes &dict, const FileFvSchemes &onDisk) const
{
    QTreeWidget *tree = createTree({DataTree.nameLabel, QString(), DataTree.valueLabel});
    const auto section = [&](const QString &key, const QStringList &choices, const QString &held,
                             const QString &read) { combo(tree, key, choices, held, differs(held, read)); };
    section(dict.keys.ddtSchemes, dict.ddtSchemesNames, dict.ddtSchemes(), onDisk.ddtSchemes());
    section(dict.keys.gradSchemes, dict.gradSchemesNames, dict.gradSchemes(), onDisk.gradSchemes());
    section(dict.keys.snGradSchemes, dict.snGradSchemesNames, dict.snGradSchemes(), onDisk.snGradSchemes());
    section(dict.keys.laplacianSchemes, dict.laplacianSchemesNames, dict.laplacianSchemes(),
            onDisk.laplacianSchemes());
    section(dict.keys.interpolationSchemes, dict.interpolationSchemesNames, dict.interpolationSchemes(),
            onDisk.interpolationSchemes());

    const FluxRequired flux = dict.fluxRequired();
    const FluxRequired readFlux = onDisk.fluxRequired();
    QTreeWidgetItem *fluxRow = check(tree, dict.keys.fluxRequired, flux.defaultFlux,
                                     flux.defaultFlux != readFlux.defaultFlux);
    number(fluxRow, dict.entryKeys.p_rgh, flux.p_rgh, readFlux.p_rgh);
    number(fluxRow, dict.entryKeys.pcorr, flux.pcorr, readFlux.pcorr);
    number(fluxRow, dict.entryKeys.alpha, flux.alpha, readFlux.alpha);

    combo(tree, dict.keys.wallDist, dict.wallDistNames, dict.schemes.meshWave, false, QString(), true);

    QTreeWidgetItem *div = text(tree, dict.keys.divSchemes);
    const FileFvSchemes::DivSchemesMap entries = dict.mapDivSchemes();
    const FileFvSchemes::DivSchemesMap entriesOnDisk = onDisk.mapDivSchemes();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QString read = entriesOnDisk.value(entry.key(), entry.value()).second;
        combo(div, entry.value().first, dict.divSchemesNames, entry.value().second,
              differs(entry.value().second, read));
    }
    finish(tree);
    showFlux(tree, flux.defaultFlux);
    return tree;
}

void FvSchemesPage::addDivScheme(QTreeWidget *tree, const FileFvSchemes &dict, const QString &key) const
{
    QTreeWidgetItem *div = tree->topLevelItem(NumericsRows::DivSchemes);
    if (!div)
        return;
    combo(div, key, dict.divSchemesNames, dict.divSchemesNames.value(0), false);
    finish(tree);
}

void FvSchemesPage::showFlux(QTreeWidget *tree, bool ticked)
{
    QTreeWidgetItem *flux = tree ? tree->topLevelItem(NumericsRows::FluxRequired) : nullptr;
    for (int child = 0; flux && child < flux->childCount(); ++child)
        enable(flux->child(child), ticked);
}

/*
 * Builds the fvSchemes page. Each scheme section becomes a combo box for its default entry. Then
 * come the fluxRequired switch with three numeric children, the wall-distance method, and a
 * divSchemes branch with one combo per entry. Every row is tied by showsEntry to its path in the
 * file reading, and held values are compared with onDisk to mark edits. addDivScheme and showFlux
 * find their rows by NumericsRows top-level indices, so the row order of build must match those
 * indices.
 */
#include "FvSchemesPage.h"

#include "DictionaryReading.h"
#include "FileFvSchemes.h"
#include "NumericsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

QTreeWidget *FvSchemesPage::build(const FileFvSchemes &dict, const FileFvSchemes &onDisk) const
{
    // Three columns: name, an unlabelled middle column and value.
    QTreeWidget *tree = createTree({DataTree.nameLabel, QString(), DataTree.valueLabel});
    const DictionaryReading file = dict.reading();
    const auto shows = [&](QTreeWidgetItem *row, const QStringList &path, Shown shown) {
        showsEntry(row, dict, file, path, shown);
    };
    const QString &defaultKey = dict.entryKeys.defaultKey;
    const auto section = [&](const QString &key, const QStringList &choices, const QString &held,
                             const QString &read) {
        // The section row stands for the section's default entry, e.g. the path {ddtSchemes,
        // default}.
        shows(combo(tree, key, choices, held, differs(held, read)), {key, defaultKey}, Shown::Text);
    };
    section(dict.keys.ddtSchemes, dict.ddtSchemesNames, dict.ddtSchemes(), onDisk.ddtSchemes());
    section(dict.keys.gradSchemes, dict.gradSchemesNames, dict.gradSchemes(), onDisk.gradSchemes());
    section(dict.keys.snGradSchemes, dict.snGradSchemesNames, dict.snGradSchemes(), onDisk.snGradSchemes());
    section(dict.keys.laplacianSchemes, dict.laplacianSchemesNames, dict.laplacianSchemes(),
            onDisk.laplacianSchemes());
    section(dict.keys.interpolationSchemes, dict.interpolationSchemesNames, dict.interpolationSchemes(),
            onDisk.interpolationSchemes());

    const FluxRequired flux = dict.fluxRequired();
    const FluxRequired readFlux = onDisk.fluxRequired();
    const QString &fluxKey = dict.keys.fluxRequired;
    // The switch is marked only on defaultFlux; the three flux values are its children and are
    // marked on their own.
    QTreeWidgetItem *fluxRow = check(tree, fluxKey, flux.defaultFlux, flux.defaultFlux != readFlux.defaultFlux);
    shows(fluxRow, {fluxKey, defaultKey}, Shown::Switch);
    shows(number(fluxRow, dict.entryKeys.p_rgh, flux.p_rgh, readFlux.p_rgh), {fluxKey, dict.entryKeys.p_rgh},
          Shown::Number);
    shows(number(fluxRow, dict.entryKeys.pcorr, flux.pcorr, readFlux.pcorr), {fluxKey, dict.entryKeys.pcorr},
          Shown::Number);
    shows(number(fluxRow, dict.entryKeys.alpha, flux.alpha, readFlux.alpha), {fluxKey, dict.entryKeys.alpha},
          Shown::Number);

    // Always shows dict.schemes.meshWave, not a value read from the file, and is never marked as
    // changed.
    shows(combo(tree, dict.keys.wallDist, dict.wallDistNames, dict.schemes.meshWave, false, QString(), true),
          {dict.keys.wallDist, dict.entryKeys.method}, Shown::Word);

    QTreeWidgetItem *div = text(tree, dict.keys.divSchemes);
    const FileFvSchemes::DivSchemesMap entries = dict.mapDivSchemes();
    const FileFvSchemes::DivSchemesMap entriesOnDisk = onDisk.mapDivSchemes();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        // Entries are matched on disk by map key; a key missing on disk yields the entry itself,
        // so that row stays unmarked.
        const QString read = entriesOnDisk.value(entry.key(), entry.value()).second;
        shows(combo(div, entry.value().first, dict.divSchemesNames, entry.value().second,
                    differs(entry.value().second, read)),
              {dict.keys.divSchemes, entry.value().first}, Shown::Text);
    }
    finish(tree);
    // From the start, the flux values are enabled only while the switch is ticked.
    showFlux(tree, flux.defaultFlux);
    return tree;
}

void FvSchemesPage::addDivScheme(QTreeWidget *tree, const FileFvSchemes &dict, const QString &key) const
{
    // A tree without the divSchemes row gets nothing appended.
    QTreeWidgetItem *div = tree->topLevelItem(NumericsRows::DivSchemes);
    if (!div)
        return;
    // The new entry shows the first scheme name, or an empty text if the list is empty, and is not
    // marked.
    combo(div, key, dict.divSchemesNames, dict.divSchemesNames.value(0), false);
    finish(tree);
}

void FvSchemesPage::showFlux(QTreeWidget *tree, bool ticked)
{
    // A null tree or a missing fluxRequired row leaves the loop with nothing to do.
    QTreeWidgetItem *flux = tree ? tree->topLevelItem(NumericsRows::FluxRequired) : nullptr;
    for (int child = 0; flux && child < flux->childCount(); ++child)
        enable(flux->child(child), ticked);
}

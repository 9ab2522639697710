#pragma once

#include "PageBuilder.h"

class FileFvSchemes;

/// The fvSchemes page (rows: NumericsRows): one combo box per scheme
/// section, the fluxRequired switch with its three values, the wall-distance
/// method shown only, and one row per divSchemes entry.
class FvSchemesPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileFvSchemes &dict, const FileFvSchemes &onDisk) const;
    /// Appends a divSchemes entry \a key showing the first scheme choice.
    void addDivScheme(QTreeWidget *tree, const FileFvSchemes &dict, const QString &key) const;
    /// Enables the three fluxRequired values while the switch is \a ticked.
    static void showFlux(QTreeWidget *tree, bool ticked);
};

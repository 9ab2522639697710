#pragma once

#include "PageBuilder.h"

class FileSetFieldsDict;
struct BoxToCell;

/// The initial-fields page (rows: InitialFieldsRows): the water box of
/// setFieldsDict with its bounds and the phase fraction it sets, then a
/// read-only row naming each other region the file holds.
class InitFieldsPage : public PageBuilder
{
public:
    /// The dictionary's box, or a "water" box at zero when it has none.
    QTreeWidget *build(const FileSetFieldsDict &dict, const FileSetFieldsDict &onDisk) const;
    /// Appends the rows of \a box, compared with the box on disk when that
    /// box has the same name.
    void addBox(QTreeWidget *tree, const BoxToCell &box, const FileSetFieldsDict &dict,
                const FileSetFieldsDict &onDisk) const;

private:
    /// The value cell of a region's row that the page does not show.
    static inline const QString keptAsWritten = QStringLiteral("(kept as the file has it)");
    /// A read-only row, after the water box, for each region of \a dict the
    /// page does not show (any but the first box and the surface regions).
    void addRegionsNotShown(QTreeWidget *tree, const FileSetFieldsDict &dict, bool boxShown) const;
};

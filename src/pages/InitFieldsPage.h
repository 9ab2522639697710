#pragma once

#include "PageBuilder.h"

class FileSetFieldsDict;
struct BoxToCell;

/// The initial-fields page (rows: InitialFieldsRows): the water box of
/// setFieldsDict with its bounds and the phase fraction it sets.
class InitFieldsPage : public PageBuilder
{
public:
    /// The dictionary's box, or a "water" box at zero when it has none.
    QTreeWidget *build(const FileSetFieldsDict &dict, const FileSetFieldsDict &onDisk) const;
    /// Appends the rows of \a box, compared with the box on disk when that
    /// box has the same name.
    void addBox(QTreeWidget *tree, const BoxToCell &box, const FileSetFieldsDict &dict,
                const FileSetFieldsDict &onDisk) const;
};

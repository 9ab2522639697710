#pragma once

#include "PageBuilder.h"

class FileFvSolution;
struct TypeFvSolution;

/// The fvSolution page (rows: NumericsRows): the PIMPLE settings, then one
/// row per solver block whose children depend on the block's kind: the
/// alpha.water block, the cellDisplacement group, or a linear solver.
class FvSolutionPage : public PageBuilder
{
public:
    /// A block is compared with the block at the same place on disk.
    QTreeWidget *build(const FileFvSolution &dict, const FileFvSolution &onDisk) const;
    /// Appends the block \a name with \a settings, marked against \a onDisk
    /// (a default record marks every value that is not zero or empty).
    void addSolverBlock(QTreeWidget *tree, const FileFvSolution &dict, const QString &name,
                        const TypeFvSolution &settings, const TypeFvSolution &onDisk) const;
};

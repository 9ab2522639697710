#pragma once

#include "PageBuilder.h"

class FileControlDict;
class FileDecomposeParDict;

/// The Simulation page (rows: SimulationRows): the solver application and
/// the execution type, under which the decomposition is shown for a
/// parallel run (the three counts of a method that cuts by pieces, simple
/// or hierarchical, or the subdomain count of the others).
class SimulationPage : public PageBuilder
{
public:
    /// \a executionType: the project's, "Serial" or "Parallel".
    QTreeWidget *build(const FileControlDict &control, const FileControlDict &controlOnDisk,
                       const FileDecomposeParDict &decompose, const FileDecomposeParDict &decomposeOnDisk,
                       const QString &executionType) const;
    /// Shows the decomposition rows only for a "Parallel" run and enables
    /// the three counts for a method that cuts by pieces, the subdomain count
    /// for the others: the page after a change of execution type or method.
    static void showDecomposition(QTreeWidget *tree, const QString &executionType, const QString &method);
};

#pragma once

#include "PageBuilder.h"

class FileControlDict;

/// The Parameters page (rows: SimulationRows): controlDict's run parameters,
/// the start time under startFrom, three switches and the residuals block.
class ParametersPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileControlDict &dict, const FileControlDict &onDisk) const;
};

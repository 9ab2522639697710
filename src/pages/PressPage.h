#pragma once

#include "PageBuilder.h"

class FileControlDict;
struct Press;

/// The pressure page (rows: SimulationRows): one row per pressure entry of
/// controlDict with its output and sampling settings.
class PressPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileControlDict &dict, const FileControlDict &onDisk) const;
    /// Appends \a entry, compared with the entry of its name on disk (an
    /// empty entry when there is none).
    void addEntry(QTreeWidget *tree, const Press &entry, const FileControlDict &dict,
                  const FileControlDict &onDisk) const;
};

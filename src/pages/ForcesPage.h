#pragma once

#include "PageBuilder.h"

class FileControlDict;
struct Forces;

/// The forces page (rows: SimulationRows): one row per forces entry of
/// controlDict with its output settings, its writeFields switch and its
/// centre of rotation.
class ForcesPage : public PageBuilder
{
public:
    QTreeWidget *build(const FileControlDict &dict, const FileControlDict &onDisk) const;
    /// The entries as the results page lists them: the same rows as plain
    /// texts ("yes" or "no" for writeFields), never green.
    QTreeWidget *buildView(const FileControlDict &dict) const;
    /// Appends \a entry, compared with the entry of its name on disk (an
    /// empty entry when there is none; the centre of rotation is then not marked).
    void addEntry(QTreeWidget *tree, const Forces &entry, const FileControlDict &dict,
                  const FileControlDict &onDisk) const;
};

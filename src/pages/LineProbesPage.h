#pragma once

#include "PageBuilder.h"

class FileControlDict;
class QGroupBox;
class QTableWidget;
struct Sets;

/// The line-probe page (columns: SimulationRows): the table of line probes,
/// each row headed by its name, and the group of fields they save.
class LineProbesPage : public PageBuilder
{
public:
    /// One row per line probe; a cell is green when it differs from the line
    /// probe of the same name on disk (never when there is none).
    QTableWidget *buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const;
    void addLine(QTableWidget *table, const Sets &line, const FileControlDict &onDisk) const;
    /// The line probes as the results page lists them: the same rows, not
    /// editable, never green, each headed by the draw icon and its name.
    QTableWidget *buildView(const FileControlDict &dict) const;
    /// "groupBoxFieldsLineProbes": the check boxes of the line fields.
    QGroupBox *buildFields(const FileControlDict &dict) const;
};

#pragma once

#include "PageBuilder.h"

class FileControlDict;
class QGroupBox;
class QLabel;
class QTableWidget;
struct Sets;

/// The line-probe page (columns: SimulationRows): the table of line probes,
/// each row headed by its name, and the group of fields they save.
class LineProbesPage : public PageBuilder
{
public:
    /// One row per line probe; a cell is green when it differs from the line
    /// probe of the same name on disk (never when there is none). A line
    /// \a dict cannot show in the table's shape (FileControlDict::lineNotShown)
    /// is shown read only.
    QTableWidget *buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const;
    /// Adds the row of \a line; with a \a kept reason the row shows where
    /// the line runs ("1 to 9" in X for a line along x), its cells cannot be
    /// edited and say why.
    void addLine(QTableWidget *table, const Sets &line, const FileControlDict &onDisk,
                 const QString &kept = QString()) const;
    /// The label "lblReadOnly" naming each line of \a table shown read only
    /// and why; null when there is none.
    static QLabel *readOnlyLinesNotice(const QTableWidget *table);
    /// The line probes as the results page lists them: the same rows, not
    /// editable, never green, each headed by the draw icon and its name.
    QTableWidget *buildView(const FileControlDict &dict) const;
    /// "groupBoxFieldsLineProbes": the check boxes of the line fields.
    QGroupBox *buildFields(const FileControlDict &dict) const;
};

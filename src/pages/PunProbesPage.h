#pragma once

#include "PageBuilder.h"

class FileControlDict;
class QGroupBox;
class QTableWidget;
struct Fields;
struct ProbeLocations;

/// The point-probe page (columns: SimulationRows): the table of probes and
/// the group of fields the probes save.
class PunProbesPage : public PageBuilder
{
public:
    /// One row per probe; a cell is green when it differs from the probe of
    /// the same identifier on disk (zeros when there is none).
    QTableWidget *buildTable(const FileControlDict &dict, const FileControlDict &onDisk) const;
    void addProbe(QTableWidget *table, const ProbeLocations &probe, const FileControlDict &onDisk) const;
    /// The probes as the results page lists them: the same rows, not
    /// editable, never green, each headed by the draw icon.
    QTableWidget *buildView(const FileControlDict &dict) const;
    /// "groupBoxFieldsPunProbes": the check boxes of the probe fields.
    QGroupBox *buildFields(const FileControlDict &dict) const;
    /// The field check boxes of a probe page, ticked as \a on says; velocity
    /// and pressure enabled, the turbulence fields not.
    static QList<FieldBox> fieldBoxes(const FileControlDict &dict, const Fields &on);
};

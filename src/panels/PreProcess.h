#pragma once

#include "ClassProcess.h"
#include "WorkflowPage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class DataViewer;
class FileControlDict;
class QCheckBox;
class QGroupBox;
class QLayout;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
struct Forces;
struct Press;
struct ProbeLocations;
struct Sets;

/// The panel of the Preprocess group: the sampling function objects of
/// controlDict on four pages (21 point probes and 22 line probes in tables,
/// 23 forces and 24 pressures in trees) and the free-surface switch.
///
/// Rows are views of the project's controlDict object: each row shows the
/// entry the object stored (under the name it made unique), so a row always
/// edits, saves and removes its own entry. Adding, copying, removing and
/// renaming an entry write controlDict at once; value edits and the field
/// switches are stored in the object at once and written by Save or Save
/// All. Probes are drawn in the viewer as their rows change: point probe i
/// of the viewer is table row i. The row check boxes of the workflow tree
/// are ticked while their page holds entries.
class PreProcess : public ClassProcess
{
    Q_OBJECT

public:
    /// The page indexes (ClassProcess::pageIndex).
    enum PageIndex {
        PagePunProbes = WorkflowPage::PunProbes,
        PageLineProbes = WorkflowPage::LineProbes,
        PageForces = WorkflowPage::Forces,
        PagePress = WorkflowPage::Press
    };

    PreProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);

    /// "Preprocess": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }
    /// The action bar for the running state; the panel has no step of its own.
    void modeVisibleBtnExecution();

    // --- point probes (21) and line probes (22) ---
    /// The page of the point probes: the table and its field group; the
    /// probes are drawn in \a viewer and \a rowCheck is ticked while there are any.
    QLayout *createForm_PunProbes(DataViewer *viewer, QCheckBox *rowCheck);
    QLayout *createForm_LineProbes(DataViewer *viewer, QCheckBox *rowCheck);
    /// Connects the page's field check boxes (done by the page builders
    /// already; calling it again connects nothing twice).
    void connection_PunProbes();
    void connection_LineProbes();
    void setRow_PunProbes(QTableWidget *probeTable, const ProbeLocations &probe);
    void setRow_LineProbes(QTableWidget *lineTable, const Sets &line);
    /// Saves the probes (\a fresh: from a table built afresh, as Save All
    /// does) and the field switches. Returns the save report; a page without
    /// rows gives the warning "Cannot save file because no item has been added".
    QString save_PunProbes(bool fresh);
    QString save_LineProbes(bool fresh);
    /// The free-surface switch of the workflow tree (2: checked): controlDict's
    /// free-surface block added or removed and the file written. Returns the report.
    QString save_FreeSurfaces(int checkState);

    // --- forces (23) and pressures (24) ---
    /// The page of the forces entries; without the mesh's boundary file (no
    /// patches to choose) the central area is hidden, an error shown and an
    /// empty layout returned.
    QLayout *createForm_Forces(QCheckBox *rowCheck);
    QLayout *createForm_Press(QCheckBox *rowCheck);
    QTreeWidget *createTree_Forces();
    QTreeWidget *createTree_Press();
    void setRow_Forces(QTreeWidget *forcesTree, const Forces &entry);
    void setRow_Press(QTreeWidget *pressTree, const Press &entry);
    QString save_Forces(bool fresh);
    QString save_Press(bool fresh);

public slots:
    /// The row buttons of every page frame, dispatched by the open page.
    void on_btnAddRow_clicked();
    void on_btnDeleteRow_clicked();
    void on_btnCopyRow_clicked();
    /// A "writeFields" box: its own entry's row is current (connectCheckRow).
    void stateChanged_chkWriteFields();
    /// An edit of the current cell: checked against the domain box, stored,
    /// drawn and the page marked when accepted.
    void itemChanged_PunProbes();
    void itemSelectionChanged_PunProbes();
    void itemChanged_LineProbes();
    void itemSelectionChanged_LineProbes();
    /// An edit of the current row; a name typed on an entry row renames the entry.
    void itemChanged_Forces();
    void itemChanged_Press();
    /// A field check box: the switches reach the object and the page is marked.
    void stateChanged_FieldsPunProbes();
    void stateChanged_FieldsLineProbes();
    /// The table protocol: a text that is no number is put back (cell red)
    /// and goes no further; anything else reaches the open page's handler.
    void itemChanged(QTableWidgetItem *item);
    void itemSelectionChanged();

private:
    // The table pages.
    /// The frame of a table page with the table and the field group, whose
    /// boxes go to \a fieldsChanged; the frame alone when controlDict or
    /// blockMeshDict is not loaded.
    QLayout *createTablePage(int pageIndex, const QString &pageWord, DataViewer *pageViewer,
                             const std::function<QTableWidget *(const FileControlDict &)> &buildTable,
                             const std::function<QGroupBox *()> &buildFields, void (PreProcess::*fieldsChanged)());
    QTableWidget *pageTable();
    void reconnectTable(QTableWidget *pageTableWidget);
    /// The check boxes of the field group \a groupName of the open page.
    QList<QCheckBox *> fieldBoxes(const QString &groupName) const;
    /// Connects the check boxes of \a group to \a slot, once.
    void connectFieldBoxes(const QGroupBox *group, void (PreProcess::*slot)());
    /// Ticks or unticks the row box of a page (left alone while unknown).
    void setRowChecked(QCheckBox *rowCheck, bool checked);
    /// Point probe \a probe drawn as viewer point probe.id (its row).
    void drawPunProbe(const ProbeLocations &probe);
    void drawLineProbe(const Sets &line);
    void setRow_PunProbes_Default();
    void setCopyRow_PunProbes();
    void delete_PunProbes();
    void setRow_LineProbes_Default();
    void setCopyRow_LineProbes();
    void delete_LineProbes();
    /// A save of a table page: \a save writes it from the table. A page
    /// whose block would sample no field (\a fields gives none) is refused,
    /// naming its workflow row \a rowName.
    QString saveTable(bool fresh, const std::function<QTableWidget *()> &build,
                      const std::function<int(QTableWidget *)> &save, const QString &rowName,
                      QStringList (FileControlDict::*fields)() const);

    // The tree pages.
    /// The page of a tree of entries on patches (23 forces, 24 pressures).
    QLayout *createForm_Patches(int pageIndex, const QString &pageWord);
    /// Connects the combo and check boxes of an entry to the page's handler.
    void connectEntry(QTreeWidget *entryTree, QTreeWidgetItem *entryRow, bool forces);
    /// The patch chosen in "cboAdd", or an empty text (after the error) when none is.
    QString chosenPatch();
    void setRow_Forces_Default();
    void setCopyRow_Forces();
    void delete_Forces();
    void setRow_Press_Default();
    void setCopyRow_Press();
    void delete_Press();
    /// Add Row (or with \a copy Copy Row) of the open tree page: the entry
    /// the object stored on the patch chosen is appended.
    void addEntry(bool copy);
    /// The tree of the forces (or the pressure) entries, connected to the panel.
    QTreeWidget *buildEntryTree(bool forces);
    /// Renames an entry (old name, new name) in the object and the file:
    /// returns why it was refused, and puts the write's status into the int.
    using RenameEntry = std::function<QString(const QString &, const QString &, int *)>;
    /// An edit of the open tree page's current row: a name typed on an entry
    /// row goes to \a rename, any other edit to \a check (true: refused);
    /// an accepted edit marks \a rowButton.
    void entryChanged(const RenameEntry &rename, const std::function<bool(QTreeWidget *)> &check,
                      QPushButton *rowButton);
    /// Remove Row of a tree page: the current row's entry goes from the object
    /// and the file (\a remove answers the write's status); the row stays when
    /// the file could not be written. True when removed.
    bool deleteEntry(const std::function<int(QTreeWidgetItem *)> &remove, QCheckBox *rowCheck);
    /// Renames the entry of \a entryRow to the text typed into its Value
    /// cell, or shows why not; the cell is emptied either way.
    void renameEntry(QTreeWidgetItem *entryRow, const RenameEntry &rename);
    QString saveTree(bool fresh, const std::function<QTreeWidget *()> &build,
                     const std::function<int(QTreeWidget *)> &save);

    bool controlFilesMissing() const;
    /// A line for each point probe that lies inside a closed surface of
    /// Import Geometry; empty when none does.
    QString probesInSurfaces();
    /// The point probes (or, with \a lines, the line probes) that lie
    /// outside the mesh across y (an extrusion narrower than the flume),
    /// named in one sentence; empty when none does or there is no mesh yet.
    QString outsideTheMesh(bool lines);
    /// A save's \a report with \a warning: in the report for Save All
    /// (\a fresh), else in a box.
    QString withWarning(const QString &report, const QString &warning, bool fresh);

    QString name;
    QPointer<QCheckBox> chkPunProbes;
    QPointer<QCheckBox> chkLineProbes;
    QPointer<QCheckBox> chkForces;
    QPointer<QCheckBox> chkPress;
};

#pragma once

#include "ClassProcess.h"

#include <QString>

class DataViewer;
class QLayout;
class QTreeWidget;

/// The panel of the Mesh group: its pages (0 block mesh; 1 to 5 the imported
/// geometry, refinement, castellated controls, extrusion and patches) and
/// the five meshing steps of the action bar.
///
/// Each page is a tree built from the project's in-memory case files and
/// marked against the files on disk; an accepted edit is stored in the
/// project's object at once, redrawn in the viewer and marks the page's row
/// button; Save (saveRow) and Save All (saveMarkedPages) write the files.
class Mesh : public ClassProcess
{
    Q_OBJECT

public:
    Mesh(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);

    /// "Mesh": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }

    /// Every page builder calls it first: the action bar for the running
    /// state, then the Mesh steps that may run now (blockMesh when no run is
    /// in progress; checkMesh also needs the mesh; surfaceFeatureExtract,
    /// snappyHexMesh and extrudeMesh also snappyHexMeshDict).
    void modeVisibleBtnExecution();

    // --- block-mesh page (0) ---
    /// Builds the page around the tree and stores \a viewer for the redraws;
    /// the page is marked unsaved when blockMeshDict is missing on disk.
    /// Returns the layout the caller installs in the central area.
    QLayout *createForm_BlockMesh(DataViewer *viewer);
    /// The page's tree, its rows marked against blockMeshDict on disk and its
    /// switches connected to this panel.
    QTreeWidget *createTree_BlockMesh();
    /// Writes blockMeshDict from the page's tree (\a fresh: from a tree built
    /// afresh) and, for a dynamic mesh whose dynamicMeshDict is missing, that
    /// dictionary too. Returns the save report.
    QString save_BlockMesh(bool fresh);

public slots:
    void on_btnExecBlockMesh_clicked();
    void on_btnExecSurfaceExtract_clicked();
    void on_btnExecSnappyHexMesh_clicked();
    void on_btnExecCheckMesh_clicked();
    void on_btnExecExtrudeMesh_clicked();
    /// The "Space Mesh" switch: the project's mesh space (written to the
    /// project file) and both "Ny" rows (1, disabled in 2D), stored.
    void changeItem_DimensionMesh(const QString &spaceMesh);
    /// The "Type Mesh" switch: the dictionary rearranged for one or two
    /// blocks, the second block's rows and the Dynamic Mesh page shown for a
    /// dynamic mesh, the project's mesh type written to the project file.
    void changeItem_TypeMesh(const QString &typeMesh);
    void stateChanged_chkConvertM();
    /// An edit of the block-mesh tree's current row: checked and stored, the
    /// domain redrawn and the page marked when accepted.
    void itemChanged_BlockMesh();

private:
    /// Starts \a code unless a patch role the mesh type needs is unassigned.
    void executeWithRoles(const QString &code);
    /// Shows and stores 1 in the "Ny" row of \a group, enabled or not.
    void setCountY(QTreeWidget *blockTree, const QString &group, bool enabled);
    QTreeWidgetItem *blockRow(QTreeWidget *blockTree, const QString &group, const QString &name) const;

    QString name;
};

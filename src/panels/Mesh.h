#pragma once

#include "ClassProcess.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class ClassFileText;
class ClassPatches;
class DataViewer;
class QLayout;
class QTreeWidget;
struct Geometry;
struct RefinemenRegions;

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
    /// Builds the page around the tree and stores \a viewer for the redraws.
    /// Returns the layout the caller installs in the central area.
    QLayout *createForm_BlockMesh(DataViewer *viewer);
    /// The page's tree, its rows marked against blockMeshDict on disk and its
    /// switches connected to this panel.
    QTreeWidget *createTree_BlockMesh();
    /// Writes blockMeshDict from the page's tree (\a fresh: from a tree built
    /// afresh) and, for a dynamic mesh whose dynamicMeshDict is missing, that
    /// dictionary too. Returns the save report.
    QString save_BlockMesh(bool fresh);

    // --- imported-geometry page (1): the STL obstacles of snappyHexMeshDict ---
    QLayout *createForm_ImportGeometry(DataViewer *viewer);
    QTreeWidget *createTree_ImportGeometry();
    /// Appends the rows of surface \a g (nothing unless it is an STL surface).
    void setRow_ImportGeometry(QTreeWidget *geometryTree, const Geometry &g);
    /// Add Row: an STL file picked in the file dialog is checked against the
    /// dictionary's naming rules, copied into constant/triSurface (a different
    /// file of that name there, and its OBJ twin, replaced only when the user
    /// agrees) and registered in the dictionary, which is written at once.
    void setRow_ImportGeometry_Default();
    /// Remove Row: the surface of the current row leaves the viewer, the
    /// dictionary (written at once) and the tree; its files stay.
    void delete_ImportGeometry();
    QString save_ImportGeometry(bool fresh);

    // --- refinement page (2): the box regions of snappyHexMeshDict ---
    QLayout *createForm_Refinement(DataViewer *viewer);
    QTreeWidget *createTree_Refinement();
    /// Appends the rows of region \a r (nothing unless it is a box).
    void setRow_Refinement(QTreeWidget *regionTree, const RefinemenRegions &r);
    /// Add Row: a zero box "Refinement" + the first unused number, written at once.
    void setRow_Refinement_Default();
    /// The corners of a region added by Add Row.
    std::array<double, 6> newRegionCorners() const;
    /// Copy Row: the current region with the values shown, under "CopyOf" +
    /// its name, registered and written like any region.
    void setCopy_Refinement();
    /// Remove Row: the current region leaves the viewer, the dictionary
    /// (written at once) and the tree.
    void delete_Refinement();
    QString save_Refinement(bool fresh);

    // --- castellated-controls page (3) ---
    QLayout *createForm_CastellatedMeshControls();
    QTreeWidget *createTree_CastellatedMeshControls();
    /// Refused (nothing written, the page stays marked) while locationInMesh
    /// lies outside the domain.
    QString save_CastellatedMeshControls(bool fresh);

    /// Keeps locationInMesh where snappyHexMesh can start from: a point
    /// outside the domain (the block mesh as held), or inside the box of the
    /// surface \a imported, moves inside the domain and away from every
    /// imported surface, into snappyHexMeshDict when it exists. The report
    /// says where it moved and why, and the file written; empty when it stays.
    QString keepLocationInMesh(const Geometry *imported = nullptr);

    // --- extrusion page (4): extrudeMeshDict, its patches from the mesh ---
    QLayout *createForm_ExtrudeMesh();
    /// Without the mesh's boundary file: an error box, the central area
    /// hidden and an empty tree.
    QTreeWidget *createTree_ExtrudeMesh();
    QString save_ExtrudeMesh(bool fresh);

    // --- patches page (5): each mesh patch's conditions in the field files ---
    QLayout *createForm_Patches();
    /// Without the mesh's boundary file or the patch roles: an error box, the
    /// central area hidden and an empty tree. The rows of a patch the boundary
    /// file makes "empty" are disabled.
    QTreeWidget *createTree_Patches();
    /// Writes alpha.water, U and p_rgh (stopping at the first that fails),
    /// then pointDisplacement on a dynamic mesh and porosityIndex when porous
    /// regions exist. One report line per file, in that order; a file not
    /// written says why, and the page keeps its mark.
    QString save_Patches(bool fresh);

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

    void on_btnAddRow_clicked();
    void on_btnDeleteRow_clicked();
    void on_btnCopyRow_clicked();
    /// A level edit: checked and stored; the surface drawn and the page marked when accepted.
    void itemChanged_ImportGeometry();
    /// A region edit: checked and stored; the box redrawn and the page marked when accepted.
    void itemChanged_Refinement();
    void itemChanged_CastellatedMeshControls();
    void stateChanged_chkAllowFree();
    void itemChanged_ExtrudeMesh();
    /// The condition picked in a field's combo box of the current patch
    /// enables the value rows it uses; then the edit is checked.
    void itemChanged_AlphaWater(const QString &typePatch);
    void itemChanged_U(const QString &typePatch);
    void itemChanged_Prgh(const QString &typePatch);
    void itemChanged_PointDisplacement(const QString &typePatch);
    void itemChanged_PorosityIndex(const QString &typePatch);
    void itemChanged_PointDisplacement_MotionType();
    /// A vector editor's edit: \a objectName is patch, field and editor name
    /// joined by "/" (no OpenFOAM word holds one), so the "value" row of that
    /// field under exactly that patch becomes current and is checked.
    void editingFinished_VectorPatches(const QString &objectName);
    /// An edit of the patches page's current row, checked by its field file.
    void itemChanged_Patches();

private:
    /// The row buttons of a page's frame.
    enum class RowButtons { None, AddRemove, AddCopyRemove };
    /// What builds one page: its index, the first word of its title, its row
    /// buttons, the check that a case file it needs was not loaded (error box
    /// naming the folder) and its tree.
    struct PageForm {
        int index;
        QString word;
        RowButtons buttons;
        std::function<bool()> lacksFiles;
        std::function<QTreeWidget *()> createTree;
    };
    /// Every createForm_: the page index set, the Mesh steps enabled as they
    /// may run, the frame titled "<word> Attributes", then (unless a file is
    /// lacking) the tree. Opening a page marks nothing: only an edit does.
    QLayout *createForm(const PageForm &form);

    /// Starts \a code unless a patch role the mesh type needs is unassigned.
    void executeWithRoles(const QString &code);
    /// Makes surfaceFeatureExtractDict list every imported STL surface
    /// (written now when it exists and lacks one). False, with an error box,
    /// when there is no surface to extract or the file could not be written.
    bool listSurfacesToExtract();
    /// Shows and stores the "Ny" count of \a group: 1, disabled, for 2D;
    /// countAcrossY(), enabled, for 3D.
    void setCountY(QTreeWidget *blockTree, const QString &group, bool enabled);
    /// The cells across y a switch to 3D gives \a group: the file's count
    /// when it has more than one, else a new mesh's.
    int countAcrossY(const QString &group) const;
    QTreeWidgetItem *blockRow(QTreeWidget *blockTree, const QString &group, const QString &name) const;
    /// Writes a missing dynamicMeshDict for the inlet patch (a dynamic mesh's
    /// first save); its report line, empty when the file exists.
    QString saveMissingDynamicMeshDict();
    /// Makes constant/dynamicMeshDict follow the mesh type after a save of
    /// the page: written when a dynamic mesh has none, its mesh made to move
    /// or to stand still; its report line, empty when nothing was written.
    QString saveMeshMotion();

    // imported geometry
    /// Brings \a chosen into triSurface under its own name with a new OBJ
    /// twin and lists it: a surface OpenFOAM cannot read is refused, and a
    /// different file of that name there is replaced only when the user agrees.
    void importSurface(const QString &chosen, QTreeWidget *geometryTree);
    void drawSurface(const Geometry &surface);
    /// The current row's top-level row, selected; null (error box) without one.
    QTreeWidgetItem *currentTopRow(QTreeWidget *pageTreeWidget);

    // extrusion and patches
    /// Why the page cannot be built now (no boundary file; for the patches
    /// also no patch roles); empty when it can.
    QString extrusionUnavailable() const;
    /// The slab the saved extrusion asks for is not as wide as the block
    /// mesh, and what then lies outside it; empty when it is.
    QString narrowerExtrusion() const;
    QString patchesUnavailable() const;
    /// The page's tree from \a build (connected to this panel); when \a reason
    /// says why it cannot be built, an error box, the central area hidden and
    /// an empty tree instead.
    QTreeWidget *treeUnless(const QString &reason, const std::function<QTreeWidget *()> &build);
    QTreeWidget *buildExtrudeTree();
    bool lacksExtrusionFiles() const;
    QTreeWidget *buildPatchesTree();
    /// The field files the patches page shows, in its order (pointDisplacement
    /// on a dynamic mesh, porosityIndex with porous regions).
    QList<ClassPatches *> patchFields() const;
    /// The top-level row named exactly \a patch; null when none.
    QTreeWidgetItem *patchRow(QTreeWidget *patchesTree, const QString &patch) const;
    bool hasPorousRegions() const;
    /// True, after an error box naming the folder, when a case file the
    /// patches page uses was not loaded.
    bool lacksPatchFiles() const;
    ClassPatches *patchField(const QString &fieldName) const;
    /// Connects the field combos, motion combos and vector editors of \a patchesTree.
    void connectPatchRows(QTreeWidget *patchesTree);
    void changePatchType(const std::function<void(const QString &patch, QTreeWidgetItem *fieldRow)> &setStyle);
    /// A fresh tree for Save All marks the rows the page never marks (combo and
    /// check-box choices) when the object's choice differs from the file, so
    /// Save All writes them as Save does.
    void markExtrudeChoices(QTreeWidget *extrudeTree);
    void markCastellatedChoices(QTreeWidget *controlsTree);
    /// Why locationInMesh as held cannot be meshed from: outside the domain.
    /// Empty when it lies inside.
    QString locationOutsideDomain() const;
    /// Why locationInMesh as held would mesh the wrong region: inside an
    /// imported closed surface, or in a block-mesh cell a surface passes
    /// through. Empty when it lies clear of every surface.
    QString locationInSurface();
    /// Paints the combo-box or check-box row green, as an accepted choice.
    void markChoice(QTreeWidgetItem *row);

    /// The report line of \a path not saved because of \a reason.
    static QString notSavedReport(const QString &path, const QString &reason);

    QString name;
};

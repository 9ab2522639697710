#pragma once

#include "ClassProcess.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class ClassFileText;
class ClassTurbulence;
class DataViewer;
class FileWaveProperties;
class QCheckBox;
class QGridLayout;
class QLayout;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;
struct BoxToCell;
struct PorosityDict;
struct SurfaceToCell;
struct TypeFvSolution;

/// The panel of the Numerical Setup group: the physical and numerical
/// dictionaries of the case (pages 6 fluids, 7 gravity, 8 waves, 9 dynamic
/// mesh, 10 turbulence, 11 porous zones, 12 mangroves, 13 initial water,
/// 14 fvSchemes, 15 fvSolution) and the two steps topoSet and setFields.
///
/// Each page is a tree built from the project's in-memory case files and
/// marked against the files on disk; an accepted edit is stored in the
/// project's object at once and marks the page's row button; Save (saveRow)
/// and Save All (saveMarkedPages) write the files. Adding or removing a
/// porous zone, a divSchemes entry or a solver block writes its files at once.
///
/// The class is spread over files by page: NumericalSetup.cpp (class, page
/// table, steps, row buttons), NumericalSetupPhysics.cpp (6, 7, 9),
/// NumericalSetupPorous.cpp (11, 12), NumericalSetupInitFields.cpp (13),
/// NumericalSetupFvSchemes.cpp (14), NumericalSetupFvSolution.cpp (15),
/// NumericalSetupWaveProp.cpp (8, its chart drawn by WaveTheoryChart) and
/// NumericalSetupTurbulence.cpp (10).
class NumericalSetup : public ClassProcess
{
    Q_OBJECT

public:
    NumericalSetup(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);
    /// Closes the wave-theory charts the panel opened.
    ~NumericalSetup() override;

    /// "NumSetup": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }

    /// The Porous row's check box, handed over by createForm_Porous (null
    /// before): it is ticked exactly while porous zones exist.
    QCheckBox *chkPorous = nullptr;

    /// Every page builder calls it right after setting the page: the action
    /// bar for the running state, then setFields when no run is in progress
    /// and the mesh exists. topoSet stays disabled.
    void modeVisibleBtnExecution();

    // --- fluids page (6) ---
    QLayout *createForm_FluidsProp();
    QTreeWidget *createTree_FluidsProp();
    QString save_FluidsProp(bool fresh);

    // --- gravity page (7) ---
    QLayout *createForm_Gravity();
    QTreeWidget *createTree_Gravity();
    QString save_Gravity(bool fresh);

    // --- wave page (8) ---
    /// The wave maker's and the absorbing patch's blocks of waveProperties and
    /// the button of the wave-theory chart. Without the mesh's boundary file
    /// the central area is hidden and an error box says blockMesh must run first.
    QLayout *createForm_WaveProp();
    /// The page's tree; null (after the error box unless \a quiet) when the
    /// mesh's boundary file does not exist.
    QTreeWidget *createTree_WaveProp(bool quiet = false);
    QString save_WaveProp(bool fresh);
    /// Hunt's wave length and wave number (L, k) of period \a T in depth \a h.
    static QPair<double, double> waveNumHunt(double T, double h);
    /// Opens a window with Le Mehaute's diagram and the wave of height \a H,
    /// depth \a h and period \a T on it. Unless all three are positive numbers
    /// an error box refuses. Returns the window (deleted when closed); null when none opened.
    QMainWindow *waveTheoryRangeAplocability(double H, double h, double T);

    // --- turbulence page (10) ---
    /// The simulation type and RAS model of turbulenceProperties and the k,
    /// epsilon, omega and nut conditions per patch. Without the mesh's
    /// boundary file: an error box, the central area hidden and an empty
    /// layout (nothing to install).
    QLayout *createForm_Turbulence();
    /// The page's tree; null (after the error box unless \a quiet) when the
    /// mesh's boundary file does not exist.
    QTreeWidget *createTree_Turbulence(bool quiet = false);
    /// Shows the rows simulation \a type and RAS \a model use, and switches each
    /// patch's value rows by the condition its combo box shows. The mesh's
    /// "empty" patches stay hidden.
    void setStyleTurb(QTreeWidget *turbulenceTree, const QString &type, const QString &model);
    /// k, epsilon or omega, nut (for RAS) and turbulenceProperties, one report line each.
    QString save_Turbulence(bool fresh);

    // --- dynamic-mesh page (9) ---
    /// Without the mesh's boundary file the central area is hidden and an
    /// error box says blockMesh must run first; the page then holds an empty
    /// tree that is not the page tree.
    QLayout *createForm_DynamicMeshDict();
    /// The page's tree; null (after the error box unless \a quiet) when the
    /// mesh's boundary file does not exist.
    QTreeWidget *createTree_DynamicMeshDict(bool quiet = false);
    QString save_DynamicMeshDict(bool fresh);

    // --- porous page (11) ---
    /// \a chk is the Porous row's check box: it shows whether zones exist.
    QLayout *createForm_Porous(DataViewer *viewer, QCheckBox *chk);
    /// The zones' rows; zones and surface regions out of step give an empty
    /// tree (after an error box unless \a quiet). Sets chkPorous by whether rows exist.
    QTreeWidget *createTree_Porous(bool quiet = false);
    void setRow_Porous(QTreeWidget *tree, PorosityDict zone, const SurfaceToCell &region);
    /// Add Row: an STL file chosen in the file dialog becomes a new zone.
    void setRow_Porous_Default();
    void delete_Porous();
    QString save_Porous(bool fresh);

    // --- mangroves page (12) ---
    QLayout *createForm_Mangroves();
    void setRow_Mangroves(QTreeWidget *tree);
    void setRow_Mangroves_Default();
    /// Nothing is written: the report is empty.
    QString save_Mangroves();

    // --- initial-fields page (13) ---
    QLayout *createForm_InitFields(DataViewer *viewer);
    QTreeWidget *createTree_InitFields();
    void setRow_InitFields(QTreeWidget *tree, const BoxToCell &box);
    void setRow_InitFields_Default();
    QString save_InitFields(bool fresh);

    // --- fvSchemes page (14) ---
    QLayout *createForm_FvSchemes();
    QTreeWidget *createTree_FvSchemes();
    void setNew_FvSchemes_DivSchemes();
    void delete_FvSchemes();
    QString save_FvSchemes(bool fresh);

    // --- fvSolution page (15) ---
    QLayout *createForm_FvSolution();
    QTreeWidget *createTree_FvSolution();
    void setTree_FvSolution_TypeDefault(QTreeWidget *tree, const QString &block, const TypeFvSolution &settings,
                                        const TypeFvSolution &onDisk);
    void setNew_FvSolution_Solver();
    /// Adds block \a name (and its "Final" twin when it has one) to the
    /// object and the file, then its rows. False, with the reason shown and
    /// no row added, when the file could not be written.
    bool addSolverBlocks(QTreeWidget *solution, const QString &name);
    void delete_FvSolution();
    QString save_FvSolution(bool fresh);

public slots:
    void on_btnAddRow_clicked();
    void on_btnDeleteRow_clicked();
    void on_btnExecTopoSet_clicked();
    void on_btnWaveTheoryRange_clicked();
    void on_btnExecSetFields_clicked();
    void itemChanged_SetTurb(const QString &currentText);
    void itemChanged_RasModel(const QString &currentText);
    void itemChanged_K(const QString &typePatch);
    void itemChanged_Epsilon(const QString &typePatch);
    void itemChanged_Omega(const QString &typePatch);
    void itemChanged_Nut(const QString &typePatch);
    void stateChanged_chkWaveGeneration(int state);
    void itemChanged_cbo_WaveModelWaveGeneration(const QString &waveModel);
    void stateChanged_chkAbsWaveGeneration();
    void stateChanged_chkRestWaveGeneration(int state);
    void stateChanged_chkWaterDepthWaveGeneration(int state);
    void on_btn_LoadBjs_clicked();
    void on_btn_LoadEjs_clicked();
    void on_btn_LoadWavePeriods_clicked();
    void on_btn_LoadWaveHeights_clicked();
    void on_btn_LoadWavePhases_clicked();
    void on_btn_LoadWaveDirs_clicked();
    void stateChanged_chkWaveAbsorption(int state);
    void itemChanged_WaveProp();
    void itemChanged_Turbulence();

    void itemChanged_FluidsProp();
    void itemChanged_Gravity();
    void itemChanged_DynamicMeshDict();
    void itemChanged_Porous();
    void itemChanged_InitFields();
    void itemChanged_FvSchemes();
    void itemChanged_FvSolution();
    void stateChanged_chkFluxRequired(int state);
    void stateChanged_chkAlphaOuterCorrectors();
    void stateChanged_chkCacheAgglomeration();
    void itemChanged_solver(const QString &solver);
    /// The fvSchemes page shows its Add/Remove row only while the current
    /// row is the eighth of its level (the divSchemes row or its entries).
    void itemSelectionChanged();

protected:
    /// The first steps of every page: the page index, the action bar, and the
    /// frame with its title ("<word> Attributes"), with the Add/Remove row
    /// buttons and the "cboAdd" list when \a rowButtons.
    QGridLayout *openPage(int index, const QString &word, bool rowButtons = false,
                          const QStringList &addList = QStringList());

private:
    // --- wave page ---
    void connectWavePage(QTreeWidget *waves);
    /// \a button (a list's "Load" button) makes its row current, then runs \a load.
    void connectLoadButton(QPushButton *button, void (NumericalSetup::*load)());
    /// The list file the user picks goes through \a import; cancelling does nothing.
    void loadWaveList(bool (FileWaveProperties::*import)(const QString &));
    /// The generation row named \a key; null when the page has none.
    QTreeWidgetItem *generationRow(QTreeWidget *waves, const QString &key) const;

    // --- turbulence page ---
    /// turbulenceProperties, boundary, k, epsilon, omega or nut not loaded:
    /// true, after lacksFiles' error box.
    bool turbulenceFilesMissing() const;
    void connectTurbulencePage(QTreeWidget *turbulenceTree);
    /// The mesh's patches of type "empty": a 2D flume's front and back carry no conditions.
    QStringList emptyPatches() const;
    /// The project's k, epsilon, omega or nut by the file's name; null for another name.
    ClassTurbulence *turbulenceField(const QString &fieldName) const;
    /// Enables the value rows of \a fieldRow (k, epsilon, omega or nut under a patch) for \a type.
    void styleCondition(QTreeWidgetItem *fieldRow, const QString &type) const;
    /// Stores in \a fields the condition the rows of the hidden empty patches show.
    void keepEmptyPatches(QTreeWidget *turbulenceTree, const QList<ClassTurbulence *> &fields) const;
    /// A patch condition picked in a field row's combo box.
    void conditionChanged(const QString &type);
    /// Validates and stores the turbulence tree's current row; true when refused.
    bool checkTurbulenceEdit(QTreeWidget *turbulenceTree);

    /// Without the mesh's boundary file: true, after the error box "blockMesh
    /// first" (its two sentences joined by \a joint) unless \a quiet.
    bool lacksMesh(bool quiet, const QString &joint) const;
    /// What a page of patches shows before the mesh exists: an empty tree
    /// that is no page tree, so neither an edit nor Save reaches a file; the
    /// input area is hidden.
    QTreeWidget *meshlessTree();

    // --- porous zones and numerics ---
    /// The "cboAdd" list of the open page, or null.
    QComboBox *addList() const;
    /// fvSolution page: the combo and check boxes of a block row to their handlers.
    void connectSolverBlock(QTreeWidgetItem *blockRow);
    /// Porous page: the surface region of the tree's current row drawn in the viewer.
    void drawPorousRegion(QTreeWidget *porousTree);
    /// Every mesh patch, by its mesh type, gets a porosityIndex entry.
    void completePorosityIndex();
    /// Refuses (error box) an STL name setFieldsDict cannot hold or that
    /// names an existing region. True when the file may be added.
    bool acceptPorousSurface(const QString &fileName);
    /// The porous page's objects (porosityDict, boundary, setFieldsDict,
    /// porosityIndex): true, after lacksFiles' error box, when one was not loaded.
    bool porousFilesMissing() const;

    QString name;
    /// The wave-theory charts still open; closed with the panel.
    QList<QPointer<QMainWindow>> charts;
};

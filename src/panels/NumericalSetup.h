#pragma once

#include "ClassProcess.h"

#include <QString>
#include <QStringList>

#include <functional>

class ClassFileText;
class DataViewer;
class QCheckBox;
class QGridLayout;
class QLayout;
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
/// NumericalSetupFvSchemes.cpp (14), NumericalSetupFvSolution.cpp (15); the
/// wave and turbulence pages have their own files.
class NumericalSetup : public ClassProcess
{
    Q_OBJECT

public:
    NumericalSetup(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent = nullptr);

    /// "NumSetup": the main window finds the panel of the open page by it.
    QString nameClass() const { return name; }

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

    // --- dynamic-mesh page (9) ---
    /// Without the mesh's boundary file the central area is hidden and an
    /// error box says blockMesh must run first; the page then holds an empty
    /// tree that is not the page tree.
    QLayout *createForm_DynamicMeshDict();
    /// The page's tree; null (after the error box unless \a quiet) when the
    /// mesh's boundary file does not exist.
    QTreeWidget *createTree_DynamicMeshDict(bool quiet = false);
    QString save_DynamicMeshDict(bool fresh);

public slots:
    void on_btnAddRow_clicked();
    void on_btnDeleteRow_clicked();
    void on_btnExecTopoSet_clicked();
    void on_btnExecSetFields_clicked();

    void itemChanged_FluidsProp();
    void itemChanged_Gravity();
    void itemChanged_DynamicMeshDict();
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
    QString name;
};

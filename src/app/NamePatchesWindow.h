#pragma once

#include "MyTree.h"
#include "SupportFunctions.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class ProcessProject;
class QTreeWidget;
class QVBoxLayout;

/// The patch-role dialog: one row per role of the project's mesh type (six on
/// a static mesh, ten on a dynamic one), each with a choice of the mesh's
/// patches. A choice that would give a patch too many roles is refused at
/// once; OK hands the complete assignment to the project model, which writes
/// it to the project file and applies it to the mesh's boundary file and the
/// field files (2D front and back "empty"), and closes the window; Cancel
/// closes it.
///
/// A parentless, modeless window that does not keep the application running.
/// The project is watched: once it is gone, OK closes without writing.
class NamePatchesWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window for \a project's mesh type, boundary patches and
    /// current roles, with the main window's \a palette.
    NamePatchesWindow(ProcessProject *project, const QPalette &palette);

    void createBodyNamePatches(QVBoxLayout *box);
    void bodyNamePatches_Static(QTreeWidget *tree);
    void bodyNamePatches_Dynamic(QTreeWidget *tree);
    void createBtnNamePatches(QVBoxLayout *box);

    /// The patch each row shows ("-- Select --" when none), in row order.
    void getNamePatchesValues_Static(QString &inlet, QString &outlet, QString &front, QString &back,
                                     QString &bottom, QString &top) const;
    void getNamePatchesValues_Dynamic(QString &inlet, QString &outlet, QString &front1, QString &front2,
                                      QString &back1, QString &back2, QString &bottom1, QString &bottom2,
                                      QString &top1, QString &top2) const;

    /// True when \a patch, just chosen in some row, is refused: on a static
    /// mesh a patch serves one role, or both front and back; on a dynamic
    /// mesh the inlet's or the outlet's patch serves no other role, any other
    /// patch at most two.
    /// "-- Select --" and "sides" are always accepted.
    bool checkNamePatches_Static(const QString &patch) const;
    bool checkNamePatches_Dynamic(const QString &patch) const;
    bool checkNamePatches_CurrentIndexChanged(const QString &patch) const;

    void okNamePatches_Static();
    void okNamePatches_Dynamic();

signals:
    /// A line for the run log: the mesh's boundary file was rewritten.
    void logged(const QString &line);

public slots:
    /// The choice of the sending row's combo box; a refused one goes back to "-- Select --".
    void indexChanged_namePatches(const QString &patch);
    void on_btnOk_NamePatches_clicked();
    void on_btnCancel_NamePatches_clicked();

private:
    QStringList rowPatches() const;
    void assignInRowOrder(const QList<QString *> &values) const;
    void addRows(QTreeWidget *tree, const QStringList &roles, const QStringList &icons);
    /// False (after the error box) while some row has no patch.
    bool allAssigned(const QStringList &patches) const;
    /// The assignment's effect on the mesh and the field files
    /// (ProcessProject::refreshBoundary); a file not written is shown, the
    /// boundary file rewritten is logged.
    /// True when the role lines were written; else the reason in an error box.
    bool rolesWritten(bool written);
    void applyRolesToMesh();

    QPointer<ProcessProject> project;
    QString typeMesh;
    QTreeWidget *treeNamePatches = nullptr;
    MyTree tree;
    SupportFunctions support;
};

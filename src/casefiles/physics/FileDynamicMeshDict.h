#pragma once

#include "ClassFile.h"

#include <QPair>
#include <QString>
#include <QStringList>

class QTreeWidget;

/// constant/dynamicMeshDict: the moving paddle's motion solver. Only the patch
/// of the inverse-distance diffusivity is edited; the rest is fixed text.
class FileDynamicMeshDict : public ClassFile
{
    Q_OBJECT

public:
    FileDynamicMeshDict(const QString &projectDir, QObject *parent = nullptr);

    void setInit();
    QString dynamicFvMesh() const;
    QString motionSolverLibs() const;
    QString solver() const;
    /// The key the motion solver was read from: "motionSolver", v1912's, or
    /// the older "solver" in a file without it.
    QString solverKey() const { return solverKeyRead; }
    /// (diffusivity type, diffusivity patch).
    QPair<QString, QString> displacementLaplacianCoeffs() const;
    /// False when the file read holds no diffusivity (a mesh that refines,
    /// say): the pair above is then no value of the file's.
    bool hasDiffusivity() const { return diffusivityRead; }

    QString createString_FileDefault() const override;
    /// 0 read, 1 the file is missing (values unchanged), -1 no "FoamFile" line.
    int load() override;
    /// Writes the page's diffusivity patch when it was edited, then save().
    int save_DynamicMeshDict(QTreeWidget *treeWidget);
    /// Stores the patch of the page's diffusivity row; never rejects (false).
    bool checkValues(QTreeWidget *treeWidget);
    /// Makes the diffusivity follow the inlet patch \a patch: 1 when it already
    /// does (nothing written), else the result of save().
    int save_BlockMesh(const QString &patch);
    /// The diffusivity's patch becomes \a patch, the moving one, in the
    /// object and in the lines when read; nothing is written. An empty name
    /// keeps the patch held: "inverseDistance ()" names none to move.
    void setMovingPatch(const QString &patch);
    /// Whether the file read makes the mesh move: a dynamicFvMesh other than
    /// staticFvMesh (false while no file was read).
    bool movesMesh() const;
    /// Whether the solver reads 0/pointDisplacement with this mesh: a motion
    /// solver that moves the points by their displacement (displacement...,
    /// sixDoFRigidBodyMotion, rigidBodyMotion), an overset mesh, or the
    /// window's own motion while no file was read. A mesh that stands still, that refines
    /// (dynamicRefineFvMesh) or moves as a solid body reads none.
    bool readsPointDisplacement() const;
    /// Makes the file's mesh move (the motion solver's mesh) or stand still
    /// (staticFvMesh), the rest of the file kept: 1 when it already does
    /// (nothing written), else the result of save().
    int save_MeshMotion(bool moves);

    const QString keyDynamicFvMesh = QStringLiteral("dynamicFvMesh");
    const QString keyMotionSolverLibs = QStringLiteral("motionSolverLibs");
    const QString keySolver = QStringLiteral("solver");
    const QString keyMotionSolver = QStringLiteral("motionSolver");
    const QString keyDisplacementLaplacianCoeffs = QStringLiteral("displacementLaplacianCoeffs");
    const QString keyType = QStringLiteral("type");
    const QString keyDiffusivity = QStringLiteral("diffusivity");

private:
    /// Puts the held type and \a patch on the diffusivity line of the lines.
    void setDiffusivityLine(const QString &patch);

    const QString movingMesh = QStringLiteral("dynamicMotionSolverFvMesh");
    const QString staticMesh = QStringLiteral("staticFvMesh");

    QString dynamicFvMeshValue;
    QString motionSolverLibsValue;
    QString solverValue;
    QString solverKeyRead = keySolver;
    QString diffusivityType;
    QString diffusivityPatch;
    bool diffusivityRead = true;
};

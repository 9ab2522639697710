#pragma once

#include <QString>
#include <QStringList>

/// The patches a case's fields name that its mesh does not have. A case
/// received from elsewhere may make part of its mesh with its own scripts
/// (damBreakPorousBaffle's Allrun runs "createBaffles -overwrite" after
/// setFields, making porous_half0 and porous_half1; damBreakWithObstacle's
/// cuts its obstacle out with topoSet and subsetMesh): run without them,
/// the solver passes over those entries and runs another case than the one
/// received, and says nothing. The window runs no script of a case; it
/// names what the fields expect, and the lines of the case's scripts that
/// make it, or that make the mesh with programs the window does not run.
/// Where the scripts make the mesh as the window does (blockMesh alone, as
/// capillaryRise's Allrun; a case without a script is meshed so), the case
/// runs without those patches too, and nothing is asked.
///
/// The fields are read as OpenFOAM expands them (includes, the
/// installation's #includeEtc files, whose entries stand for types of
/// patches, "$" copies) before a name is taken for a patch.
///
/// Reads fields (which may be large), the mesh's boundary file and the
/// case's scripts, each through the bounded opener: a worker's task. No
/// state; any thread.
namespace AbsentPatches {

struct Absent
{
    /// The patch names, in the order the fields give them first.
    QStringList patches;
    /// The field files that name them, relative to the case.
    QStringList fields;
    /// Where the case's scripts make them: "Allrun, line 10: runApplication
    /// createBaffles -overwrite"; empty when no script does.
    QString script;
    /// Where, no line making them, the case's scripts make or cut the mesh
    /// with programs the window does not run ("Allrun, line 10:
    /// runApplication subsetMesh -overwrite c0 -patch walls").
    QString cuts;
    /// Where, neither, the scripts make the mesh as the window does
    /// ("Allrun, line 6: runApplication blockMesh"), or the case has none
    /// (OpenFOAM meshes it with blockMesh alone): the case runs without the
    /// patches too, and nothing is asked.
    QString madeAlike;

    /// Nothing to ask: no patch missing, or missing in the case as received too.
    bool isEmpty() const { return patches.isEmpty() || (script.isEmpty() && cuts.isEmpty() && !madeAlike.isEmpty()); }
    /// What the fields expect and where it is made, in sentences: "The
    /// fields name patches the mesh (constant/polyMesh) does not have: ...";
    /// empty when isEmpty().
    QString said() const;
};

/// The patches the field files \a fields (relative to \a caseFolder) name
/// that the mesh of constant/polyMesh lacks: neither a patch, nor a group
/// of patches, nor a type (a field may name patches by their group, and a
/// constraint or wall type is one). Patterns name no patch. Nothing without
/// a mesh: a step then fails on the mesh.
Absent find(const QString &caseFolder, const QStringList &fields);

} // namespace AbsentPatches

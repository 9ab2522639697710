#pragma once

// OpenFOAM's tutorials as projects, the pages that name the entries their
// rows show, built as the panels build them, and foamDictionary's reading
// of many files at once.

#include "BlockMeshPage.h"
#include "ClassPatches.h"
#include "DynamicMeshDictPage.h"
#include "ExtrudeMeshPage.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FluidsPropPage.h"
#include "FvSchemesPage.h"
#include "FvSolutionPage.h"
#include "GravityPage.h"
#include "InitFieldsPage.h"
#include "ParametersPage.h"
#include "PatchesPage.h"
#include "ProcessProject.h"
#include "ReceivedCase.h"
#include "SharedConstants.h"
#include "SimulationPage.h"
#include "TurbulencePage.h"

#include <QDir>
#include <QTreeWidget>

#include <memory>

namespace TutorialPages {

inline const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples");

/// The tutorial \a source copied into \a folder as a user unpacks it and
/// opens it as a project: gzipped files decompressed, the initial fields in
/// 0.orig, and the mesh's patches from a one-cell blockMesh where the case
/// has a plain blockMeshDict.
inline bool copyAsProject(const QString &source, const QString &folder)
{
    if (!ReceivedCase::copyTutorial(source, folder))
        return false;
    if (!QFileInfo::exists(folder + QStringLiteral("/0.orig")))
        QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig"));
    if (QFileInfo::exists(folder + QStringLiteral("/system/blockMeshDict")))
        ReceivedCase::meshPatches(folder, folder + QStringLiteral(".mesh"));
    return true;
}

struct Page
{
    QString name;
    std::unique_ptr<QTreeWidget> tree;
};

/// The pages of \a project whose rows name their entries, each compared with
/// copies of its files read from disk, as the panels build them.
inline std::vector<Page> build(ProcessProject &project)
{
    const QString folder = project.pathGlobalProject();
    std::vector<Page> built;
    const auto add = [&built](const char *name, QTreeWidget *tree) {
        built.push_back({QLatin1String(name), std::unique_ptr<QTreeWidget>(tree)});
    };

    FileControlDict control(folder);
    control.load();
    FileDecomposeParDict decompose(folder);
    decompose.load();
    add("Parameters", ParametersPage().build(*project.controlDict, control));
    add("Simulation", SimulationPage().build(*project.controlDict, control, *project.decomposeParDict, decompose,
                                             project.executionType()));
    FileFvSolution solution(folder);
    solution.load();
    add("fvSolution", FvSolutionPage().build(*project.fvSolution, solution));
    FileFvSchemes schemes(folder);
    schemes.load();
    add("fvSchemes", FvSchemesPage().build(*project.fvSchemes, schemes));

    if (project.blockMeshDict && project.blockMeshDict->existsForOpenFoam()) {
        FileBlockMeshDict blocks(folder);
        blocks.load();
        add("blockMesh", BlockMeshPage().build(*project.blockMeshDict, blocks, project.spaceMesh(),
                                               project.typeMesh()));
    }
    FileTransportProperties fluids(folder);
    fluids.load();
    add("Fluids", FluidsPropPage().build(*project.transportProperties, fluids));
    FileG gravity(folder);
    gravity.load();
    add("Gravity", GravityPage().build(*project.g, gravity));
    if (project.setFieldsDict && project.setFieldsDict->existsForOpenFoam()) {
        FileSetFieldsDict fields(folder);
        fields.load();
        add("Initial Fields", InitFieldsPage().build(*project.setFieldsDict, fields));
    }

    if (!project.boundary || !QFileInfo::exists(project.boundary->path()))
        return built;
    FileTurbulenceProperties turbulence(folder);
    FileK k(folder);
    FileEpsilon epsilon(folder);
    FileOmega omega(folder);
    FileNut nut(folder);
    for (ClassFileText *file : std::initializer_list<ClassFileText *>{&turbulence, &k, &epsilon, &omega, &nut})
        file->load();
    project.followMesh(MeshFollowing::EveryPatch, {project.k, project.epsilon, project.omega, project.nut});
    project.followMesh(MeshFollowing::EveryPatch, {&k, &epsilon, &omega, &nut});
    QStringList empty;
    for (const Boundary &patch : project.boundary->LstBoundary()) {
        if (patch.type == BoundaryValue.empty)
            empty.append(patch.name);
    }
    add("Turbulence", TurbulencePage().build(*project.turbulenceProperties, turbulence,
                                             {project.k, project.epsilon, project.omega, project.nut},
                                             {&k, &epsilon, &omega, &nut}, project.boundary->LstNameBoundary(),
                                             empty));

    if (project.dynamicMeshDict && project.dynamicMeshDict->existsForOpenFoam()) {
        FileDynamicMeshDict motion(folder);
        motion.load();
        add("Dynamic Mesh", DynamicMeshDictPage().build(*project.dynamicMeshDict, motion,
                                                        project.boundary->LstNameBoundary()));
    }
    if (project.extrudeMeshDict && project.extrudeMeshDict->existsForOpenFoam()) {
        FileExtrudeMeshDict extrusion(folder);
        extrusion.load();
        add("Extrude", ExtrudeMeshPage().build(*project.extrudeMeshDict, extrusion,
                                               project.boundary->LstNameBoundary()));
    }
    {
        // As the mesh panel builds it: the files on disk read and spread over
        // the mesh's patches, pointDisplacement for a dynamic mesh, porosityIndex
        // when setFieldsDict has porous regions.
        const QList<Boundary> patches = project.boundary->LstBoundary();
        const bool dynamic = project.typeMesh() == TypeMeshValues.dynamicMesh;
        const bool porous = !project.setFieldsDict->regions().surfaces.isEmpty();
        FileAlphaWater alphaWater(folder);
        FileU u(folder);
        FileP_rgh pRgh(folder);
        FilePointDisplacement pointDisplacement(folder);
        for (ClassPatches *field : std::initializer_list<ClassPatches *>{&alphaWater, &u, &pRgh, &pointDisplacement}) {
            field->load();
            field->checkPatchBoundary(patches);
        }
        project.followMesh(MeshFollowing::EveryPatch,
                           {project.alphaWater, project.U, project.p_rgh,
                            dynamic ? project.pointDisplacement : nullptr, porous ? project.porosityIndex : nullptr});
        const PatchFields fields{project.alphaWater, project.U, project.p_rgh,
                                 dynamic ? project.pointDisplacement : nullptr,
                                 porous ? project.porosityIndex : nullptr};
        const PatchFields onDisk{&alphaWater, &u, &pRgh, dynamic ? &pointDisplacement : nullptr,
                                 porous ? project.porosityIndex : nullptr};
        add("Patches", PatchesPage().build(*project.boundary, fields, onDisk, empty));
    }
    return built;
}

} // namespace TutorialPages

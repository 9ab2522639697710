#pragma once

/// The number of each workflow page (ClassProcess::pageIndex), one list for
/// every panel and for the window, which asks which page is open.
namespace WorkflowPage {
enum : int {
    BlockMesh = 0,
    ImportGeometry = 1,
    Refinement = 2,
    CastellatedMeshControls = 3,
    ExtrudeMesh = 4,
    Patches = 5,
    FluidsProp = 6,
    Gravity = 7,
    WaveProp = 8,
    DynamicMeshDict = 9,
    Turbulence = 10,
    Porous = 11,
    Mangroves = 12,
    InitFields = 13,
    FvSchemes = 14,
    FvSolution = 15,
    Parameters = 16,
    Simulation = 17,
    Performance = 18,
    Residuals = 19,
    PunProbes = 21,
    LineProbes = 22,
    Forces = 23,
    Press = 24,
};
} // namespace WorkflowPage

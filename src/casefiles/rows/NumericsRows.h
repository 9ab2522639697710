#pragma once

/// The rows of the fvSchemes and fvSolution pages, by position: their
/// builders lay them out so and the two dictionaries find them here.
namespace NumericsRows {

/// fvSchemes: one row per section (named by its key); the fluxRequired row
/// has its three values as children, divSchemes one child per entry.
enum SchemesTop { Ddt, Grad, SnGrad, Laplacian, Interpolation, FluxRequired, WallDist, DivSchemes };
enum FluxChild { FluxP_rgh, FluxPcorr, FluxAlpha };

/// fvSolution: the PIMPLE row, then one row per solver block from FirstSolver on.
enum SolutionTop { Pimple, FirstSolver };
enum PimpleChild { MomentumPredictor, NCorrectors, NNonOrthogonalCorrectors };
/// Children of the quoted alpha.water.* block.
enum AlphaChild { AlphaOuterCorrectors, CAlpha, NAlphaCorr, NAlphaSubCycles };
/// Children of the cellDisplacement block.
enum CellDisplacementChild {
    CdSolver,
    CdSmoother,
    CdTolerance,
    CdRelTol,
    CdCacheAgglomeration,
    CdNCellsInCoarsestLevel,
    CdAgglomerator,
    CdMergeLevels
};
/// Children of any other block; the second row is named "smoother" for GAMG.
enum SolverChild { Solver, Preconditioner, Tolerance, RelTol };

} // namespace NumericsRows

#pragma once

#include <QList>
#include <QString>

class FileControlDict;
class FileFvSolution;
class FileTurbulenceProperties;
struct TypeFvSolution;

/// The case settings that decide which residuals the residual chart shows.
struct ResidualChartSettings
{
    bool residualsOn = false;  ///< controlDict's residuals function object
    QString momentumPredictor; ///< fvSolution's PIMPLE switch
    QString spaceMesh;         ///< the project's mesh space, "2D" or "3D"
    QString simulationType;    ///< turbulenceProperties: "laminar" or "RAS"
    bool omegaModel = false;   ///< the RAS model solves omega
    bool epsilonModel = false; ///< the RAS model solves epsilon

    /// The settings as the project's case-file objects hold them.
    static ResidualChartSettings fromCase(const FileControlDict &controlDict, const FileFvSolution &fvSolution,
                                          const FileTurbulenceProperties &turbulence, const QString &spaceMesh);
};

/// One series of the residual chart: the field the solver line names and the
/// fvSolution block whose solver prints it.
struct ResidualChartField
{
    QString field;
    QString solverBlock;

    bool operator==(const ResidualChartField &other) const
    {
        return field == other.field && solverBlock == other.solverBlock;
    }
};

/// The residual chart's series in drawing order: "p_rgh" always; then, when
/// the residuals function object is on and the momentum predictor runs, "Ux",
/// "Uz" and in 3D "Uy" (block "U"), and for a RAS model "k" and "omega" or
/// "epsilon".
QList<ResidualChartField> residualChartFields(const ResidualChartSettings &settings);

/// The first word of the log lines a solver block prints: for a preconditioned
/// solver its preconditioner, its solver and a colon ("DIC" and "PCG" give
/// "DICPCG:"); for a solver that takes a smoother and for "diagonal" the
/// solver's name and a colon ("GAMG:", "smoothSolver:"). A block that is not
/// in fvSolution gives ":", which no line starts with.
QString residualLineKey(const TypeFvSolution &solver);

/*
 * Decides which residual series the run chart draws. fromCase gathers the settings from the
 * case-file objects, and residualChartFields turns them into an ordered list of field and
 * solver-block pairs. residualLineKey gives the first word of the log lines that a block's solver
 * prints, which is how those log lines are matched to a series.
 */
#include "ResidualChartFields.h"

#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"

namespace {

// OpenFOAM reads a switch from any of these words.
bool isSwitchOn(const QString &value)
{
    // The comparison is exact and case-sensitive, so "Yes" or "ON" read as off here.
    return value == QLatin1String("yes") || value == QLatin1String("on") || value == QLatin1String("true");
}

} // namespace

ResidualChartSettings ResidualChartSettings::fromCase(const FileControlDict &controlDict,
                                                      const FileFvSolution &fvSolution,
                                                      const FileTurbulenceProperties &turbulence,
                                                      const QString &spaceMesh)
{
    ResidualChartSettings settings;
    settings.residualsOn = controlDict.functions().residualsOn;
    settings.momentumPredictor = fvSolution.getPIMPLE().momentumPredictor;
    settings.spaceMesh = spaceMesh;
    settings.simulationType = turbulence.simulationType();
    // The RAS model's name is read even for a laminar case; residualChartFields only looks at
    // omegaModel and epsilonModel when simulationType is "RAS".
    const QString model = turbulence.RAS().RASModel;
    settings.omegaModel = turbulence.isRASModel_Omega(model);
    settings.epsilonModel = turbulence.isRASModel_Epsilon(model);
    return settings;
}

QList<ResidualChartField> residualChartFields(const ResidualChartSettings &settings)
{
    QList<ResidualChartField> fields{{QStringLiteral("p_rgh"), QStringLiteral("p_rgh")}};
    // With the residuals function object off, or momentumPredictor anything but a switch word that
    // reads as on, the chart holds p_rgh alone: residualsOn true with momentumPredictor "off"
    // gives one series.
    if (!settings.residualsOn || !isSwitchOn(settings.momentumPredictor))
        return fields;
    const QString u = QStringLiteral("U");
    // The velocity components all share block "U"; Uy is appended after Uz and only in 3D, so a 2D
    // case draws Ux and Uz only.
    fields.append({QStringLiteral("Ux"), u});
    fields.append({QStringLiteral("Uz"), u});
    if (settings.spaceMesh == QLatin1String("3D"))
        fields.append({QStringLiteral("Uy"), u});
    if (settings.simulationType != QLatin1String("RAS"))
        return fields;
    fields.append({QStringLiteral("k"), QStringLiteral("k")});
    // omega is chosen when a model reports both; a model that reports neither adds k alone.
    if (settings.omegaModel)
        fields.append({QStringLiteral("omega"), QStringLiteral("omega")});
    else if (settings.epsilonModel)
        fields.append({QStringLiteral("epsilon"), QStringLiteral("epsilon")});
    return fields;
}

QString residualLineKey(const TypeFvSolution &solver)
{
    // A preconditioned solver prints "DICPCG:"; one that smooths ("GAMG:",
    // "smoothSolver:") or the diagonal solver ("diagonal:") its name alone.
    const bool preconditioned =
        !FileFvSolution::takesSmoother(solver.solver) && solver.solver != QLatin1String("diagonal");
    // For example, solver "PCG" with preconditioner "DIC" gives "DICPCG:", while "GAMG" gives
    // "GAMG:" whatever preconditioner the block names.
    return (preconditioned ? solver.preconditioner : QString()) + solver.solver + QLatin1Char(':');
}

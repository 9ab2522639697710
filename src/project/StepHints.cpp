#include "StepHints.h"

#include <QList>
#include <QRegularExpression>

#include <csignal>
#include <functional>

namespace {

struct Hint {
    std::function<bool(const StepHints::Failure &)> matches;
    std::function<QString(const StepHints::Failure &)> hint;
};

// A row matched by the toolbox's words alone, with a fixed hint.
Hint byText(const QString &pattern, const QString &hint)
{
    const QRegularExpression failure(pattern);
    return {[failure](const StepHints::Failure &f) { return failure.match(f.text).hasMatch(); },
            [hint](const StepHints::Failure &) { return hint; }};
}

// A surface file named in the failure text; empty when none is.
QString missingSurface(const QString &text)
{
    static const QRegularExpression named(QStringLiteral(
        "(?:cannot find file|[Cc]annot open(?: file)?|[Cc]annot read(?: file)?|No surfaces specified/found for "
        "entry:)\\s*\"?([^\"\\n]*\\.(?:stl|STL|obj|vtk))"));
    const QRegularExpressionMatch match = named.match(text);
    return match.hasMatch() ? match.captured(1).section(QLatin1Char('/'), -1) : QString();
}

QString divergedHint(const StepHints::Failure &failure)
{
    QStringList facts;
    if (failure.end.lastCourant >= 0)
        facts.append(QStringLiteral("last Courant number %1").arg(failure.end.lastCourant));
    if (failure.end.timeStepCollapsed())
        facts.append(QStringLiteral("time step down to %1 s").arg(failure.end.lastDeltaT));
    return QStringLiteral("The solver diverged")
           + (facts.isEmpty() ? QString() : QStringLiteral(" (") + facts.join(QStringLiteral(", ")) + QLatin1Char(')'))
           + QStringLiteral(". Look at the mesh quality near the surfaces (checkMesh), mesh without snapping "
                            "(Mesh > Castellated Controls, snap), or lower maxCo or deltaT (Numerical Simulation > "
                            "Parameters), then run again");
}

// The toolbox's words for a failure, and what the user does about it. The
// first match wins: a full disk first, since it makes other steps fail later.
const QList<Hint> &hints()
{
    static const QList<Hint> table = {
        // An OpenFOAM write that failed (operator<< on an output stream), the
        // system's or Qt's words for a failed write, or a field file the step
        // left cut short.
        byText(QStringLiteral("No space left on device|File too large|Disk quota exceeded|Failure to write block|"
                              "error in IOstream "
                              "\"[^\"]*\" for operation [^\\n]*Ostream&|was cut short"),
               QStringLiteral("The disk is full (or a file may grow no larger): free space on the disk that holds "
                              "the project, then run the step again")),
        {[](const StepHints::Failure &f) {
             return f.solver && (StepHints::isFloatingPointException(f) || f.end.timeStepCollapsed());
         },
         divergedHint},
        byText(QStringLiteral("is not inside the mesh"),
               QStringLiteral("Set locationInMesh on Mesh > Castellated Controls to a point inside the block mesh "
                              "and outside every obstacle, save, then run snappyHexMesh again (after blockMesh, "
                              "when the box changed since the mesh was made)")),
        // The region kept around locationInMesh is not the flume (MeshRegion).
        byText(QStringLiteral("kept the wrong region"),
               QStringLiteral("locationInMesh lies inside a surface, whose inside snappyHexMesh kept: set "
                              "locationInMesh on Mesh > Castellated Controls to a point in the water, outside every "
                              "obstacle, save, then run blockMesh and snappyHexMesh again")),
        byText(QStringLiteral("triSurface/[^\"\\n]*\\.eMesh"),
               QStringLiteral("Run surfaceFeatureExtract first, then snappyHexMesh")),
        {[](const StepHints::Failure &f) { return !missingSurface(f.text).isEmpty(); },
         [](const StepHints::Failure &f) {
             return QStringLiteral("The surface file ") + missingSurface(f.text)
                    + QStringLiteral(" is missing from constant/triSurface: add it again (Mesh > Import Geometry "
                                     "for an obstacle, Numerical Setup > Porous for a porous zone) or remove its "
                                     "row there, then run the step again");
         }},
        // The mesh's front or back is not "empty" while the fields say so, or
        // the other way round: the roles decide which patches are empty.
        byText(QStringLiteral("not constraint type 'empty'|patch type empty and patchField type"),
               QStringLiteral("Set the patch roles and run blockMesh again")),
        byText(QStringLiteral("Cannot find file \"points\" in directory \"polyMesh\""),
               QStringLiteral("Run blockMesh first")),
        // The solver reads its fields from "0", which setFields makes.
        byText(QStringLiteral("cannot find file \"[^\"]*/0/[^/\"]+\""), QStringLiteral("Run setFields first")),
        byText(QStringLiteral("Cannot find patchField entry for"),
               QStringLiteral("Save the Patches page (Mesh > Patches), then run setFields again")),
        byText(QStringLiteral("Unable to set reference cell for field"),
               QStringLiteral("Give one patch a fixed pressure on the Patches page (p_rgh totalPressure at the "
                              "top), save it and run setFields again")),
    };
    return table;
}

} // namespace

bool StepHints::isFloatingPointException(const Failure &failure)
{
    static const QRegularExpression words(QStringLiteral("sigFpe|Floating point exception"));
    return failure.signal == SIGFPE || words.match(failure.text).hasMatch();
}

QString StepHints::hintFor(const Failure &failure)
{
    for (const Hint &entry : hints()) {
        if (entry.matches(failure))
            return entry.hint(failure);
    }
    return QString();
}

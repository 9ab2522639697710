#include "StepHints.h"

#include "RunStart.h"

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

// The time folder of a field whose size is not the mesh's; empty when the
// failure is no such one.
QString timeOfStaleField(const QString &text)
{
    static const QRegularExpression stale(QStringLiteral(
        "size \\d+ is not equal to the given value of \\d+\\s*file: [^\\n]*/([0-9][0-9.eE+-]*)/[^/\\n]+ from line"));
    const QRegularExpressionMatch match = stale.match(text);
    bool number = false;
    if (match.hasMatch())
        match.captured(1).toDouble(&number);
    return number ? match.captured(1) : QString();
}

QString staleFieldHint(const StepHints::Failure &failure)
{
    const QString time = timeOfStaleField(failure.text);
    if (time == QLatin1String("0"))
        return QStringLiteral("0 holds the fields of the mesh before the last mesh step: run setFields again");
    // After a run with startFrom latestTime, the mesh made again meets the
    // fields of the run's last time.
    return QStringLiteral("The time ") + time
           + QStringLiteral(" holds the fields of the mesh before the last mesh step, and the step read them "
                            "(controlDict's startFrom chose that time): to start on the new mesh, set startFrom to "
                            "startTime (Numerical Simulation > Parameters), save, run setFields again, then the step");
}

QString divergedHint(const StepHints::Failure &failure)
{
    QStringList facts;
    if (failure.end.lastCourant >= 0)
        facts.append(QStringLiteral("last Courant number %1").arg(failure.end.lastCourant));
    if (failure.end.timeStepCollapsed())
        facts.append(QStringLiteral("time step down to %1 s").arg(failure.end.lastDeltaT));
    // Only what acts under the run's settings: maxCo bounds the step only
    // while the step adjusts itself.
    QString timeStep;
    if (!failure.adjustTimeStep)
        timeStep = QStringLiteral("lower maxCo or deltaT");
    else if (*failure.adjustTimeStep)
        timeStep = QStringLiteral("lower maxCo and maxAlphaCo");
    else
        timeStep = QStringLiteral("lower deltaT, or tick adjustTimeStep (then maxCo bounds the step; it has no "
                                  "effect while adjustTimeStep is off)");
    return QStringLiteral("The solver diverged")
           + (facts.isEmpty() ? QString() : QStringLiteral(" (") + facts.join(QStringLiteral(", ")) + QLatin1Char(')'))
           + QStringLiteral(". Look at the mesh quality near the surfaces (checkMesh), mesh without snapping "
                            "(Mesh > Castellated Controls, snap), or ")
           + timeStep
           + QStringLiteral(" (Numerical Simulation > Parameters), then run again. A time written after the "
                            "fields diverged is no start: Run then offers the last sound time");
}

// A field of 0 (setFields' copy of 0.orig, in the case or split into a
// piece) that does not make a patch empty where the mesh has it empty (in
// parallel each line behind its rank, "[1]"):
// \a match captures the field's type there, the piece, the field and the patch.
QRegularExpressionMatch staleEmptyPatch(const QString &text)
{
    static const QRegularExpression stale(QStringLiteral(
        "patch type empty and patchField type (\\S+)(?:\\s|\\[\\d+\\])*file: [^\\n]*?/(processor\\d+/)?0/(\\S+?)"
        "\\.boundaryField\\."
        "(\\S+) at line"));
    return stale.match(text);
}

QString staleEmptyPatchHint(const StepHints::Failure &failure)
{
    const QRegularExpressionMatch match = staleEmptyPatch(failure.text);
    const QString field = match.captured(3);
    const QString patch = match.captured(4);
    const QString then = !match.captured(2).isEmpty()
                             ? QStringLiteral(", then decomposePar (Numerical Simulation > Simulation) and Run")
                         : failure.solver ? QStringLiteral(", then Run")
                                          : QStringLiteral(", then the step again");
    return QStringLiteral("The mesh's ") + patch + QStringLiteral(" is empty, and 0/") + field
           + QStringLiteral(" (") + match.captured(1)
           + QStringLiteral(" there) was made before it became so: run setFields again (Numerical Setup > Initial "
                            "Fields), which makes 0 anew from 0.orig")
           + then + QStringLiteral(". Where 0.orig/") + field + QStringLiteral("'s ") + patch
           + QStringLiteral(" is not empty either, set the patch roles first (Edit > Set Name Patches)");
}

// "x 0 to 2, y 0 to 0.04 and z 0 to 1": the box of the mesh snappyHexMesh
// read, as its failure gives it (after an extrusion, the slab, not the block
// box); empty when the text gives none.
QString meshBounds(const QString &text)
{
    static const QRegularExpression box(
        QStringLiteral("Bound(?:ing)? box of the mesh:\\s*\\(([^()\\n]*)\\)\\s*\\(([^()\\n]*)\\)"));
    const QRegularExpressionMatch match = box.match(text);
    const QStringList low = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList high = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (low.size() != 3 || high.size() != 3)
        return QString();
    QStringList axes;
    for (int axis = 0; axis < 3; ++axis)
        axes.append(QString(QLatin1Char("xyz"[axis])) + QLatin1Char(' ') + low.at(axis) + QStringLiteral(" to ")
                    + high.at(axis));
    return axes.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" and ") + axes.last();
}

QString outsideMeshHint(const StepHints::Failure &failure)
{
    const QString bounds = meshBounds(failure.text);
    return QStringLiteral("Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that "
                          "blockMesh or extrudeMesh made last")
           + (bounds.isEmpty() ? QString() : QStringLiteral(" (") + bounds + QLatin1Char(')'))
           + QStringLiteral(" and outside every obstacle, save, then run snappyHexMesh again (after blockMesh, when "
                            "the box changed since the mesh was made)");
}

// The toolbox's words for a failure, and what the user does about it. The
// first match wins: a full disk first, since it makes other steps fail later.
const QList<Hint> &hints()
{
    static const QList<Hint> table = {
        // An OpenFOAM write that failed (operator<< on an output stream), the
        // system's or Qt's words for a failed write, or a field file the step
        // left cut short.
        {[](const StepHints::Failure &f) {
             static const QRegularExpression full(QStringLiteral(
                 "No space left on device|File too large|Disk quota exceeded|Failure to write block|"
                 "error in IOstream \"[^\"]*\" for operation [^\\n]*Ostream&|was cut short|were cut short|"
                 "are free on the disk holding|the disk holding .* is full"));
             return full.match(f.text).hasMatch();
         },
         [](const StepHints::Failure &f) {
             // The room left, unless the failure's own words already say it.
             const bool told = f.disk.isEmpty() || f.text.contains(QStringLiteral("the disk holding "));
             return QStringLiteral("The disk is full (or a file may grow no larger): free space on the disk that "
                                   "holds the project, then run the step again")
                    + (told ? QString() : QStringLiteral(" (now ") + f.disk + QLatin1Char(')'));
         }},
        {[](const StepHints::Failure &f) {
             return f.solver
                    && (StepHints::isFloatingPointException(f) || f.end.timeStepCollapsed()
                        || f.text.contains(RunStart::divergedOpening()));
         },
         divergedHint},
        {[](const StepHints::Failure &f) { return f.text.contains(QStringLiteral("is not inside the mesh")); },
         outsideMeshHint},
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
        // The roles made a patch empty after setFields made 0: setFields mends.
        {[](const StepHints::Failure &f) { return staleEmptyPatch(f.text).hasMatch(); }, staleEmptyPatchHint},
        // The mesh's front or back is not "empty" while the fields say so, or
        // the other way round: the roles decide which patches are empty.
        byText(QStringLiteral("not constraint type 'empty'|patch type empty and patchField type"),
               QStringLiteral("Set the patch roles and run blockMesh again")),
        byText(QStringLiteral("Cannot find file \"points\" in directory \"polyMesh\""),
               QStringLiteral("Run blockMesh first")),
        // A parallel run reads the pieces decomposePar made, not the case.
        byText(QStringLiteral("cannot open case directory \"[^\"]*/processor\\d+\""),
               QStringLiteral("Run decomposePar first (Numerical Simulation > Simulation): the case is not split "
                              "for the parallel run")),
        byText(QStringLiteral("cannot find file \"[^\"]*/processor\\d+/[^\"]+\""),
               QStringLiteral("Run decomposePar again (Numerical Simulation > Simulation): the pieces were made "
                              "before the case changed, and lack what the run reads")),
        // The solver reads its fields from "0", which setFields makes.
        byText(QStringLiteral("cannot find file \"[^\"]*/0/[^/\"]+\""), QStringLiteral("Run setFields first")),
        byText(QStringLiteral("Cannot find patchField entry for"),
               QStringLiteral("Save the Patches page (Mesh > Patches), then run setFields again")),
        {[](const StepHints::Failure &f) { return !timeOfStaleField(f.text).isEmpty(); }, staleFieldHint},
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

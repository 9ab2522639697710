#include "StepHints.h"

#include <QList>
#include <QRegularExpression>

namespace {

struct Hint {
    QRegularExpression failure;
    QString hint;
};

// The toolbox's words for a failure, and what the user does about it. The
// first match wins.
const QList<Hint> &hints()
{
    static const QList<Hint> table = {
        // The mesh's front or back is not "empty" while the fields say so, or
        // the other way round: the roles decide which patches are empty.
        {QRegularExpression(QStringLiteral("not constraint type 'empty'|patch type empty and patchField type")),
         QStringLiteral("Set the patch roles and run blockMesh again")},
        {QRegularExpression(QStringLiteral("Cannot find file \"points\" in directory \"polyMesh\"")),
         QStringLiteral("Run blockMesh first")},
        // The solver reads its fields from "0", which setFields makes.
        {QRegularExpression(QStringLiteral("cannot find file \"[^\"]*/0/[^/\"]+\"")),
         QStringLiteral("Run setFields first")},
        {QRegularExpression(QStringLiteral("Cannot find patchField entry for")),
         QStringLiteral("Save the Patches page (Mesh > Patches), then run setFields again")},
        {QRegularExpression(QStringLiteral("Unable to set reference cell for field")),
         QStringLiteral("Give one patch a fixed pressure on the Patches page (p_rgh totalPressure at the top), "
                        "save it and run setFields again")},
        // snappyHexMesh keeps the side of the surfaces that holds locationInMesh.
        {QRegularExpression(QStringLiteral("Point \\([^)]*\\) is not inside the mesh")),
         QStringLiteral("Move locationInMesh inside the block mesh and outside the surfaces (Mesh > Castellated "
                        "Controls), save it and run snappyHexMesh again")},
    };
    return table;
}

} // namespace

QString StepHints::hintFor(const QString &failure)
{
    for (const Hint &entry : hints()) {
        if (entry.failure.match(failure).hasMatch())
            return entry.hint;
    }
    return QString();
}

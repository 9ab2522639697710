#include "FileDynamicMeshDict.h"

#include "EntryValues.h"
#include "PhysicsRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

namespace {

// Values start in the 21st column.
QString entryLine(const QString &key, const QString &value)
{
    return key.leftJustified(20, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

FileDynamicMeshDict::FileDynamicMeshDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.constant, QStringLiteral("dynamicMeshDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

void FileDynamicMeshDict::setInit()
{
    // A null location: this header has no location line.
    m_header = defaultHeader();
    dynamicFvMeshValue.clear();
    motionSolverLibsValue.clear();
    solverValue.clear();
    solverKeyRead = keySolver;
    diffusivityType.clear();
    diffusivityPatch = BoundaryName.inlet;
    diffusivityRead = true;
}

QString FileDynamicMeshDict::dynamicFvMesh() const
{
    return dynamicFvMeshValue;
}

QString FileDynamicMeshDict::motionSolverLibs() const
{
    return motionSolverLibsValue;
}

QString FileDynamicMeshDict::solver() const
{
    return solverValue;
}

QPair<QString, QString> FileDynamicMeshDict::displacementLaplacianCoeffs() const
{
    return qMakePair(diffusivityType, diffusivityPatch);
}

QString FileDynamicMeshDict::createString_FileDefault() const
{
    return entryLine(keyDynamicFvMesh, movingMesh)
           + entryLine(keyMotionSolverLibs, QStringLiteral("(\"libfvMotionSolvers.so\")"))
           + entryLine(keySolver, QStringLiteral("displacementLaplacian")) + keyDisplacementLaplacianCoeffs
           + Separator.newLine + QStringLiteral("{") + Separator.newLine + Separator.tab
           + entryLine(keyDiffusivity, QStringLiteral("inverseDistance (") + diffusivityPatch + QStringLiteral(")"))
           + QStringLiteral("}") + Separator.newLine;
}

int FileDynamicMeshDict::load()
{
    const int result = loadHeader(true);
    if (result != 0)
        return result;
    // As the solver reads it: the last of a key given twice, a pattern key, a block on one line.
    const EntryValues read(reading());
    dynamicFvMeshValue = read.text({keyDynamicFvMesh});
    // The libraries' names, without the list's brackets and the quotes.
    QStringList libraries;
    for (QString token : read.entry({keyMotionSolverLibs}).tokens) {
        if (token != QLatin1String("(") && token != QLatin1String(")"))
            libraries.append(token.remove(QLatin1Char('"')));
    }
    motionSolverLibsValue = libraries.join(QLatin1Char(' '));
    // v1912 names the motion solver "motionSolver" and reads the older "solver" only without it.
    solverKeyRead = read.has({keyMotionSolver}) ? keyMotionSolver : keySolver;
    solverValue = read.text({solverKeyRead});

    const QStringList diffusivity{keyDisplacementLaplacianCoeffs, keyDiffusivity};
    diffusivityRead = read.isBlock({keyDisplacementLaplacianCoeffs});
    if (!diffusivityRead)
        return 0;
    // "inverseDistance (inlet)": the type, then the patch in brackets.
    QStringList words;
    for (const QString &token : read.entry(diffusivity).tokens) {
        if (token != QLatin1String("(") && token != QLatin1String(")"))
            words.append(token);
    }
    diffusivityRead = !words.isEmpty();
    diffusivityType = words.value(0);
    // A diffusivity without a patch keeps the patch held.
    if (words.size() > 1)
        diffusivityPatch = words.at(1);
    return 0;
}

void FileDynamicMeshDict::setDiffusivityLine(const QString &patch)
{
    // Where the solver reads it; a value it works out or copies stays as it is.
    const QStringList path{keyDisplacementLaplacianCoeffs, keyDiffusivity};
    if (reading().entry(path).writable())
        writeEntry(path, diffusivityType + QStringLiteral(" (") + patch + QStringLiteral(")"));
}

int FileDynamicMeshDict::save_DynamicMeshDict(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *coeffs = treeWidget ? treeWidget->topLevelItem(PhysicsRows::Coefficients) : nullptr;
    QTreeWidgetItem *row = coeffs ? coeffs->child(PhysicsRows::DiffusivityPatch) : nullptr;
    if (treeEditor.isGreen(row))
        setDiffusivityLine(treeEditor.getValueCbo(row, DataTree.value));
    return save();
}

bool FileDynamicMeshDict::checkValues(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *item = treeWidget ? treeWidget->currentItem() : nullptr;
    QTreeWidgetItem *coeffs = treeWidget ? treeWidget->topLevelItem(PhysicsRows::Coefficients) : nullptr;
    if (!item || !coeffs || item != coeffs->child(PhysicsRows::DiffusivityPatch))
        return false;
    return treeEditor.checkValuesCbo(item, diffusivityPatch, {});
}

int FileDynamicMeshDict::save_BlockMesh(const QString &patch)
{
    if (patch == diffusivityPatch)
        return 1;
    diffusivityPatch = patch;
    setDiffusivityLine(patch);
    return save();
}

void FileDynamicMeshDict::setMovingPatch(const QString &patch)
{
    if (patch.isEmpty() || patch == diffusivityPatch)
        return;
    diffusivityPatch = patch;
    if (!m_lines.isEmpty())
        setDiffusivityLine(patch);
}

bool FileDynamicMeshDict::movesMesh() const
{
    return !dynamicFvMeshValue.isEmpty() && dynamicFvMeshValue != staticMesh;
}

bool FileDynamicMeshDict::readsPointDisplacement() const
{
    // Unread, the file is written with the window's paddle motion.
    if (dynamicFvMeshValue.isEmpty())
        return true;
    if (!movesMesh())
        return false;
    // An overset mesh interpolates the displacement of its pieces' points.
    if (dynamicFvMeshValue == QLatin1String("dynamicOversetFvMesh"))
        return true;
    // A motion solver named where this reading does not look is taken to need it.
    if (solverValue.isEmpty())
        return dynamicFvMeshValue.contains(QLatin1String("MotionSolver"));
    return solverValue.startsWith(QLatin1String("displacement")) || solverValue == QLatin1String("sixDoFRigidBodyMotion")
           || solverValue == QLatin1String("rigidBodyMotion");
}

int FileDynamicMeshDict::save_MeshMotion(bool moves)
{
    if (movesMesh() == moves)
        return 1;
    readLinesIfUnread();
    const QString before = dynamicFvMeshValue;
    dynamicFvMeshValue = moves ? movingMesh : staticMesh;
    if (reading().entry({keyDynamicFvMesh}).found) {
        const QString why = writeEntry({keyDynamicFvMesh}, dynamicFvMeshValue);
        if (!why.isEmpty()) {
            dynamicFvMeshValue = before;
            return refuseSave(why);
        }
    } else {
        // Below the header, where the default text has it.
        const int header = file.searchIndexEndFunc(m_lines, indexOf_CabFile(m_lines) + 1, QStringLiteral("}"));
        m_lines.insert(header < 0 ? m_lines.size() : header + 1, entryLine(keyDynamicFvMesh, dynamicFvMeshValue).trimmed());
    }
    return save();
}

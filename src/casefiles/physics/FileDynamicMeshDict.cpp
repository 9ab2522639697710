#include "FileDynamicMeshDict.h"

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
    // Keys are looked up below the header; a header that never closes leaves the whole file.
    const int headerEnd = file.searchIndexEndFunc(m_lines, indexOf_CabFile(m_lines) + 1, QStringLiteral("}"));
    const int start = qMax(headerEnd, 0);
    dynamicFvMeshValue = file.getValue(m_lines, keyDynamicFvMesh, start, QString());
    motionSolverLibsValue = file.getValue(m_lines, keyMotionSolverLibs, start, QString());
    solverValue = file.getValue(m_lines, keySolver, start, QString());

    const int coeffs = file.indexOfValue(m_lines, keyDisplacementLaplacianCoeffs, 0, QString(), QString());
    diffusivityRead = coeffs >= 0;
    if (coeffs < 0)
        return 0;
    const QStringList words =
        file.getValue(m_lines, keyDiffusivity, coeffs, QString()).split(Separator.blank, Qt::SkipEmptyParts);
    diffusivityRead = !words.isEmpty();
    diffusivityType = words.value(0);
    // A diffusivity without a patch keeps the patch held.
    if (words.size() > 1)
        diffusivityPatch = words.at(1);
    return 0;
}

void FileDynamicMeshDict::setDiffusivityLine(const QString &patch)
{
    const QString value = diffusivityType + QStringLiteral(" (") + patch + QStringLiteral(")");
    file.setValue(m_lines, keyDiffusivity, value, 0, QString(), QString());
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

int FileDynamicMeshDict::save_MeshMotion(bool moves)
{
    if (movesMesh() == moves)
        return 1;
    readLinesIfUnread();
    dynamicFvMeshValue = moves ? movingMesh : staticMesh;
    if (file.indexOfValue(m_lines, keyDynamicFvMesh, 0, QString()) >= 0) {
        file.setValue(m_lines, keyDynamicFvMesh, dynamicFvMeshValue, 0, QString(), QString());
    } else {
        // Below the header, where the default text has it.
        const int header = file.searchIndexEndFunc(m_lines, indexOf_CabFile(m_lines) + 1, QStringLiteral("}"));
        m_lines.insert(header < 0 ? m_lines.size() : header + 1, entryLine(keyDynamicFvMesh, dynamicFvMeshValue).trimmed());
    }
    return save();
}

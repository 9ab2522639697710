#include "FileDecomposeParDict.h"

#include "EntryValues.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A piece count or subdomain count below 1 makes decomposePar abort.
constexpr double minimumPieces = 1;

} // namespace

FileDecomposeParDict::FileDecomposeParDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.system, QStringLiteral("decomposeParDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

int FileDecomposeParDict::setInit()
{
    m_header = defaultHeader();
    methodName = methodHierarchical;
    coeffs.n[0] = 4;
    coeffs.n[1] = 4;
    coeffs.n[2] = 4;
    coeffs.delta = 0.001;
    coeffs.order = defaultOrder;
    subdomains = coeffs.n[0] * coeffs.n[1] * coeffs.n[2];
    return 1;
}

int FileDecomposeParDict::numberOfSubdomains() const
{
    return subdomains;
}

QString FileDecomposeParDict::method() const
{
    return methodName;
}

HierarchicalCoeffs FileDecomposeParDict::hierarchicalCoeffs() const
{
    return coeffs;
}

QStringList FileDecomposeParDict::methods() const
{
    // A method the page does not offer ("simple", "scotch") still shows as the file's.
    if (methodName.isEmpty() || methodList.contains(methodName))
        return methodList;
    return methodList + QStringList{methodName};
}

QString FileDecomposeParDict::createString_FileDefault() const
{
    const QString newLine = Separator.newLine;
    QString body;
    body += keySubdomains + QLatin1Char(' ') + QString::number(subdomains) + EndLine;
    body += keyMethod.leftJustified(16, QLatin1Char(' ')) + methodName + EndLine;
    body += keyCoeffs + newLine + QStringLiteral("{") + newLine;
    body += QStringLiteral("    ") + keyN.leftJustified(12, QLatin1Char(' ')) + QStringLiteral("(")
            + QString::number(coeffs.n[0]) + QLatin1Char(' ') + QString::number(coeffs.n[1]) + QLatin1Char(' ')
            + QString::number(coeffs.n[2]) + QStringLiteral(")") + EndLine;
    body += QStringLiteral("    ") + keyDelta.leftJustified(12, QLatin1Char(' '))
            + MyFile::numberText(coeffs.delta) + EndLine;
    body += QStringLiteral("    ") + keyOrder.leftJustified(12, QLatin1Char(' ')) + coeffs.order + EndLine;
    body += QStringLiteral("}") + newLine;
    return body;
}

int FileDecomposeParDict::load()
{
    const int read = loadHeader(false);
    if (read != 0)
        return read;

    // As decomposePar reads it: the last of a key given twice, a pattern key,
    // a block on one line. The run is built with this count.
    const EntryValues values(reading());
    subdomains = values.count({keySubdomains}, 0);
    methodName = values.text({keyMethod});

    // decomposePar reads the block named "coeffs" or after its method
    // ("hierarchicalCoeffs"); scotch needs none. Without one the pieces keep
    // their values and no row of them is written.
    coeffsKey = keyCoeffs;
    if (!coeffsBlock(values, coeffsKey))
        return 0;
    const QList<double> n = values.numbers({coeffsKey, keyN});
    if (values.has({coeffsKey, keyN})) {
        for (int i = 0; i < 3; ++i)
            coeffs.n[i] = i < n.size() ? int(n.at(i)) : 0;
    }
    coeffs.delta = values.number({coeffsKey, keyDelta}, 0.0);
    coeffs.order = values.text({coeffsKey, keyOrder});
    return 0;
}

bool FileDecomposeParDict::coeffsBlock(const EntryValues &values, QString &key) const
{
    // The method's own block first, then "coeffs", as decomposePar looks for them.
    for (const QString &name : {methodName + QStringLiteral("Coeffs"), keyCoeffs}) {
        if (values.isBlock({name})) {
            key = name;
            return true;
        }
    }
    return false;
}

bool FileDecomposeParDict::cutsByPieces(const QString &method)
{
    return method == methodHierarchical || method == methodSimple;
}

void FileDecomposeParDict::setMeshCells(int nx, int ny, int nz)
{
    meshCells[0] = std::max(nx, 0);
    meshCells[1] = std::max(ny, 0);
    meshCells[2] = std::max(nz, 0);
}

void FileDecomposeParDict::proposeFromMesh()
{
    if (meshCells[0] <= 0 || meshCells[1] <= 0 || meshCells[2] <= 0 || methodName != methodHierarchical
        || !isUnwritten())
        return;
    // A flume is long: cuts across its length part the fewest faces.
    const int longest = int(std::max_element(meshCells, meshCells + 3) - meshCells);
    for (int axis = 0; axis < 3; ++axis)
        coeffs.n[axis] = axis == longest ? std::min(coeffs.n[axis], meshCells[axis]) : 1;
    subdomains = coeffs.n[0] * coeffs.n[1] * coeffs.n[2];
}

bool FileDecomposeParDict::fitPiecesToMesh()
{
    if (!cutsByPieces(methodName))
        return false;
    bool lowered = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (meshCells[axis] > 0 && coeffs.n[axis] > meshCells[axis]) {
            coeffs.n[axis] = meshCells[axis];
            lowered = true;
        }
    }
    if (lowered)
        subdomains = coeffs.n[0] * coeffs.n[1] * coeffs.n[2];
    return lowered;
}

QString FileDecomposeParDict::cutBeyondMesh() const
{
    if (!cutsByPieces(methodName))
        return QString();
    const char axes[] = {'x', 'y', 'z'};
    for (int axis = 0; axis < 3; ++axis) {
        if (meshCells[axis] > 0 && coeffs.n[axis] > meshCells[axis])
            return path() + QStringLiteral(" cuts the mesh into %1 pieces along %2, where it has %3 cells: "
                                           "set fewer on Numerical Simulation > Simulation and save.")
                                .arg(coeffs.n[axis])
                                .arg(QLatin1Char(axes[axis]))
                                .arg(meshCells[axis]);
    }
    return QString();
}

HierarchicalCoeffs FileDecomposeParDict::get_HierarchicalCoeffs_Current(QTreeWidget *tree)
{
    HierarchicalCoeffs current;
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || tree->indexOfTopLevelItem(treeEditor.getTopLevelItem(item)) != SimulationRows::ExecutionType)
        return current;
    QTreeWidgetItem *executionType = tree->topLevelItem(SimulationRows::ExecutionType);
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *row = executionType->child(SimulationRows::DecomposeX + i);
        current.n[i] = row ? treeEditor.getValueItem(row, DataTree.value).toInt(nullptr, 10) : 0;
    }
    current.delta = coeffs.delta;
    current.order = coeffs.order;
    return current;
}

bool FileDecomposeParDict::checkValues(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    QTreeWidgetItem *executionType = tree->topLevelItem(SimulationRows::ExecutionType);
    if (!item || !executionType || item->parent() != executionType
        || executionType->childCount() <= SimulationRows::NumberOfSubdomains)
        return false;

    const int row = executionType->indexOfChild(item);
    if (row == SimulationRows::Method)
        return treeEditor.checkValuesCbo(item, methodName, {});
    if (row >= SimulationRows::DecomposeX && row <= SimulationRows::DecomposeZ) {
        // No more pieces than the mesh has cells that way: a piece without a cell is no subdomain.
        const int axis = row - SimulationRows::DecomposeX;
        treeEditor.checkValues(item, coeffs.n[axis], minimumPieces, meshCells[axis] > 0 ? meshCells[axis] : rangeLimit);
    }
    // The count row is validated after every pieces edit and when edited itself
    // (metis), so the count the run uses is always the one written.
    return treeEditor.checkValues(executionType->child(SimulationRows::NumberOfSubdomains), subdomains, minimumPieces,
                                  rangeLimit);
}

int FileDecomposeParDict::save_Simulation(QTreeWidget *tree)
{
    QTreeWidgetItem *executionType = tree ? tree->topLevelItem(SimulationRows::ExecutionType) : nullptr;
    if (!executionType || executionType->childCount() <= SimulationRows::NumberOfSubdomains || isUnwritten())
        return save();
    saveRowCbo(executionType->child(SimulationRows::Method), {keyMethod});
    // The three counts are the words of one entry, "n (2 1 1)", after its "(".
    const QStringList pieces{coeffsKey, keyN};
    if (reading().lookup(pieces).found) {
        for (int i = 0; i < 3; ++i)
            saveRowWord(executionType->child(SimulationRows::DecomposeX + i), pieces, i + 1);
    }
    // The count follows the pieces (or the row, for metis): written where decomposePar reads it.
    if (EntryValues(reading()).count({keySubdomains}, -1) != subdomains)
        saveEntry({keySubdomains}, QString::number(subdomains));
    return saveRows();
}

#include "FileDecomposeParDict.h"

#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

// A piece count or subdomain count below 1 makes decomposePar abort.
constexpr double minimumPieces = 1;
constexpr double maximumPieces = 99999999;

enum SimulationRows { rowMethod = 0, rowPiecesX, rowPiecesY, rowPiecesZ, rowSubdomains, rowCount };
constexpr int executionTypeRow = 1;

} // namespace

FileDecomposeParDict::FileDecomposeParDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
    , filePath(projectFolder + SeparatorFile + NameFolder.system + SeparatorFile + fileName)
{
    setInit();
}

int FileDecomposeParDict::setInit()
{
    cabFile = create_CabFile(2.0, Format.ascii, ClassName.dictionary, fileName, QString());
    methodName = methodHierarchical;
    coeffs.n[0] = 4;
    coeffs.n[1] = 4;
    coeffs.n[2] = 4;
    coeffs.delta = 0.001;
    coeffs.order = defaultOrder;
    subdomains = coeffs.n[0] * coeffs.n[1] * coeffs.n[2];
    return 1;
}

QString FileDecomposeParDict::path() const
{
    return filePath;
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
    return methodList;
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
    const int read = load_FileHeader(filePath, lines, cabFile, false);
    if (read != 0)
        return read;

    subdomains = file.getValue(lines, keySubdomains, 0, QString()).toInt(nullptr, 10);
    methodName = file.getValue(lines, keyMethod, 0, QString());

    const int coeffsLine = file.indexOfValue(lines, keyCoeffs, 0, QString());
    if (coeffsLine < 0)
        return -1;
    int nLine = file.indexOfValue(lines, keyN, coeffsLine, QString());
    if (nLine >= 0) {
        const QStringList tokens = file.getLineclear(lines, nLine);
        for (int i = 0; i < 3; ++i)
            coeffs.n[i] = i + 1 < tokens.size() ? tokens.at(i + 1).toInt(nullptr, 10) : 0;
    }
    const int from = nLine >= 0 ? nLine : coeffsLine;
    coeffs.delta = file.getValue(lines, keyDelta, from, QString()).toDouble();
    coeffs.order = file.getValue(lines, keyOrder, from, QString());
    return 0;
}

int FileDecomposeParDict::save()
{
    if (QFileInfo::exists(filePath)) {
        return rewriteFile(filePath, lines);
    }
    const int written = save_File(filePath, cabFile, createString_FileDefault());
    load();
    return written;
}

HierarchicalCoeffs FileDecomposeParDict::get_HierarchicalCoeffs_Current(QTreeWidget *tree)
{
    HierarchicalCoeffs current;
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || tree->indexOfTopLevelItem(this->tree.getTopLevelItem(item)) != executionTypeRow)
        return current;
    QTreeWidgetItem *executionType = tree->topLevelItem(executionTypeRow);
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *row = executionType->child(rowPiecesX + i);
        current.n[i] = row ? this->tree.getValueItem(row, DataTree.value).toInt(nullptr, 10) : 0;
    }
    current.delta = coeffs.delta;
    current.order = coeffs.order;
    return current;
}

bool FileDecomposeParDict::checkValues(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    QTreeWidgetItem *executionType = tree->topLevelItem(executionTypeRow);
    if (!item || !executionType || item->parent() != executionType || executionType->childCount() < rowCount)
        return false;

    const int row = executionType->indexOfChild(item);
    if (row == rowMethod)
        return this->tree.checkValuesCbo(item, methodName, {});
    if (row >= rowPiecesX && row <= rowPiecesZ)
        this->tree.checkValues(item, coeffs.n[row - rowPiecesX], minimumPieces, maximumPieces);
    // The count row is validated after every pieces edit and when edited itself
    // (metis), so the count the run uses is always the one written.
    return this->tree.checkValues(executionType->child(rowSubdomains), subdomains, minimumPieces, maximumPieces);
}

int FileDecomposeParDict::save_Simulation(QTreeWidget *tree)
{
    QTreeWidgetItem *executionType = tree->topLevelItem(executionTypeRow);
    if (!executionType || executionType->childCount() < rowCount)
        return save();
    this->tree.saveItemCbo(executionType->child(rowMethod), keyMethod, lines, 0, QString());
    for (int i = 0; i < 3; ++i)
        this->tree.saveItemVector(executionType->child(rowPiecesX + i), keyCoeffs, lines, i, 0,
                                  QStringLiteral("}"), 0, -1);
    file.setValue(lines, keySubdomains, QString::number(subdomains), 0, QString(), QString());
    return save();
}

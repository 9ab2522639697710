#include "FileExtrudeMeshDict.h"

#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

// Positions of the Extrude Mesh page's rows.
enum ExtrudeRow { RowSourcePatches, RowExposedPatchName, RowNLayers, RowExpansionRatio, RowThickness };

const double MaximumValue = 99999999;

} // namespace

FileExtrudeMeshDict::FileExtrudeMeshDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
    , filePath(projectDir + SeparatorFile + NameFolder.system + SeparatorFile + nameFile)
    , header(setEmpty_CabFile())
{
    setInit();
}

int FileExtrudeMeshDict::setInit()
{
    header = create_CabFile(2.0, Format.ascii, ClassName.dictionary, nameFile, QString());
    valueConstructFrom = BoundaryValue.patch;
    valueSourcePatches = BoundaryName.front;
    valueExposedPatchName = BoundaryName.back;
    valueFlipNormals = false;
    valueExtrudeModel = keyLinearNormal;
    valueNLayers = 1;
    valueMergeFaces = false;
    valueExpansionRatio = 1.0;
    valueMergeTol = false;
    valueThickness = 0.04;
    return 1;
}

QString FileExtrudeMeshDict::path() const
{
    return filePath;
}

QString FileExtrudeMeshDict::sourcePatches() const
{
    return valueSourcePatches;
}

QString FileExtrudeMeshDict::exposedPatchName() const
{
    return valueExposedPatchName;
}

int FileExtrudeMeshDict::nLayers() const
{
    return valueNLayers;
}

double FileExtrudeMeshDict::expansionRatio() const
{
    return valueExpansionRatio;
}

double FileExtrudeMeshDict::thickness() const
{
    return valueThickness;
}

QString FileExtrudeMeshDict::createString_FileDefault() const
{
    const auto keyLine = [](const QString &key, const QString &value) {
        return key + Separator.blank + value + EndLine;
    };
    const auto switchText = [](bool value) { return value ? BoolValues.trueText : BoolValues.falseText; };

    QString text = keyLine(keyConstructFrom, valueConstructFrom);
    text += QStringLiteral("sourceCase \".\"") + EndLine;
    text += keySourcePatches + QStringLiteral(" (") + valueSourcePatches + QStringLiteral(")") + EndLine;
    text += keyLine(keyExposedPatchName, valueExposedPatchName);
    text += keyLine(keyFlipNormals, switchText(valueFlipNormals));
    text += keyLine(keyExtrudeModel, valueExtrudeModel);
    text += keyLine(keyNLayers, QString::number(valueNLayers));
    text += keyLine(keyExpansionRatio, MyFile::numberText(valueExpansionRatio));
    text += keyLinearNormalCoeffs + Separator.newLine;
    text += QStringLiteral("{") + Separator.newLine;
    text += QStringLiteral("    ") + keyLine(keyThickness, MyFile::numberText(valueThickness));
    text += QStringLiteral("}") + Separator.newLine;
    text += keyLine(keyMergeFaces, switchText(valueMergeFaces));
    // mergeTol is a switch written as a digit, not a tolerance.
    text += keyLine(keyMergeTol, valueMergeTol ? QStringLiteral("1") : QStringLiteral("0"));
    return text;
}

int FileExtrudeMeshDict::createFile()
{
    const int status = save_File(filePath, header, createString_FileDefault());
    if (status == 0)
        load();
    return status;
}

int FileExtrudeMeshDict::load()
{
    const int status = load_FileHeader(filePath, lines, header, true);
    if (status != 0)
        return status;

    const auto text = [this](const QString &key) { return file.getValue(lines, key, 0, QString()); };
    valueConstructFrom = text(keyConstructFrom);
    valueSourcePatches = text(keySourcePatches);
    valueExposedPatchName = text(keyExposedPatchName);
    valueFlipNormals = text(keyFlipNormals) == BoolValues.trueText;
    valueExtrudeModel = text(keyExtrudeModel);
    valueNLayers = text(keyNLayers).toInt(nullptr, 10);
    valueExpansionRatio = text(keyExpansionRatio).toDouble();
    valueMergeFaces = text(keyMergeFaces) == BoolValues.trueText;
    valueMergeTol = text(keyMergeTol) == QStringLiteral("1");

    const int coeffs = file.indexOfValue(lines, keyLinearNormalCoeffs, 0, QString());
    if (coeffs < 0)
        return -1;
    valueThickness = file.getValue(lines, keyThickness, coeffs, QString()).toDouble();
    return 0;
}

int FileExtrudeMeshDict::save()
{
    if (!QFileInfo::exists(filePath))
        return createFile();
    return rewriteFile(filePath, lines);
}

bool FileExtrudeMeshDict::checkValues(QTreeWidget *treeExtrude)
{
    if (!treeExtrude || !treeExtrude->currentItem())
        return true;
    QTreeWidgetItem *row = tree.getTopLevelItem(treeExtrude->currentItem());
    switch (treeExtrude->indexOfTopLevelItem(row)) {
    case RowSourcePatches:
        return tree.checkValuesCbo(row, valueSourcePatches, QStringList());
    case RowExposedPatchName:
        return tree.checkValuesCbo(row, valueExposedPatchName, QStringList());
    case RowNLayers:
        return tree.checkValues(row, valueNLayers, 0, MaximumValue);
    case RowExpansionRatio:
        return tree.checkValues(row, valueExpansionRatio, 0, MaximumValue);
    case RowThickness:
        return tree.checkValues(row, valueThickness, 0, MaximumValue);
    default:
        return true;
    }
}

int FileExtrudeMeshDict::save_ExtrudeMesh(QTreeWidget *treeExtrude)
{
    readLinesIfUnread(filePath, lines);
    if (treeExtrude && treeExtrude->topLevelItemCount() > RowThickness) {
        const QStringList before = lines;
        tree.saveItemCbo(treeExtrude->topLevelItem(RowSourcePatches), keySourcePatches, lines, 0, QString());
        keepPatchListBrackets(before);
        tree.saveItemCbo(treeExtrude->topLevelItem(RowExposedPatchName), keyExposedPatchName, lines, 0, QString());
        tree.saveItem(treeExtrude->topLevelItem(RowNLayers), keyNLayers, lines, 0, QString(), QString());
        tree.saveItem(treeExtrude->topLevelItem(RowExpansionRatio), keyExpansionRatio, lines, 0, QString(),
                      QString());
        tree.saveItem(treeExtrude->topLevelItem(RowThickness), keyThickness, lines, 0, QString(), QString());
    }
    return save();
}

// extrudeMesh reads sourcePatches as a list and refuses a bare name, which is
// what the combo row's write leaves in place of "(front)".
void FileExtrudeMeshDict::keepPatchListBrackets(const QStringList &before)
{
    if (lines == before)
        return;
    int line = file.indexOfValue(lines, keySourcePatches, 0, QString());
    if (line < 0 || lines.at(line).contains(QLatin1Char('(')))
        return;
    const QStringList words = file.getLineclear(lines, line);
    if (words.size() != 2)
        return;
    file.setValue(lines, keySourcePatches, QStringLiteral("(") + words.at(1) + QStringLiteral(")"), 0, QString(),
                  QString());
}

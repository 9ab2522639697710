#include "FileExtrudeMeshDict.h"

#include "ExtrudeMeshRows.h"
#include "SharedConstants.h"

#include <QTreeWidget>

FileExtrudeMeshDict::FileExtrudeMeshDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("extrudeMeshDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

int FileExtrudeMeshDict::setInit()
{
    m_header = defaultHeader();
    valueConstructFrom = BoundaryValue.patch;
    valueSourcePatches = BoundaryName.front;
    valueExposedPatchName = BoundaryName.back;
    // Along the outward normal the slab would lie outside the flume's box:
    // extruded inwards it lies in the flume, from the source patch on.
    valueFlipNormals = true;
    valueExtrudeModel = keyLinearNormal;
    valueNLayers = 1;
    valueMergeFaces = false;
    valueExpansionRatio = 1.0;
    valueMergeTol = false;
    valueThickness = 0.04;
    return 1;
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

int FileExtrudeMeshDict::load()
{
    const int status = loadHeader(true);
    if (status != 0)
        return status;

    const auto text = [this](const QString &key) { return file.getValue(m_lines, key, 0, QString()); };
    valueConstructFrom = text(keyConstructFrom);
    valueSourcePatches = text(keySourcePatches);
    valueExposedPatchName = text(keyExposedPatchName);
    valueFlipNormals = text(keyFlipNormals) == BoolValues.trueText;
    valueExtrudeModel = text(keyExtrudeModel);
    valueNLayers = text(keyNLayers).toInt(nullptr, 10);
    valueExpansionRatio = text(keyExpansionRatio).toDouble();
    valueMergeFaces = text(keyMergeFaces) == BoolValues.trueText;
    valueMergeTol = text(keyMergeTol) == QStringLiteral("1");

    // Another extrusion model reads its own block, which the page does not edit.
    const QString model = valueExtrudeModel.isEmpty() ? keyLinearNormal : valueExtrudeModel;
    if (model != keyLinearNormal) {
        setReadOnly(QStringLiteral("in %1, line %2, the extrusion model is \"%3\"; this page edits the model "
                                   "\"%4\" only")
                        .arg(path())
                        .arg(fileLine(file.indexOfValue(m_lines, keyExtrudeModel, 0, QString())))
                        .arg(valueExtrudeModel, keyLinearNormal));
    }
    const QString coeffsKey = model + QStringLiteral("Coeffs");
    const int coeffs = file.indexOfValue(m_lines, coeffsKey, 0, QString());
    if (coeffs < 0)
        return unreadable(-1, QStringLiteral("there is no block \"%1\"").arg(coeffsKey));
    valueThickness = file.getValue(m_lines, keyThickness, coeffs, QString()).toDouble();
    return 0;
}

bool FileExtrudeMeshDict::checkValues(QTreeWidget *treeExtrude)
{
    if (!treeExtrude || !treeExtrude->currentItem())
        return true;
    QTreeWidgetItem *row = treeEditor.getTopLevelItem(treeExtrude->currentItem());
    switch (treeExtrude->indexOfTopLevelItem(row)) {
    case ExtrudeMeshRows::SourcePatches:
        return treeEditor.checkValuesCbo(row, valueSourcePatches, QStringList());
    case ExtrudeMeshRows::ExposedPatchName:
        return treeEditor.checkValuesCbo(row, valueExposedPatchName, QStringList());
    case ExtrudeMeshRows::NLayers:
        return treeEditor.checkValues(row, valueNLayers, 0, rangeLimit);
    case ExtrudeMeshRows::ExpansionRatio:
        return treeEditor.checkValues(row, valueExpansionRatio, 0, rangeLimit);
    case ExtrudeMeshRows::Thickness:
        return treeEditor.checkValues(row, valueThickness, 0, rangeLimit);
    default:
        return true;
    }
}

int FileExtrudeMeshDict::save_ExtrudeMesh(QTreeWidget *treeExtrude)
{
    readLinesIfUnread();
    if (treeExtrude && treeExtrude->topLevelItemCount() > ExtrudeMeshRows::Thickness) {
        const QStringList before = m_lines;
        treeEditor.saveItemCbo(treeExtrude->topLevelItem(ExtrudeMeshRows::SourcePatches), keySourcePatches, m_lines, 0,
                               QString());
        keepPatchListBrackets(before);
        treeEditor.saveItemCbo(treeExtrude->topLevelItem(ExtrudeMeshRows::ExposedPatchName), keyExposedPatchName,
                               m_lines, 0, QString());
        treeEditor.saveItem(treeExtrude->topLevelItem(ExtrudeMeshRows::NLayers), keyNLayers, m_lines, 0, QString(),
                            QString());
        treeEditor.saveItem(treeExtrude->topLevelItem(ExtrudeMeshRows::ExpansionRatio), keyExpansionRatio, m_lines, 0,
                            QString(), QString());
        treeEditor.saveItem(treeExtrude->topLevelItem(ExtrudeMeshRows::Thickness), keyThickness, m_lines, 0, QString(),
                            QString());
    }
    return save();
}

// extrudeMesh reads sourcePatches as a list and refuses a bare name, which is
// what the combo row's write leaves in place of "(front)".
void FileExtrudeMeshDict::keepPatchListBrackets(const QStringList &before)
{
    if (m_lines == before)
        return;
    int line = file.indexOfValue(m_lines, keySourcePatches, 0, QString());
    if (line < 0 || m_lines.at(line).contains(QLatin1Char('(')))
        return;
    const QStringList words = file.getLineclear(m_lines, line);
    if (words.size() != 2)
        return;
    file.setValue(m_lines, keySourcePatches, QStringLiteral("(") + words.at(1) + QStringLiteral(")"), 0, QString(),
                  QString());
}

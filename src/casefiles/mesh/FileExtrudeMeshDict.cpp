/*
 * Keeps the settings of the extrudeMesh dictionary in the project's system folder and moves them
 * between three places: the fields, the file's lines and the rows of the Extrude Mesh tree.
 * setInit fills the fields with defaults, createString_FileDefault turns them into the text of a
 * new file, and load reads an existing file back into the same fields. The page calls checkValues
 * on each edited row, which validates the row and stores an accepted value in its field.
 * save_ExtrudeMesh then writes the accepted rows into the loaded lines. A file not yet written is
 * instead saved whole from the fields, so the fields must already hold the checked values.
 */
#include "FileExtrudeMeshDict.h"

#include "ExtrudeMeshRows.h"
#include "EntryValues.h"
#include "SharedConstants.h"

#include <QTreeWidget>

FileExtrudeMeshDict::FileExtrudeMeshDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    // The fields are filled by setInit right away, so the getters return the defaults before any
    // load.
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
    // One layer with a ratio of 1.0: the whole 0.04 thickness becomes a single layer of cells.
    valueNLayers = 1;
    valueMergeFaces = false;
    valueExpansionRatio = 1.0;
    valueMergeTol = 0.0;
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
    // Each top-level entry is one line: the key, one separator, the value, then EndLine.
    const auto keyLine = [](const QString &key, const QString &value) {
        return key + Separator.blank + value + EndLine;
    };
    const auto switchText = [](bool value) { return value ? BoolValues.trueText : BoolValues.falseText; };

    QString text = keyLine(keyConstructFrom, valueConstructFrom);
    // sourceCase is always written as ".", the case itself, and load never reads it back.
    text += QStringLiteral("sourceCase \".\"") + EndLine;
    // Written as a one-word list, such as sourcePatches (front), which is the three-token shape
    // that load takes apart.
    text += keySourcePatches + QStringLiteral(" (") + valueSourcePatches + QStringLiteral(")") + EndLine;
    text += keyLine(keyExposedPatchName, valueExposedPatchName);
    text += keyLine(keyFlipNormals, switchText(valueFlipNormals));
    text += keyLine(keyExtrudeModel, valueExtrudeModel);
    text += keyLine(keyNLayers, QString::number(valueNLayers));
    text += keyLine(keyExpansionRatio, MyFile::numberText(valueExpansionRatio));
    // The thickness sits inside the linearNormalCoeffs block, indented by four spaces; load finds
    // it under the model name plus "Coeffs".
    text += keyLinearNormalCoeffs + Separator.newLine;
    text += QStringLiteral("{") + Separator.newLine;
    text += QStringLiteral("    ") + keyLine(keyThickness, MyFile::numberText(valueThickness));
    text += QStringLiteral("}") + Separator.newLine;
    text += keyLine(keyMergeFaces, switchText(valueMergeFaces));
    text += keyLine(keyMergeTol, MyFile::numberText(valueMergeTol));
    return text;
}

int FileExtrudeMeshDict::load()
{
    // A non-zero status (file missing or no header) is passed on before any field changes.
    const int status = loadHeader(true);
    if (status != 0)
        return status;

    // As extrudeMesh reads it: the last of a key given twice, a pattern key,
    // switches in any of their words, a block on one line.
    const EntryValues read(reading());
    valueConstructFrom = read.text({keyConstructFrom});
    const DictionaryReading::Entry sources = read.entry({keySourcePatches});
    // A one-word list such as (front) arrives as the tokens "(", "front" and ")", so the patch is
    // the middle token. Any other shape, such as a bare word or a list of two patches, is kept as
    // the entry's whole text.
    const bool onePatch = sources.tokens.size() == 3 && sources.tokens.first() == QLatin1String("(")
                          && sources.tokens.last() == QLatin1String(")");
    valueSourcePatches = onePatch ? sources.tokens.at(1) : read.text({keySourcePatches});
    valueExposedPatchName = read.text({keyExposedPatchName});
    valueFlipNormals = read.on({keyFlipNormals}, false);
    valueExtrudeModel = read.text({keyExtrudeModel});
    valueNLayers = read.count({keyNLayers}, 0);
    valueExpansionRatio = read.number({keyExpansionRatio}, 0.0);
    valueMergeFaces = read.on({keyMergeFaces}, false);
    valueMergeTol = read.number({keyMergeTol}, 0.0);

    // Another extrusion model reads its own block, which the page does not edit.
    const QString model = valueExtrudeModel.isEmpty() ? keyLinearNormal : valueExtrudeModel;
    // An empty extrudeModel counts as linearNormal. Any other model makes the file read-only, with
    // a message naming the path and the line of the extrudeModel entry, because its values belong
    // to a block this page does not edit.
    if (model != keyLinearNormal) {
        setReadOnly(QStringLiteral("in %1, line %2, the extrusion model is \"%3\"; this page edits the model "
                                   "\"%4\" only")
                        .arg(path())
                        .arg(fileLine(read.entry({keyExtrudeModel}).line - 1))
                        .arg(valueExtrudeModel, keyLinearNormal));
    }
    // For linearNormal the block is linearNormalCoeffs. Without that block load returns -1 with
    // the fields above already set and the thickness unchanged.
    const QString coeffsKey = model + QStringLiteral("Coeffs");
    if (!read.isBlock({coeffsKey}))
        return unreadable(-1, QStringLiteral("there is no block \"%1\"").arg(coeffsKey));
    valueThickness = read.number({coeffsKey, keyThickness}, 0.0);
    return 0;
}

bool FileExtrudeMeshDict::checkValues(QTreeWidget *treeExtrude)
{
    // No tree or no current row returns true, the same as a row outside the five.
    if (!treeExtrude || !treeExtrude->currentItem())
        return true;
    // The current item may be a child, so its top-level row is used, and that row's index picks
    // the field.
    QTreeWidgetItem *row = treeEditor.getTopLevelItem(treeExtrude->currentItem());
    switch (treeExtrude->indexOfTopLevelItem(row)) {
    case ExtrudeMeshRows::SourcePatches:
        // Patch rows are combo-box choices checked with no extra list of names; the three number
        // rows are checked between 0 and rangeLimit.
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
    // Without a text (a file not written yet) the checked values are in the records save() writes whole.
    if (!treeExtrude || treeExtrude->topLevelItemCount() <= ExtrudeMeshRows::Thickness || isUnwritten())
        return save();
    const auto row = [treeExtrude](int index) { return treeExtrude->topLevelItem(index); };
    // extrudeMesh reads sourcePatches as a list: the row chooses its one patch, the list's word 1.
    saveRowWord(row(ExtrudeMeshRows::SourcePatches), {keySourcePatches}, 1);
    saveRowCbo(row(ExtrudeMeshRows::ExposedPatchName), {keyExposedPatchName});
    saveRow(row(ExtrudeMeshRows::NLayers), {keyNLayers});
    saveRow(row(ExtrudeMeshRows::ExpansionRatio), {keyExpansionRatio});
    const QString model = valueExtrudeModel.isEmpty() ? keyLinearNormal : valueExtrudeModel;
    // Thickness goes into the Coeffs block of the file's own model, the same block load read it
    // from.
    saveRow(row(ExtrudeMeshRows::Thickness), {model + QStringLiteral("Coeffs"), keyThickness});
    return saveRows();
}

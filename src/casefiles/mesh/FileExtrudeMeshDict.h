#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

class QTreeWidget;

/// "system/extrudeMeshDict": extrudes the mesh from one patch along its normal
/// for extrudeMesh. The Extrude Mesh page edits five values (source patch,
/// exposed patch, layers, expansion ratio, thickness); the other keys keep
/// their defaults or what the file says.
///
/// A missing file is written whole from the values on the first save and read
/// back; an existing file is edited in its line list and rewritten.
class FileExtrudeMeshDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileExtrudeMeshDict(const QString &projectDir, QObject *parent = nullptr);

    /// Header and values to the defaults. Returns 1.
    int setInit();

    QString sourcePatches() const;
    QString exposedPatchName() const;
    int nLayers() const;
    double expansionRatio() const;
    double thickness() const;
    /// True when the extrusion goes against the source patch's outward
    /// normal, into the mesh it comes from.
    bool flipNormals() const { return valueFlipNormals; }

    /// The body of a new file, built from the current values.
    QString createString_FileDefault() const override;
    /// 0 read, 1 file missing (nothing changes), -1 no header or no
    /// "linearNormalCoeffs" block (the values before that step are already read).
    int load() override;

    /// Validates the current row of the Extrude Mesh tree and stores an accepted
    /// value; true when the edit was rejected or the row is none of the five.
    bool checkValues(QTreeWidget *treeExtrude);
    /// Writes the accepted (green) rows into the lines, then save().
    int save_ExtrudeMesh(QTreeWidget *treeExtrude);

    const QString keyConstructFrom = QStringLiteral("constructFrom");
    const QString keySourcePatches = QStringLiteral("sourcePatches");
    const QString keyExposedPatchName = QStringLiteral("exposedPatchName");
    const QString keyFlipNormals = QStringLiteral("flipNormals");
    const QString keyExtrudeModel = QStringLiteral("extrudeModel");
    const QString keyNLayers = QStringLiteral("nLayers");
    const QString keyExpansionRatio = QStringLiteral("expansionRatio");
    const QString keyMergeFaces = QStringLiteral("mergeFaces");
    const QString keyMergeTol = QStringLiteral("mergeTol");
    const QString keyThickness = QStringLiteral("thickness");
    const QString keyLinearNormalCoeffs = QStringLiteral("linearNormalCoeffs");
    const QString keyLinearNormal = QStringLiteral("linearNormal");

private:
    QString valueConstructFrom;
    QString valueSourcePatches;
    QString valueExposedPatchName;
    QString valueExtrudeModel;
    bool valueFlipNormals = false;
    bool valueMergeFaces = false;
    /// The distance below which extrudeMesh merges points, 0: none merged.
    double valueMergeTol = 0.0;
    int valueNLayers = 0;
    double valueExpansionRatio = 0.0;
    double valueThickness = 0.0;
};

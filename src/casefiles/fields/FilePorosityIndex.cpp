#include "FilePorosityIndex.h"

FilePorosityIndex::FilePorosityIndex(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    setField(projectDir, TypeNamesSolvers.porosityIndex, ClassName.volScalarField, HeaderLocation::Folder,
             {LstTypePatches.zeroGradient}, false);
    setInit();
}

int FilePorosityIndex::setInit()
{
    setInit_Field(create_Dim(0, 0, 0), 0);
    return 1;
}

void FilePorosityIndex::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const
{
    switchRows(patchName, type, {{valueRow, {LstTypePatches.fixedValue}}});
}

QList<DataPatches> FilePorosityIndex::LstDataPatches() const
{
    return fieldContent.patches;
}

void FilePorosityIndex::setBoundaryType(QString name)
{
    setBoundaryType(name, QString());
}

void FilePorosityIndex::setBoundaryType(const QString &name, const QString &meshPatchType)
{
    // A second call for one patch would write its entry twice.
    if (indexOf_Patches_data(name, fieldContent.patches) >= 0)
        return;
    const bool emptyPatch = meshPatchType == LstTypePatches.empty;
    DataPatches record;
    setInit_Patches_Data(record, emptyPatch ? LstTypePatches.empty : LstTypePatches.zeroGradient);
    record.name = name;
    fieldContent.patches.append(record);
}

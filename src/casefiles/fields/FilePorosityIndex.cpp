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

double FilePorosityIndex::get_Patches_Data_Value(const QString &patchName) const
{
    return patchValue(patchName, {LstTypePatches.fixedValue});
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
    Boundary patch;
    patch.name = name;
    patch.type = meshPatchType;
    // Memory only: nothing is written, so nothing can fail.
    followMesh({patch}, MeshFollowing::EveryPatch);
}

QString FilePorosityIndex::conditionForMesh(const Boundary &meshPatch) const
{
    // Every patch has an entry: "empty" where the mesh allows nothing else,
    // zeroGradient on the others, also on a patch the mesh no longer makes empty.
    if (meshPatch.type == BoundaryValue.empty)
        return LstTypePatches.empty;
    const int index = indexOf_Patches_data(meshPatch.name, fieldContent.patches);
    if (index < 0 || get_Patch_Type(fieldContent.patches.at(index)) == LstTypePatches.empty)
        return LstTypePatches.zeroGradient;
    return QString();
}

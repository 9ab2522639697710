/*
 * Sets up the U vector field. velocityTypes() lists the conditions that carry a velocity and is
 * shared by the offered conditions, the row switching and the value getter, so the three stay in
 * step.
 */
#include "FileU.h"

namespace {

QStringList velocityTypes()
{
    const auto &t = LstTypePatches;
    return {t.waveVelocity, t.movingWallVelocity, t.fixedValue, t.pressureInletOutletVelocity};
}

} // namespace

FileU::FileU(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    const auto &t = LstTypePatches;
    setField(projectDir, TypeNamesSolvers.u, ClassName.volVectorField, HeaderLocation::Folder,
             QStringList{t.empty, t.zeroGradient, t.slip} + velocityTypes(), true);
    setInit();
}

int FileU::setInit()
{
    setInit_Field(create_Dim(0, 1, -1), 0);
    return 1;
}

void FileU::setStyle(const QString &patchName, QTreeWidgetItem *valueRow, QString type) const
{
    // The true flag makes the row's own editor follow the row, as with pointDisplacement's
    // motionType combo box.
    switchRows(patchName, type, {{valueRow, velocityTypes(), true}});
}

QList<double> FileU::get_Patches_Data_Value(const QString &patchName) const
{
    return patchVector(patchName, velocityTypes());
}

#include "FilePointDisplacement.h"

FilePointDisplacement::FilePointDisplacement(const QString &projectDir, QObject *parent)
    : ClassPatches(parent)
{
    const auto &t = LstTypePatches;
    setField(projectDir, QStringLiteral("pointDisplacement"), ClassName.pointVectorField, HeaderLocation::None,
             {t.empty, t.zeroGradient, t.fixedValue, t.waveMaker}, true);
    setInit();
}

int FilePointDisplacement::setInit()
{
    // A displacement, yet the field carries the dimensions of a velocity.
    setInit_Field(create_Dim(0, 1, -1), 0);
    return 1;
}

QStringList FilePointDisplacement::motionTypes() const
{
    return lstMotionTypes;
}

void FilePointDisplacement::setStyle(const QString &patchName, QTreeWidgetItem *valueRow,
                                     QTreeWidgetItem *motionTypeRow, QString type) const
{
    const QStringList waveMaker = {LstTypePatches.waveMaker};
    switchRows(patchName, type, {{valueRow, waveMaker}, {motionTypeRow, waveMaker, true}});
}

QList<double> FilePointDisplacement::get_Patches_Data_Value(const QString &patchName) const
{
    return patchVector(patchName, {LstTypePatches.waveMaker});
}

QString FilePointDisplacement::get_Patches_Data_MotionType(const QString &patchName) const
{
    if (get_Patches_Data_Value(patchName).isEmpty())
        return QString();
    return get_Patches_Data(patchName, fieldContent.patches).waveMakerMotionType;
}

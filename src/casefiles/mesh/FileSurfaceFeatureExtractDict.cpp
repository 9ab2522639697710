#include "FileSurfaceFeatureExtractDict.h"

#include "SharedConstants.h"

FileSurfaceFeatureExtractDict::FileSurfaceFeatureExtractDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectDir, NameFolder.system, QStringLiteral("surfaceFeatureExtractDict"),
            ClassName.dictionary, HeaderLocation::None);
    setInit();
}

int FileSurfaceFeatureExtractDict::setInit()
{
    m_header = defaultHeader();
    return 1;
}

int FileSurfaceFeatureExtractDict::save()
{
    return writeWhole(QString());
}

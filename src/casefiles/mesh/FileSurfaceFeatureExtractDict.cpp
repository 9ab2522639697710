#include "FileSurfaceFeatureExtractDict.h"

#include "SharedConstants.h"

FileSurfaceFeatureExtractDict::FileSurfaceFeatureExtractDict(const QString &projectDir, QObject *parent)
    : ClassFile(parent)
    , filePath(projectDir + SeparatorFile + NameFolder.system + SeparatorFile + nameFile)
    , header(setEmpty_CabFile())
{
    setInit();
}

int FileSurfaceFeatureExtractDict::setInit()
{
    header = create_CabFile(2.0, Format.ascii, ClassName.dictionary, nameFile, QString());
    return 1;
}

QString FileSurfaceFeatureExtractDict::path() const
{
    return filePath;
}

int FileSurfaceFeatureExtractDict::load()
{
    return load_FileHeader(filePath, lines, header, true);
}

int FileSurfaceFeatureExtractDict::save()
{
    return save_File(filePath, header, QString());
}

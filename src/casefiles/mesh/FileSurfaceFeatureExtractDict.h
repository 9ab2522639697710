#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

/// "system/surfaceFeatureExtractDict": only its header is kept, to check at
/// project opening that the file is a well-formed dictionary. The system never
/// writes it; surfaceFeatureExtract works on whatever file is on disk.
class FileSurfaceFeatureExtractDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileSurfaceFeatureExtractDict(const QString &projectDir, QObject *parent = nullptr);

    /// Sets the header. Returns 1.
    int setInit();
    // load() reads the header only: 0 read, 1 file missing, -1 no lines or no header.
    /// Replaces the file by banner, header and closing rule: 0 written, 1 not.
    int save() override;
};

#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

/// "system/surfaceFeatureExtractDict": one entry per STL surface whose
/// feature edges surfaceFeatureExtract extracts for snappyHexMesh. The
/// entries a file holds are kept as they are; the surfaces the project
/// imported and the file does not list yet are added with the usual settings.
class FileSurfaceFeatureExtractDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileSurfaceFeatureExtractDict(const QString &projectDir, QObject *parent = nullptr);

    /// Sets the header. Returns 1.
    int setInit();
    // load() reads the header: 0 read, 1 file missing, -1 no lines or no header.

    /// The STL files (names in triSurface) the dictionary must list.
    void setSurfaces(const QStringList &stlNames);
    /// The surfaces the lines list: their top-level entries, in order.
    QStringList listedSurfaces() const;
    /// The surfaces set that the lines do not list yet.
    QStringList unlistedSurfaces() const;
    /// A missing file is written whole (header and an entry per surface set);
    /// an existing one gets an entry for each surface it does not list. 0
    /// written, 1 not.
    int save() override;
    QString createString_FileDefault() const override;

private:
    QString entryText(const QString &stlName) const;

    QStringList surfaces;
};

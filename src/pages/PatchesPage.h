#pragma once

#include "PageBuilder.h"


class FileAlphaWater;
class FileBoundary;
class FilePointDisplacement;
class FilePorosityIndex;
class FileP_rgh;
class FileU;
struct Boundary;

/// The field files of the patches page: alpha.water, U and p_rgh always,
/// pointDisplacement for a dynamic mesh and porosityIndex when porous
/// regions exist (null otherwise).
struct PatchFields {
    const FileAlphaWater *alphaWater = nullptr;
    const FileU *u = nullptr;
    const FileP_rgh *pRgh = nullptr;
    const FilePointDisplacement *pointDisplacement = nullptr;
    const FilePorosityIndex *porosityIndex = nullptr;
};

/// The patches page of the mesh panel, a patch editor (rows: PatchRows): per
/// mesh patch its boundary data, then one row per field file named after the
/// field, whose combo box ("-- Select --" and the field's types) holds the
/// patch's condition, with the value rows the condition uses enabled.
class PatchesPage : public PageBuilder
{
public:
    /// One patch group per patch of \a boundary, in the file's order; the
    /// rows of the patches named in \a disabledPatches (the empty front and
    /// back of a 2D mesh) are disabled. Marks compare with \a onDisk's fields.
    QTreeWidget *build(const FileBoundary &boundary, const PatchFields &fields, const PatchFields &onDisk,
                       const QStringList &disabledPatches = QStringList()) const;

private:
    void addPatch(QTreeWidget *tree, const FileBoundary &boundary, const Boundary &patch, const PatchFields &fields,
                  const PatchFields &onDisk, bool disabled) const;
    void addAlphaWater(QTreeWidgetItem *patchRow, const QString &patch, const FileAlphaWater &field,
                       const FileAlphaWater &onDisk, bool disabled) const;
    void addU(QTreeWidgetItem *patchRow, const QString &patch, const FileU &field, const FileU &onDisk,
              bool disabled) const;
    void addPRgh(QTreeWidgetItem *patchRow, const QString &patch, const FileP_rgh &field, const FileP_rgh &onDisk,
                 bool disabled) const;
    void addPointDisplacement(QTreeWidgetItem *patchRow, const QString &patch, const FilePointDisplacement &field,
                              const FilePointDisplacement &onDisk, bool disabled) const;
    void addPorosityIndex(QTreeWidgetItem *patchRow, const QString &patch, const FilePorosityIndex &field,
                          bool disabled) const;
};

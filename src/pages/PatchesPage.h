#pragma once

#include "PageBuilder.h"

#include <functional>
#include <map>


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
    /// A value row under a field row: the key of the patch's entry it shows, and how.
    struct ValueRow {
        QString key;
        Shown shown;
        std::function<QTreeWidgetItem *(QTreeWidgetItem *)> make;
    };
    /// The field's condition row under \a patchRow and its \a values rows,
    /// each tied to the entry of boundaryField it shows (showsEntry).
    QTreeWidgetItem *fieldRow(QTreeWidgetItem *patchRow, const Boundary &patch, const ClassPatches &field,
                              const ClassPatches &onDisk, const QString &units, bool disabled,
                              const QList<ValueRow> &values) const;
    /// What OpenFOAM reads of \a field, once per page: a big field shown
    /// read only is read again from its file for it (ClassFileText::reading).
    const DictionaryReading &readingOf(const ClassPatches &field) const;
    void addPatch(QTreeWidget *tree, const FileBoundary &boundary, const Boundary &patch, const PatchFields &fields,
                  const PatchFields &onDisk, bool disabled) const;
    void addAlphaWater(QTreeWidgetItem *patchRow, const Boundary &patch, const FileAlphaWater &field,
                       const FileAlphaWater &onDisk, bool disabled) const;
    void addU(QTreeWidgetItem *patchRow, const Boundary &patch, const FileU &field, const FileU &onDisk,
              bool disabled) const;
    void addPRgh(QTreeWidgetItem *patchRow, const Boundary &patch, const FileP_rgh &field, const FileP_rgh &onDisk,
                 bool disabled) const;
    void addPointDisplacement(QTreeWidgetItem *patchRow, const Boundary &patch, const FilePointDisplacement &field,
                              const FilePointDisplacement &onDisk, bool disabled) const;
    void addPorosityIndex(QTreeWidgetItem *patchRow, const Boundary &patch, const FilePorosityIndex &field,
                          bool disabled) const;

    /// The readings of the page being built (readingOf).
    mutable std::map<const ClassPatches *, DictionaryReading> m_readings;
};

#pragma once

#include "PageBuilder.h"

class FileEpsilon;
class FileK;
class FileNut;
class FileOmega;
class FileTurbulenceProperties;

/// The turbulence fields of the turbulence page, in TurbulenceRows::Field order.
struct TurbulenceFields {
    const FileK *k = nullptr;
    const FileEpsilon *epsilon = nullptr;
    const FileOmega *omega = nullptr;
    const FileNut *nut = nullptr;
};

/// The turbulence page (rows: TurbulenceRows, patch rows a patch editor as
/// in PatchRows): the simulation type and RAS model, the four internal
/// values, and per mesh patch the condition of k, epsilon, omega and nut.
/// Only the rows the simulation type and the RAS model use are shown.
class TurbulencePage : public PageBuilder
{
public:
    /// \a patchNames: the mesh's patches; the rows of \a hiddenPatches (the
    /// empty front and back of a 2D mesh) stay hidden. Marks compare with
    /// \a onDisk and \a fieldsOnDisk, a patch with the patch of the same name.
    QTreeWidget *build(const FileTurbulenceProperties &dict, const FileTurbulenceProperties &onDisk,
                       const TurbulenceFields &fields, const TurbulenceFields &fieldsOnDisk,
                       const QStringList &patchNames, const QStringList &hiddenPatches = QStringList()) const;

    /// Appends the row of \a patch with its four field rows (shown: the
    /// patch row and the fields the model uses).
    void addPatch(QTreeWidget *tree, const QString &patch, const TurbulenceFields &fields,
                  const TurbulenceFields &fieldsOnDisk, bool omegaModel, bool shown) const;

    /// Shows and enables the rows a \a ras page uses (epsilon's or omega's by
    /// \a omegaModel) and hides the others; the rows of \a hiddenPatches stay
    /// hidden whatever the model. The value rows are left to the fields' setStyle.
    static void showModel(QTreeWidget *tree, bool ras, bool omegaModel, const QStringList &hiddenPatches);
};

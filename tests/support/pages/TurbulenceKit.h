#pragma once

// The turbulence page as the Numerical Setup panel builds it
// (TurbulencePage), from its own turbulence and field objects unless given
// some, and the choices a user makes on it.

#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileTurbulenceProperties.h"
#include "PageKit.h"
#include "TurbulencePage.h"
#include "TurbulenceRows.h"

#include <QMap>

/// Field objects of no project that stand for the files on disk.
struct TurbulenceCompareFiles {
    FileTurbulenceProperties turbulence{QString()};
    FileK k{QString()};
    FileEpsilon epsilon{QString()};
    FileOmega omega{QString()};
    FileNut nut{QString()};
    TurbulenceFields compareFields() const { return {&k, &epsilon, &omega, &nut}; }
};

struct TurbulencePageKit : TurbulenceCompareFiles, PageKit {
    /// The fields of a patch row, in the page's order.
    const QStringList fieldNames = {k.name(), epsilon.name(), omega.name(), nut.name()};

    /// The page of \a turbulence (the kit's own when null) with no patch row.
    explicit TurbulencePageKit(const FileTurbulenceProperties *shown = nullptr)
        : PageKit(TurbulencePage().build(shown ? *shown : turbulence, shown ? *shown : turbulence,
                                         compareFields(), compareFields(), QStringList()))
    {
    }

    /// The internal value row of \a field.
    QTreeWidgetItem *internal(const QString &field) const
    {
        return editor.getItemChild(tree.topLevelItem(TurbulenceRows::InternalField), field);
    }

    /// A patch row as the page builds it, each field's combo box then set to
    /// the condition \a conditions gives it (the placeholder where none is given).
    QTreeWidgetItem *patch(const QString &name, const QMap<QString, QString> &conditions)
    {
        TurbulencePage().addPatch(&tree, name, compareFields(), compareFields(), false, true);
        QTreeWidgetItem *row = tree.topLevelItem(tree.topLevelItemCount() - 1);
        for (const QString &field : fieldNames)
            editor.getItemCbo(fieldRow(row, field), DataTree.value)
                ->setCurrentText(conditions.value(field, CboStringDefault));
        return row;
    }

    static QTreeWidgetItem *fieldRow(QTreeWidgetItem *patchRow, const QString &field)
    {
        return MyTree().getItemChild(patchRow, field);
    }

    /// Picks the simulation type and the RAS model (an empty text leaves a
    /// row as it is), each through the check its combo box reaches.
    void choose(FileTurbulenceProperties &shown, const QString &type, const QString &model)
    {
        QTreeWidgetItem *typeRow = tree.topLevelItem(TurbulenceRows::SimulationType);
        QTreeWidgetItem *modelRow = tree.topLevelItem(TurbulenceRows::RASModel);
        if (!type.isEmpty()) {
            pick(typeRow, type);
            shown.checkValues_simulationType(typeRow);
        }
        if (!model.isEmpty()) {
            pick(modelRow, model);
            shown.checkValues_RASModel(modelRow);
        }
    }
};

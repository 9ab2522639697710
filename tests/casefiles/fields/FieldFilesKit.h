#pragma once

// The nine field files by name, and the turbulence page's tree: the shape
// save_Turb relies on (simulation type, RAS model, the four internal values,
// then one row per patch with a row for each of the four fields).

#include "FieldTestKit.h"
#include "FileAlphaWater.h"
#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileU.h"

#include <memory>

namespace FieldFilesKit {

inline const QStringList &fieldNames()
{
    static const QStringList names = {"alpha.water", "epsilon", "k", "nut", "omega", "pointDisplacement",
                                      "porosityIndex", "p_rgh", "U"};
    return names;
}

inline std::unique_ptr<ClassPatches> makeField(const QString &name, const QString &projectDir)
{
    if (name == QLatin1String("alpha.water"))
        return std::make_unique<FileAlphaWater>(projectDir);
    if (name == QLatin1String("epsilon"))
        return std::make_unique<FileEpsilon>(projectDir);
    if (name == QLatin1String("k"))
        return std::make_unique<FileK>(projectDir);
    if (name == QLatin1String("nut"))
        return std::make_unique<FileNut>(projectDir);
    if (name == QLatin1String("omega"))
        return std::make_unique<FileOmega>(projectDir);
    if (name == QLatin1String("pointDisplacement"))
        return std::make_unique<FilePointDisplacement>(projectDir);
    if (name == QLatin1String("porosityIndex"))
        return std::make_unique<FilePorosityIndex>(projectDir);
    if (name == QLatin1String("p_rgh"))
        return std::make_unique<FileP_rgh>(projectDir);
    if (name == QLatin1String("U"))
        return std::make_unique<FileU>(projectDir);
    return nullptr;
}

struct TurbulencePage {
    // The order of the internal value rows under "internalField".
    const QStringList fields = {"k", "epsilon", "omega", "nut"};
    PatchEditor editor;

    TurbulencePage()
    {
        auto *simulation = editor.patch(QStringLiteral("simulationType"));
        simulation->setText(DataTree.value, QStringLiteral("RAS"));
        auto *model = editor.patch(QStringLiteral("RASModel"));
        model->setText(DataTree.value, QStringLiteral("kOmegaSST"));
        QTreeWidgetItem *internals = editor.patch(QStringLiteral("internalField"));
        for (const QString &field : fields)
            editor.helper.createItem(internals, field, QStringLiteral("0"), QString(), false);
    }

    QTreeWidget *tree() { return editor.tree.get(); }

    /// The internal value row of \a field.
    QTreeWidgetItem *internal(const QString &field) { return tree()->topLevelItem(2)->child(fields.indexOf(field)); }

    /// A patch row with one field row per field, each showing its condition
    /// (the placeholder where none is given) and rows value, inletValue, Ks, Cs.
    QTreeWidgetItem *patch(const QString &name, const QMap<QString, QString> &conditions)
    {
        QTreeWidgetItem *row = editor.patch(name);
        for (const QString &field : fields) {
            editor.fieldName = field;
            editor.field(row, conditions.value(field, CboStringDefault));
        }
        return row;
    }

    static QTreeWidgetItem *fieldRow(QTreeWidgetItem *patchRow, const QString &field)
    {
        for (int i = 0; i < patchRow->childCount(); ++i)
            if (patchRow->child(i)->text(DataTree.name) == field)
                return patchRow->child(i);
        return nullptr;
    }
};

} // namespace FieldFilesKit

#pragma once

// Small helpers the constant-folder suites share: a project folder with its
// "constant" sub-folder, hand-written dictionaries, and the page trees built
// the way the numerical-setup pages build them.

#include "FileTurbulenceProperties.h"
#include "GoldenFile.h"
#include "MyTree.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace PhysicsTestKit {

inline QString constantPath(const QTemporaryDir &project, const QString &name)
{
    QDir(project.path()).mkpath(QStringLiteral("constant"));
    return project.filePath(QStringLiteral("constant/") + name);
}

/// A dictionary as a user or another tool may have written it: header, then \a body.
inline bool writeDictionary(const QString &path, const QString &className, const QString &body)
{
    return GoldenFile::write(path, QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                                  "    class       %1;\n    object      %2;\n}\n")
                                           .arg(className, QFileInfo(path).fileName())
                                       + body);
}

/// A combo box holding \a items with \a current selected.
inline QComboBox *combo(const QStringList &items, const QString &current)
{
    auto *box = new QComboBox;
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

/// The turbulence page as it is built from \a turbulence, then the user's combo
/// choices (an empty choice leaves that row untouched).
inline void chooseTurbulence(MyTree &myTree, QTreeWidget &widget, FileTurbulenceProperties &turbulence,
                             const QString &type, const QString &model)
{
    widget.clear();
    widget.setColumnCount(3);
    QTreeWidgetItem *typeRow = myTree.createItemCbo(
        &widget, turbulence.keySimulationType, combo(turbulence.lstSimulationType, turbulence.simulationType()),
        false, QString(), false);
    QTreeWidgetItem *modelRow = myTree.createItemCbo(
        &widget, turbulence.keyRASModel, combo(turbulence.lstRASModel, turbulence.RAS().RASModel), false,
        QString(), false);
    if (!type.isEmpty()) {
        myTree.getItemCbo(typeRow, 2)->setCurrentText(type);
        turbulence.checkValues_simulationType(typeRow);
    }
    if (!model.isEmpty()) {
        myTree.getItemCbo(modelRow, 2)->setCurrentText(model);
        turbulence.checkValues_RASModel(modelRow);
    }
}

/// Counts the lines whose first word is \a key.
inline int countKeyLines(const QString &text, const QString &key)
{
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0) == key)
            ++count;
    return count;
}

} // namespace PhysicsTestKit

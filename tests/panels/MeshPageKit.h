#pragma once

// What the Mesh page suites share: the rows clicked with the mouse, the
// viewer's items, a folder's files, and a boundary file as blockMesh writes it.

#include "DataViewer.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PanelFixture.h"
#include "SharedConstants.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

#include <algorithm>

namespace MeshPageKit {

/// The two ways a page is saved, as QtTest rows of a bool "saveAll": Save on
/// the open page, and Save All after the page was left.
inline void saveOrSaveAllRows()
{
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("Save") << false;
    QTest::newRow("Save All after leaving the page") << true;
}

/// Clicks the name of a row, which makes it the current and only selected row.
inline bool clickRow(PanelFixture &f, QTreeWidgetItem *item)
{
    QTreeWidget *tree = f.pageTree();
    if (!tree || !item)
        return false;
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rect.left() + 30, rect.center().y()));
    return tree->currentItem() == item;
}

inline bool clickRow(PanelFixture &f, const QString &rowPath)
{
    return clickRow(f, f.row(rowPath));
}

/// The viewer's custom items by object name, sorted, one per line.
inline QString viewerItems(const DataViewer *viewer)
{
    QStringList names;
    if (viewer) {
        for (const QtDataVisualization::QCustom3DItem *item : viewer->graph()->customItems())
            names.append(item->objectName());
    }
    std::sort(names.begin(), names.end());
    return names.join(QLatin1Char('\n'));
}

/// Each file of \a folder with a digest of its bytes, one per line.
inline QString filesIn(const QString &folder)
{
    QStringList lines;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        lines.append(name + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    }
    return lines.join(QLatin1Char('\n'));
}

/// constant/polyMesh/boundary under \a folder with the patches (name, type)
/// in order, as blockMesh and its 2D post-step write it.
inline bool writeBoundary(const QString &folder, const QList<QPair<QString, QString>> &patches)
{
    QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                  "    class       polyBoundaryMesh;\n    location    \"constant/polyMesh\";\n"
                                  "    object      boundary;\n}\n"
                                  "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\n"
                                  "%1\n(\n")
                       .arg(patches.size());
    int start = 370;
    for (const auto &patch : patches) {
        text += QStringLiteral("    %1\n    {\n        type            %2;\n").arg(patch.first, patch.second);
        if (patch.second == QLatin1String("wall") || patch.second == QLatin1String("empty"))
            text += QStringLiteral("        inGroups        1(%1);\n").arg(patch.second);
        text += QStringLiteral("        nFaces          10;\n        startFace       %1;\n    }\n").arg(start);
        start += 10;
    }
    text += QStringLiteral(")\n\n// ************************************************************************* //\n");
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("constant/polyMesh")));
    return GoldenFile::write(QDir(folder).filePath(QStringLiteral("constant/polyMesh/boundary")), text);
}

} // namespace MeshPageKit

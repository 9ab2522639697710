#pragma once

// What a user does on the wave page beyond typing and picking: a click on a
// value cell's button, and a list loaded from a ".dat" file picked in the
// file dialog.

#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "PanelFixture.h"
#include "SharedConstants.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace WavePageUser {

/// Clicks the push button in the Value cell of the row at \a rowPath.
inline bool clickCellButton(PanelFixture &f, const QString &rowPath)
{
    QTreeWidgetItem *item = f.row(rowPath);
    auto *button = item ? qobject_cast<QPushButton *>(f.pageTree()->itemWidget(item, DataTree.value)) : nullptr;
    if (!button)
        return false;
    f.pageTree()->scrollToItem(item);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

/// Clicks the "Load" button at \a rowPath and picks, in the dialog, a file
/// holding \a text. False when there is no button or the dialog was not asked.
inline bool loadList(PanelFixture &f, FileChooserRecorder &files, const QString &rowPath, const QString &text)
{
    const QString path = f.dir.filePath(rowPath.section(QLatin1Char('/'), -1) + QStringLiteral(".dat"));
    if (!GoldenFile::write(path, text))
        return false;
    files.answer(path);
    return clickCellButton(f, rowPath) && files.answers.isEmpty();
}

} // namespace WavePageUser

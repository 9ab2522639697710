// The start page's recent-projects table and the File > Load Recent Project menu.
#include "MainTIDLOX.h"

#include "FileChooser.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSet>
#include <QTableWidget>

namespace {

const int NameColumn = 0;
const int DateColumn = 1;
const int RemoveColumn = 2;
const int MaximumTableHeight = 450;

/// The last \a count folders of the project folder of \a path ("a/flume1"),
/// with "…/" in front when more stand before them.
QString folderTail(const QString &path, int count)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).path());
    const QStringList folders = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList tail = folders.mid(qMax(0, folders.size() - count));
    const QString joined = tail.join(QLatin1Char('/'));
    if (tail.size() < folders.size())
        return QStringLiteral("\u2026/") + joined;
    return folder.startsWith(QLatin1Char('/')) ? QLatin1Char('/') + joined : joined;
}

/// The text each entry is listed by: its project file's name, and for names
/// that several entries share, the fewest last folders that tell them apart.
QStringList recentProjectLabels(const QStringList &paths)
{
    QHash<QString, QList<int>> byName;
    for (int i = 0; i < paths.size(); ++i)
        byName[QFileInfo(paths.at(i)).fileName()].append(i);

    QStringList labels;
    for (const QString &path : paths)
        labels.append(QFileInfo(path).fileName());
    for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
        const QList<int> &members = group.value();
        if (members.size() < 2)
            continue;
        int deepest = 0;
        for (int i : members)
            deepest = qMax(deepest, QDir::cleanPath(QFileInfo(paths.at(i)).path())
                                        .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                                        .size());
        for (int count = 1; count <= deepest; ++count) {
            QSet<QString> tails;
            for (int i : members)
                tails.insert(folderTail(paths.at(i), count));
            if (tails.size() == members.size() || count == deepest) {
                for (int i : members)
                    labels[i] = group.key() + QStringLiteral("  (") + folderTail(paths.at(i), count)
                                + QLatin1Char(')');
                break;
            }
        }
    }
    return labels;
}

} // namespace

void MainTIDLOX::newTblRecenProjects()
{
    // Names descending until the user clicks another header.
    QHeaderView *header = ui->tblRecentProjects->horizontalHeader();
    header->setSortIndicator(NameColumn, Qt::DescendingOrder);
    loadTblRecenProjects();
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    connect(ui->tblRecentProjects, &QTableWidget::cellDoubleClicked, this,
            &MainTIDLOX::tblRecentProjects_cellDoubleClicked);
}

void MainTIDLOX::loadTblRecenProjects()
{
    QTableWidget *table = ui->tblRecentProjects;
    tbl.deleteAllRows(table);
    const QStringList paths = ProcessProject::loadRecentProject(recentProjectsPath);

    // A sorting table moves a row as soon as its first cell is set; the rows
    // are filled unsorted so each keeps its own date and remove cell.
    table->setSortingEnabled(false);
    const QStringList labels = recentProjectLabels(paths);
    for (int i = paths.size() - 1; i >= 0; --i)
        appendRecentProjectRow(paths.at(i), labels.at(i));
    table->setSortingEnabled(true);

    const bool listed = !paths.isEmpty();
    ui->iconTittleOptionsRecent->setVisible(listed);
    ui->lblTittleOptionsRecent->setVisible(listed);
    table->setVisible(listed);
    ui->lblWelcome->setVisible(!listed);

    int rowsHeight = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        rowsHeight += table->rowHeight(row);
    table->setMinimumHeight(qMin(MaximumTableHeight, table->height() + 4 + rowsHeight));

    setRecentProjectsMenu(paths, labels);
}

void MainTIDLOX::appendRecentProjectRow(const QString &path, const QString &label)
{
    QTableWidget *table = ui->tblRecentProjects;
    const QFileInfo info(path);
    const int row = table->rowCount();
    table->insertRow(row);

    // The path lives only in the name cell's tool tip; every handler reads it there.
    auto *name = new QTableWidgetItem(QIcon(QStringLiteral(":/Resources/openRecent.png")), label);
    name->setToolTip(path);
    name->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, NameColumn, name);

    // A project file that is gone has no modification time.
    const QString modified = info.exists() ? info.lastModified().toString(DateFormat) : QString();
    auto *date = new QTableWidgetItem(modified);
    date->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, DateColumn, date);

    auto *remove = new QTableWidgetItem;
    // An icon, so the picture is drawn at the table's icon size.
    remove->setData(Qt::DecorationRole, QIcon(QStringLiteral(":/Resources/removeList.png")));
    table->setItem(row, RemoveColumn, remove);
}

void MainTIDLOX::setRecentProjectsMenu(const QStringList &paths, const QStringList &labels)
{
    auto *menu = new QMenu;
    for (int i = paths.size() - 1; i >= 0; --i) {
        QAction *action = menu->addAction(labels.at(i));
        action->setToolTip(paths.at(i));
    }
    menu->setToolTipsVisible(true);
    menu->setPalette(palette());
    connect(menu, &QMenu::triggered, this, &MainTIDLOX::on_menuLoad_Recent_Project_Item_triggered);

    // The old menu may be the one whose action is being handled right now.
    QMenu *old = ui->actionLoadRecentProject->menu();
    ui->actionLoadRecentProject->setMenu(menu);
    if (old)
        old->deleteLater();
}

void MainTIDLOX::tblRecentProjects_cellDoubleClicked(int row, int column)
{
    const QTableWidgetItem *name = ui->tblRecentProjects->item(row, NameColumn);
    if (!name)
        return;
    const QString path = name->toolTip();
    if (column == RemoveColumn) {
        ProcessProject::deleteRecentProject(recentProjectsPath, path);
        loadTblRecenProjects();
        return;
    }
    openRecentProject(path);
}

void MainTIDLOX::on_menuLoad_Recent_Project_Item_triggered(QAction *action)
{
    if (action)
        openRecentProject(action->toolTip());
}

void MainTIDLOX::openRecentProject(const QString &fileProject)
{
    const QString folder = QFileInfo(fileProject).path();
    if (QFileInfo(folder).isDir()) {
        loadProject(fileProject, FileChooser::homeFolder());
        return;
    }
    // A folder moved or deleted stays gone: listed, it would fail each time.
    ProcessProject::deleteRecentProject(recentProjectsPath, fileProject);
    loadTblRecenProjects();
    support.msgError(UserMsg.recentFolderGone.arg(folder));
}

// The start page's recent-projects table and the File > Load Recent Project menu.
#include "MainTIDLOX.h"

#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QTableWidget>

namespace {

const int NameColumn = 0;
const int DateColumn = 1;
const int RemoveColumn = 2;
const int MaximumTableHeight = 450;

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
    for (auto path = paths.crbegin(); path != paths.crend(); ++path)
        appendRecentProjectRow(*path);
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

    setRecentProjectsMenu(paths);
}

void MainTIDLOX::appendRecentProjectRow(const QString &path)
{
    QTableWidget *table = ui->tblRecentProjects;
    const QFileInfo info(path);
    const int row = table->rowCount();
    table->insertRow(row);

    // The path lives only in the name cell's tool tip; every handler reads it there.
    auto *name = new QTableWidgetItem(QIcon(QStringLiteral(":/Resources/openRecent.png")), info.fileName());
    name->setToolTip(path);
    name->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, NameColumn, name);

    // A project file that is gone has no modification time.
    const QString modified = info.exists() ? info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    auto *date = new QTableWidgetItem(modified);
    date->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, DateColumn, date);

    auto *remove = new QTableWidgetItem;
    // An icon, so the picture is drawn at the table's icon size.
    remove->setData(Qt::DecorationRole, QIcon(QStringLiteral(":/Resources/removeList.png")));
    table->setItem(row, RemoveColumn, remove);
}

void MainTIDLOX::setRecentProjectsMenu(const QStringList &paths)
{
    auto *menu = new QMenu;
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        QAction *action = menu->addAction(QFileInfo(*path).fileName());
        action->setToolTip(*path);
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
    loadProject(path, SeparatorFile + NameFolder.home);
}

void MainTIDLOX::on_menuLoad_Recent_Project_Item_triggered(QAction *action)
{
    if (action)
        loadProject(action->toolTip(), SeparatorFile + NameFolder.home);
}

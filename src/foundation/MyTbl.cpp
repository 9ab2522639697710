#include "MyTbl.h"

#include "NumberText.h"
#include "ObjectSearch.h"
#include "SharedConstants.h"
#include "WheelFocusGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <algorithm>

namespace {
// Where a cell keeps its last accepted text, so a refused edit can put back
// the cell's own text whichever cell was double-clicked last.
constexpr int PreviousTextRole = Qt::UserRole + 100;
} // namespace

MyTbl::MyTbl()
    : QTableWidget(nullptr)
{
}

MyTbl::~MyTbl() = default;

// --- signals and look-up ---

void MyTbl::connectTbl(QTableWidget *table, QObject *receiver)
{
    if (!table || !receiver)
        return;
    QObject::connect(table, SIGNAL(itemDoubleClicked(QTableWidgetItem *)), receiver,
                     SLOT(itemDoubleClicked(QTableWidgetItem *)), Qt::AutoConnection);
    QObject::connect(table, SIGNAL(itemChanged(QTableWidgetItem *)), receiver,
                     SLOT(itemChanged(QTableWidgetItem *)), Qt::AutoConnection);
    QObject::connect(table, SIGNAL(itemSelectionChanged()), receiver, SLOT(itemSelectionChanged()),
                     Qt::AutoConnection);
}

void MyTbl::disconnectTbl(QTableWidget *table, QObject *receiver)
{
    if (!table || !receiver)
        return;
    QObject::disconnect(table, SIGNAL(itemDoubleClicked(QTableWidgetItem *)), receiver,
                        SLOT(itemDoubleClicked(QTableWidgetItem *)));
    QObject::disconnect(table, SIGNAL(itemChanged(QTableWidgetItem *)), receiver,
                        SLOT(itemChanged(QTableWidgetItem *)));
    QObject::disconnect(table, SIGNAL(itemSelectionChanged()), receiver, SLOT(itemSelectionChanged()));
}

QTableWidget *MyTbl::getTable(QWidget *parent, const QString &objectName, QObject *receiver)
{
    QTableWidget *table = ObjectSearch::findNamed<QTableWidget>(parent, objectName);
    if (!table) {
        // Owned by this object so that callers which only look for rows leak nothing.
        auto *empty = new QTableWidget(this);
        empty->hide();
        return empty;
    }
    if (receiver)
        disconnectTbl(table, receiver);
    return table;
}

// --- cells and rows ---

QTableWidgetItem *MyTbl::createItemColumn(QTableWidget *table, int row, int column, const QString &text, bool green)
{
    if (!table)
        return nullptr;
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignHCenter);
    if (green)
        cell->setForeground(Colors.green);
    cell->setData(PreviousTextRole, text);
    table->setItem(row, column, cell);
    return cell;
}

QTableWidgetItem *MyTbl::createItemColumn(QTableWidget *table, int row, int column, double value, bool green)
{
    return createItemColumn(table, row, column, NumberText::toPageText(value), green);
}

void MyTbl::createRowComboBox(QTableWidget *table, int row, int column, const QStringList &items)
{
    if (!table)
        return;
    auto *combo = new QComboBox;
    WheelFocusGuard::install(combo);
    combo->addItems(items);
    table->setCellWidget(row, column, combo);
}

void MyTbl::createRowCheckBox(QTableWidget *table, int row, int column, bool checked)
{
    if (!table)
        return;
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *check = new QCheckBox;
    check->setChecked(checked);
    check->setStyleSheet(StyleSheet.checkBox);
    layout->addWidget(check, 0, Qt::AlignCenter);
    table->setCellWidget(row, column, widget);
}

QString MyTbl::getValueItem(QTableWidgetItem *cell) const
{
    if (!cell) {
        supportFunctions.msgError(UserMsg.itemEmpty);
        return QString();
    }
    return cell->text();
}

void MyTbl::setDefaultColor(QTableWidget *table)
{
    if (!table)
        return;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *cell = table->item(row, column))
                cell->setForeground(Colors.white);
        }
    }
}

void MyTbl::deleteAllRows(QTableWidget *table)
{
    if (table)
        table->setRowCount(0);
}

void MyTbl::deleteSelectedRows(QTableWidget *table)
{
    if (!table || !table->selectionModel())
        return;
    QSet<int> rowSet;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        rowSet.insert(index.row());
    QList<int> rows = rowSet.values();
    // From the bottom up, so the indices still to remove stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        table->removeRow(row);
}

// --- editing, checks and saves ---

void MyTbl::data_itemDoubleClicked(QTableWidgetItem *cell)
{
    if (!cell)
        return;
    rememberText(cell, cell->text());
}

bool MyTbl::data_itemChanged(QTableWidgetItem *cell)
{
    if (!cell)
        return false;
    const QString kept = supportFunctions.typedNumberText(cell->text());
    if (kept.isNull()) {
        cell->setText(previousText(cell));
        return true;
    }
    // A number typed in the user's own convention is shown as the file holds it.
    if (kept != cell->text())
        cell->setText(kept);
    rememberText(cell, kept);
    return false;
}

bool MyTbl::checkValues(QTableWidgetItem *cell, double &stored, double minimum, double maximum)
{
    if (!cell) {
        supportFunctions.msgError(UserMsg.itemEmpty);
        return false;
    }
    const double value = cell->text().toDouble();
    if (supportFunctions.checkValue(value, minimum, maximum)) {
        markChecked(cell, Colors.red, NumberText::toPageText(stored));
        return true;
    }
    stored = value;
    markChecked(cell, Colors.green, cell->text());
    return false;
}

bool MyTbl::checkValues(QTableWidgetItem *cell, int &stored, double minimum, double maximum)
{
    if (!cell) {
        supportFunctions.msgError(UserMsg.itemEmpty);
        return false;
    }
    bool isInteger = false;
    const int value = cell->text().toInt(&isInteger, 10);
    // A decimal text in an integer cell is refused like any other non-integer, without a box.
    if (!isInteger || supportFunctions.checkValue(value, minimum, maximum)) {
        markChecked(cell, Colors.red, QString::number(stored));
        return true;
    }
    stored = value;
    markChecked(cell, Colors.green, cell->text());
    return false;
}

void MyTbl::saveItem(QTableWidgetItem *cell, const QString &key, QStringList &lines, int start, const QString &stop)
{
    if (!isGreen(cell))
        return;
    myFile.setValue(lines, key, cell->text(), start, QString(), stop);
}

void MyTbl::saveItemVector(QTableWidgetItem *cell, const QString &key, QStringList &lines, int column, int start,
                           const QString &closing, int group, int offset)
{
    if (!isGreen(cell))
        return;
    // The text the cell shows: every digit typed stays.
    myFile.setValueVectorText(lines, key, NumberText::fromPage(cell->text()), column, start,
                              supportFunctions.getKeyStart(closing), group, offset);
}

// --- private helpers ---

void MyTbl::rememberText(QTableWidgetItem *cell, const QString &text) const
{
    // The remembered text is bookkeeping, not an edit: the panels must not see it as one.
    const QSignalBlocker blocker(cell->tableWidget());
    cell->setData(PreviousTextRole, text);
}

void MyTbl::markChecked(QTableWidgetItem *cell, const QBrush &brush, const QString &text) const
{
    cell->setForeground(brush);
    cell->setText(text);
    rememberText(cell, text);
}

QString MyTbl::previousText(QTableWidgetItem *cell) const
{
    // A cell never seen accepted has no text of its own to go back to;
    // another cell's text would be worse than an empty cell.
    return cell->data(PreviousTextRole).toString();
}

bool MyTbl::isGreen(QTableWidgetItem *cell) const
{
    if (!cell)
        return false;
    const QVariant data = cell->data(Qt::ForegroundRole);
    const QBrush brush = data.userType() == QMetaType::QBrush ? data.value<QBrush>() : QBrush();
    return brush == Colors.green;
}

#pragma once

#include "MyFile.h"
#include "SupportFunctions.h"

#include <QString>
#include <QStringList>
#include <QTableWidget>

class QObject;
class QTableWidgetItem;
class QWidget;

/// The table counterpart of MyTree: places numeric cells, runs the edit
/// protocol, range-checks cells, paints them green / red / white and writes
/// the green cells into a dictionary's line list.
///
/// The object itself is never shown: every operation works on the table it
/// is given. Each cell remembers its last accepted text, so a cell that is
/// edited without a double-click first still gets its own text back.
class MyTbl : public QTableWidget
{
public:
    MyTbl();
    ~MyTbl() override;

    // --- signals and look-up ---
    void connectTbl(QTableWidget *table, QObject *receiver);
    void disconnectTbl(QTableWidget *table, QObject *receiver);
    /// First table named \a objectName under \a parent, its signals taken from
    /// \a receiver first when one is given; never null: without a match a new
    /// empty hidden table owned by this object.
    QTableWidget *getTable(QWidget *parent, const QString &objectName, QObject *receiver = nullptr);

    // --- cells and rows ---
    QTableWidgetItem *createItemColumn(QTableWidget *table, int row, int column, const QString &text, bool green);
    QTableWidgetItem *createItemColumn(QTableWidget *table, int row, int column, double value, bool green);
    void createRowComboBox(QTableWidget *table, int row, int column, const QStringList &items);
    void createRowCheckBox(QTableWidget *table, int row, int column, bool checked);
    QString getValueItem(QTableWidgetItem *cell) const;
    void setDefaultColor(QTableWidget *table);
    void deleteAllRows(QTableWidget *table);
    void deleteSelectedRows(QTableWidget *table);

    // --- editing, checks and saves ---
    void data_itemDoubleClicked(QTableWidgetItem *cell);
    /// A cell edited to something that is no number gets its previous text
    /// back (result true); a number typed in the user's own convention is
    /// shown in the file's form (SupportFunctions::typedNumberText).
    bool data_itemChanged(QTableWidgetItem *cell);
    /// True when rejected: the cell turns red and shows \a stored again.
    bool checkValues(QTableWidgetItem *cell, double &stored, double minimum, double maximum);
    /// Also rejects a text that is no integer ("2.5"), without a box.
    bool checkValues(QTableWidgetItem *cell, int &stored, double minimum, double maximum);
    /// True for a cell whose edit was checked and accepted: a save writes it.
    bool isGreen(QTableWidgetItem *cell) const;
    void saveItem(QTableWidgetItem *cell, const QString &key, QStringList &lines, int start, const QString &stop);
    /// MyFile::setValueVector(lines, key, value, column, start, opening of \a closing, group, offset).
    void saveItemVector(QTableWidgetItem *cell, const QString &key, QStringList &lines, int column, int start,
                        const QString &closing, int group, int offset);

private:
    void rememberText(QTableWidgetItem *cell, const QString &text) const;
    QString previousText(QTableWidgetItem *cell) const;
    /// Paints the checked cell and shows \a text, which becomes its remembered text.
    void markChecked(QTableWidgetItem *cell, const QBrush &brush, const QString &text) const;

    MyFile myFile;
    SupportFunctions supportFunctions;
};

/*
 * Builds an empty mangroves tree and appends numbered example rows, each coefficient an integer 0
 * that is never green.
 */
#include "MangrovesPage.h"

#include "InitialFieldsRows.h"

#include <QTreeWidget>

QTreeWidget *MangrovesPage::build() const
{
    return createTree();
}

void MangrovesPage::addExample(QTreeWidget *tree) const
{
    // With three rows already, the new row's name ends in "4".
    QTreeWidgetItem *row =
        text(tree, InitialFieldsRows::mangroveExample + QString::number(tree->topLevelItemCount() + 1));
    for (const QString &coefficient : InitialFieldsRows::mangroveCoefficients)
        integer(row, coefficient, 0, 0);
    finish(tree);
}

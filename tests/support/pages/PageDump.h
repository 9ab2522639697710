#pragma once

// A built page as text, one line per row, so a test can pin a page's whole
// layout (order, names, kinds, values, marks, states) against a golden file
// and a panel's suite can check that its page is the builder's page.
//
// Tree row: indentation by depth, then
//   name | units | value | colour [| disabled] [| hidden]
// where the value is the text of the value cell or its widget:
//   combo[current; choice, choice, ...]  check[on|off]  button[label]
//   edit[text]  vector[x y z]  widgets[the widgets of a container]
//   (a "-off" suffix: the widget is disabled)
// and the colour is the name cell's letter (ColourLetter.h).
// Table: the header line, then one line per row, each cell "value colour".
// Group of check boxes: the group's object name and title, then one line per
// box: object name | label | on|off [| disabled].

#include "ColourLetter.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>

namespace PageDump {

inline QString widgetText(QWidget *cell)
{
    if (!cell)
        return QString();
    QString text;
    if (auto *combo = qobject_cast<QComboBox *>(cell)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        text = QStringLiteral("combo[%1; %2]").arg(combo->currentText(), items.join(QStringLiteral(", ")));
    } else if (auto *check = qobject_cast<QCheckBox *>(cell)) {
        text = QStringLiteral("check[%1]").arg(QLatin1String(check->isChecked() ? "on" : "off"));
    } else if (auto *button = qobject_cast<QPushButton *>(cell)) {
        text = QStringLiteral("button[%1]").arg(button->text());
    } else if (auto *edit = qobject_cast<QLineEdit *>(cell)) {
        text = QStringLiteral("edit[%1]").arg(edit->text());
    } else {
        // A container: one widget shows as itself (its state follows the
        // container's), line edits make a vector, else its widgets in turn.
        const QList<QWidget *> inner = cell->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (inner.size() == 1 && !qobject_cast<QLineEdit *>(inner.first()))
            return widgetText(inner.first());
        QStringList parts;
        bool edits = !inner.isEmpty();
        for (QWidget *widget : inner) {
            auto *edit = qobject_cast<QLineEdit *>(widget);
            edits = edits && edit;
            parts.append(edit ? edit->text() : widgetText(widget));
        }
        text = edits ? QStringLiteral("vector[%1]").arg(parts.join(QLatin1Char(' ')))
                     : QStringLiteral("widgets[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    if (!cell->isEnabled())
        text += QStringLiteral("-off");
    return text;
}

inline void rowLines(const QTreeWidget *tree, QTreeWidgetItem *row, int depth, QStringList &lines)
{
    QString value = row->text(DataTree.value);
    if (QWidget *cell = tree->itemWidget(row, DataTree.value))
        value = widgetText(cell);
    QStringList fields = {QString(depth * 2, QLatin1Char(' ')) + row->text(DataTree.name),
                          row->text(DataTree.units), value,
                          colourLetter(row->data(DataTree.name, Qt::ForegroundRole))};
    if (!(row->flags() & Qt::ItemIsEnabled))
        fields.append(QStringLiteral("disabled"));
    if (row->isHidden())
        fields.append(QStringLiteral("hidden"));
    lines.append(fields.join(QStringLiteral(" | ")));
    for (int child = 0; child < row->childCount(); ++child)
        rowLines(tree, row->child(child), depth + 1, lines);
}

/// The tree's object name and header, then its rows depth first.
inline QString tree(const QTreeWidget *page)
{
    QStringList header;
    for (int column = 0; column < page->columnCount(); ++column)
        header.append(page->headerItem()->text(column));
    QStringList lines = {page->objectName() + QStringLiteral(": ") + header.join(QStringLiteral(" | "))};
    for (int top = 0; top < page->topLevelItemCount(); ++top)
        rowLines(page, page->topLevelItem(top), 0, lines);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline QString table(const QTableWidget *page)
{
    QStringList header;
    for (int column = 0; column < page->columnCount(); ++column)
        header.append(page->horizontalHeaderItem(column) ? page->horizontalHeaderItem(column)->text() : QString());
    QStringList lines = {page->objectName() + QStringLiteral(": ") + header.join(QStringLiteral(" | "))};
    for (int row = 0; row < page->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < page->columnCount(); ++column) {
            const QTableWidgetItem *item = page->item(row, column);
            cells.append(item ? item->text() + QLatin1Char(' ') + colourLetter(item->data(Qt::ForegroundRole))
                              : QStringLiteral("(none)"));
        }
        lines.append(cells.join(QStringLiteral(" | ")));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline QString group(const QGroupBox *box)
{
    QStringList lines = {box->objectName() + QStringLiteral(": ") + box->title()};
    for (const QCheckBox *check : box->findChildren<QCheckBox *>()) {
        // The label beside the box is named after it.
        const QLabel *text = box->findChild<QLabel *>(ObjectNames.lbl + check->objectName());
        const QString label = text ? text->text() : check->text();
        QStringList fields = {check->objectName(), label, QLatin1String(check->isChecked() ? "on" : "off")};
        if (!check->isEnabled())
            fields.append(QStringLiteral("disabled"));
        lines.append(fields.join(QStringLiteral(" | ")));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace PageDump

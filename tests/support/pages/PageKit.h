#pragma once

// What every page kit shares: a tree built by a page builder, the edits a
// user commits on it (as the panels' handlers see them) and a one-letter
// colour of a row.

#include "ColourLetter.h"
#include "MyTree.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

struct PageKit {
    explicit PageKit(QTreeWidget *built)
        : owned(built)
        , tree(*owned)
    {
    }

    /// The row at \a top, its child \a child and that row's child \a grandchild.
    QTreeWidgetItem *row(int top, int child = -1, int grandchild = -1) const
    {
        QTreeWidgetItem *item = tree.topLevelItem(top);
        if (item && child >= 0)
            item = item->child(child);
        if (item && grandchild >= 0)
            item = item->child(grandchild);
        return item;
    }
    /// The first row named \a name among the top-level rows and their children.
    QTreeWidgetItem *named(const QString &name) const { return editor.getItem(&tree, name); }

    /// Types \a text into the row's value cell and makes it current, as a committed edit does.
    void type(QTreeWidgetItem *item, const QString &text)
    {
        item->setText(DataTree.value, text);
        tree.setCurrentItem(item);
    }
    /// Picks \a text in the row's combo box and makes the row current.
    void pick(QTreeWidgetItem *item, const QString &text)
    {
        editor.getItemCbo(item, DataTree.value)->setCurrentText(text);
        tree.setCurrentItem(item);
    }
    /// Ticks or clears the row's check box and makes the row current.
    void tick(QTreeWidgetItem *item, bool on)
    {
        editor.getItemChk(item, DataTree.value)->setChecked(on);
        tree.setCurrentItem(item);
    }
    void select(int top) { select(tree.topLevelItem(top)); }
    void select(QTreeWidgetItem *item)
    {
        tree.clearSelection();
        item->setSelected(true);
        tree.setCurrentItem(item);
    }
    /// Enables every row and the widgets of their value cells, as a panel
    /// does once the user has switched a page's branches on: only enabled
    /// rows can become current and reach a check.
    void enableAll()
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            (*it)->setFlags((*it)->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (QWidget *cell = tree.itemWidget(*it, DataTree.value)) {
                cell->setEnabled(true);
                for (QWidget *inner : cell->findChildren<QWidget *>())
                    inner->setEnabled(true);
            }
        }
    }

    /// "G" green, "R" red, "W" white, "-" no colour set (see ColourLetter.h).
    static QString colour(const QTreeWidgetItem *item)
    {
        return colourLetter(item->data(DataTree.name, Qt::ForegroundRole));
    }

    mutable MyTree editor;
    std::unique_ptr<QTreeWidget> owned;
    QTreeWidget &tree;
};

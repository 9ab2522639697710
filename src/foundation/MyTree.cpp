/*
 * Builds and drives the QTreeWidget pages of name, value and units rows. It creates trees and rows
 * whose value cell holds plain text or an embedded combo box, check box, button or line-edit
 * container. Editing then runs in order: a double-click records the row and the value being
 * edited, itemChanged screens the typed number, and the page's checkValues calls either accept a
 * row (green) or refuse it (red). A refused row keeps its old value as its text, while the typed
 * text and the reason sit in RefusedTextRole and RefusedRuleRole, which the delegate shows and
 * reopens for correction. Saves write only rows whose name column is green, so that colour is the
 * shared state linking checks to saves, and setDefaultColor turns rows white again between rounds.
 * The tree must be connected with connectTree, and a row double-clicked before it is changed, for
 * screening to happen.
 */
#include "MyTree.h"

#include "NumberText.h"
#include "ObjectSearch.h"
#include "SharedConstants.h"
#include "WheelFocusGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

// Prefix of every refusedReport line and the mark isNotWrittenLine looks for, so report lines can
// be told apart from other text.
const QString NotWritten = QStringLiteral("Not written: ");

/// Shows a refused row's typed text (red) in place of the value it keeps,
/// and offers that text again when the row is edited, so the user corrects
/// what was typed. Everything that reads the row reads the value kept.
class RefusedValueDelegate : public QStyledItemDelegate
{
public:
    // Parented to the tree, so the tree owns and deletes the delegate; the same pointer is kept
    // for blocking the tree's signals.
    explicit RefusedValueDelegate(QTreeWidget *tree)
        : QStyledItemDelegate(tree)
        , tree(tree)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant refused = index.data(MyTree::RefusedTextRole);
        if (refused.isValid())
            option->text = refused.toString();
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        const QVariant refused = index.data(MyTree::RefusedTextRole);
        // Opening the editor on a refused row starts from the typed text; without a refusal, or
        // for an editor that is not a line edit, the default editor data stays.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && refused.isValid())
            line->setText(refused.toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const auto *line = qobject_cast<QLineEdit *>(editor);
        // Editors that are not line edits, and rows with no refusal, take the standard path
        // unchanged.
        if (!line || !index.data(MyTree::RefusedTextRole).isValid()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Dropping the refusal makes the view refill the open editor with the
        // value kept: what was typed is taken first.
        const QString typed = line->text();
        // The value kept typed again changes no text, so no edit would be
        // seen: dropping the refusal is then the edit, checked as any other.
        if (typed == index.data(Qt::EditRole).toString()) {
            // Example: kept 5, refused "abc", and the user types 5 again; setting 5 as EditRole
            // would report nothing, so this unblocked clearing of the role is the change the tree
            // reports.
            model->setData(index, QVariant(), MyTree::RefusedTextRole);
            return;
        }
        {
            // Cleared quietly, so the only change the tree reports is the typed text set next;
            // e.g. kept 5, refused "abc", typed 7 gives one change carrying 7.
            const QSignalBlocker quiet(tree);
            model->setData(index, QVariant(), MyTree::RefusedTextRole);
        }
        model->setData(index, typed, Qt::EditRole);
    }

private:
    // The tree whose signals are blocked while a refusal is cleared.
    QTreeWidget *tree;
};

} // namespace

// Builders and checks work on the tree or row passed in; only the edit bookkeeping (oldValue,
// oldValueRow), the quiet flag and the helper objects live in this object.
MyTree::MyTree(QObject *parent)
    : QObject(parent)
{
}

// --- tree and header ---

QTreeWidget *MyTree::createTree(const QString &objectName, const QStringList &labels)
{
    // Created without a parent, so the caller must place it in a layout or delete it.
    auto *tree = new QTreeWidget;
    tree->setObjectName(objectName);
    setHeaderTreeWidget(tree, labels);
    // The name and units columns follow their widest shown text, also when
    // rows are added or opened later (the value column takes the rest).
    for (int column = 0; column + 1 < labels.size(); ++column)
        tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // A disabled tree greys its text through the shared style sheet fragment.
    tree->setStyleSheet(QStringLiteral(":disabled { ") + StyleSheet.greyText + QStringLiteral(" }"));
    // The delegate is what lets refused rows show and reopen what was typed.
    tree->setItemDelegate(new RefusedValueDelegate(tree));
    return tree;
}

void MyTree::setHeaderTreeWidget(QTreeWidget *tree, const QStringList &labels)
{
    // Only forwards to setHeaderTreeBase.
    setHeaderTreeBase(tree, labels);
}

void MyTree::setHeaderTreeBase(QTreeWidget *tree, const QStringList &labels)
{
    if (!tree)
        return;
    // A fresh header item is built on each call and replaces any previous header, one centred
    // label per column.
    auto *header = new QTreeWidgetItem;
    for (int i = 0; i < labels.size(); ++i) {
        header->setText(i, labels.at(i));
        header->setTextAlignment(i, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    tree->setHeaderItem(header);
}

// --- row builders ---

QTreeWidgetItem *MyTree::createItem(QTreeWidget *parent, const QString &name, const QString &value,
                                    const QString &units, bool disabled)
{
    // Each createItem overload appends a row under the given tree or row and fills it through
    // createItemModel; the text overloads are never green.
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, value, false, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItem(QTreeWidgetItem *parent, const QString &name, const QString &value,
                                    const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, value, false, units, disabled);
    return row;
}

// Whole numbers are shown through QString::number, so 42 becomes "42".
QTreeWidgetItem *MyTree::createItem(QTreeWidget *parent, const QString &name, int value, bool green,
                                    const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, QString::number(value), green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItem(QTreeWidgetItem *parent, const QString &name, int value, bool green,
                                    const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, QString::number(value), green, units, disabled);
    return row;
}

// Doubles go through NumberText::toPageText, the same formatting setValueItem and the double
// checkValues use.
QTreeWidgetItem *MyTree::createItem(QTreeWidget *parent, const QString &name, double value, bool green,
                                    const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, NumberText::toPageText(value), green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItem(QTreeWidgetItem *parent, const QString &name, double value, bool green,
                                    const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemModel(row, name, NumberText::toPageText(value), green, units, disabled);
    return row;
}

// Vector rows put a container built around the caller's layout into the value column; the layout
// then belongs to that container.
QTreeWidgetItem *MyTree::createItemVector(QTreeWidget *parent, const QString &name, QHBoxLayout *layout,
                                          bool green, const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemVectorModel(row, name, layout, green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemVector(QTreeWidgetItem *parent, const QString &name, QHBoxLayout *layout,
                                          bool green, const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemVectorModel(row, name, layout, green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemCbo(QTreeWidget *parent, const QString &name, QComboBox *combo, bool green,
                                       const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemCboModel(row, name, combo, green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemCbo(QTreeWidgetItem *parent, const QString &name, QComboBox *combo, bool green,
                                       const QString &units, bool disabled)
{
    auto *row = new QTreeWidgetItem(parent);
    createItemCboModel(row, name, combo, green, units, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemChk(QTreeWidget *parent, const QString &name, QCheckBox *check, bool green,
                                       const QString &units, bool disabled)
{
    // Check box and button rows have no units cell, so units is accepted only to match the other
    // builders.
    Q_UNUSED(units)
    auto *row = new QTreeWidgetItem(parent);
    createItemChkModel(row, name, check, green, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemChk(QTreeWidgetItem *parent, const QString &name, QCheckBox *check, bool green,
                                       const QString &units, bool disabled)
{
    Q_UNUSED(units)
    auto *row = new QTreeWidgetItem(parent);
    createItemChkModel(row, name, check, green, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemBtn(QTreeWidget *parent, const QString &name, QPushButton *button, bool green,
                                       const QString &units, bool disabled)
{
    Q_UNUSED(units)
    auto *row = new QTreeWidgetItem(parent);
    createItemBtnModel(row, name, button, green, disabled);
    return row;
}

QTreeWidgetItem *MyTree::createItemBtn(QTreeWidgetItem *parent, const QString &name, QPushButton *button,
                                       bool green, const QString &units, bool disabled)
{
    Q_UNUSED(units)
    auto *row = new QTreeWidgetItem(parent);
    createItemBtnModel(row, name, button, green, disabled);
    return row;
}

QComboBox *MyTree::createItemPatches(QTreeWidget *tree, const QString &name, const QString &current,
                                     const QStringList &items, const QIcon &icon)
{
    // Always appends a new top-level row; the result is null only when tree is null.
    QTreeWidgetItem *row = getTopLevelItem(tree, -1, false);
    if (!row)
        return nullptr;
    createItemText(row, DataTree.name, name, false, false, QString(), icon);
    auto *combo = new QComboBox;
    WheelFocusGuard::install(combo);
    combo->addItems(items);
    combo->setEnabled(true);
    if (!current.isEmpty())
        combo->setCurrentText(current);
    // The combo box sits in the units column, not the value column; an empty current leaves its
    // first item selected.
    tree->setItemWidget(row, DataTree.units, combo);
    return combo;
}

// Index -1 appends a new top-level row; otherwise the new row goes under top-level row index, or
// under that row's last child when toLastChild is set. Example: index 2 whose row has children a
// and b, with toLastChild, gives a new row under b; with no children, or an index out of range,
// nothing is created and the result is null.
QTreeWidgetItem *MyTree::getTopLevelItem(QTreeWidget *tree, int index, bool toLastChild)
{
    if (!tree)
        return nullptr;
    if (index == -1)
        return new QTreeWidgetItem(tree);
    QTreeWidgetItem *parent = tree->topLevelItem(index);
    if (parent && toLastChild)
        parent = getLastChildItem(parent);
    return parent ? new QTreeWidgetItem(parent) : nullptr;
}

// --- internal builders ---

void MyTree::createItemModel(QTreeWidgetItem *row, const QString &name, const QString &value, bool green,
                             const QString &units, bool disabled)
{
    // The name stays left-aligned while units and value are centred; an empty units or value
    // leaves that cell untouched.
    createItemText(row, DataTree.name, name, disabled, false, QString(), QIcon());
    if (!units.isEmpty())
        createItemText(row, DataTree.units, units, disabled, true, QString(), QIcon());
    if (!value.isEmpty())
        createItemText(row, DataTree.value, value, disabled, true, QString(), QIcon());
    // When green, the value column is painted even without text, while an empty units column is
    // left alone.
    if (!green)
        return;
    row->setForeground(DataTree.name, Colors.green);
    if (!units.isEmpty())
        row->setForeground(DataTree.units, Colors.green);
    row->setForeground(DataTree.value, Colors.green);
}

void MyTree::createItemVectorModel(QTreeWidgetItem *row, const QString &name, QHBoxLayout *layout, bool green,
                                   const QString &units, bool disabled)
{
    // The value text stays empty so the widget alone fills the value column; the green paint below
    // skips the value column.
    createItemModel(row, name, QString(), false, units, disabled);
    auto *widget = new QWidget;
    widget->setObjectName(ObjectNames.widgetVectorTree);
    if (layout)
        widget->setLayout(layout);
    widget->setEnabled(!disabled);
    widget->setStyleSheet(StyleSheet.treeCell);
    // setItemWidget needs the row's tree, so the widget is placed only when the row has one.
    if (QTreeWidget *tree = row->treeWidget())
        tree->setItemWidget(row, DataTree.value, widget);
    else
        delete widget; // a row outside any tree cannot hold a widget
    if (!green)
        return;
    row->setForeground(DataTree.name, Colors.green);
    if (!units.isEmpty())
        row->setForeground(DataTree.units, Colors.green);
}

void MyTree::createItemCboModel(QTreeWidgetItem *row, const QString &name, QComboBox *combo, bool green,
                                const QString &units, bool disabled)
{
    createItemModel(row, name, QString(), false, units, disabled);
    if (combo) {
        // The combo box goes into the cell directly, without a container, so getItemCbo can cast
        // the cell widget.
        WheelFocusGuard::install(combo);
        combo->setEnabled(!disabled);
        combo->setStyleSheet(StyleSheet.treeCell);
        if (QTreeWidget *tree = row->treeWidget())
            tree->setItemWidget(row, DataTree.value, combo);
    }
    if (!green)
        return;
    row->setForeground(DataTree.name, Colors.green);
    if (!units.isEmpty())
        row->setForeground(DataTree.units, Colors.green);
}

void MyTree::createItemChkModel(QTreeWidgetItem *row, const QString &name, QCheckBox *check, bool green,
                                bool disabled)
{
    createItemModel(row, name, QString(), false, QString(), disabled);
    if (check) {
        // The check box is wrapped in a zero-margin container to centre it, which is why
        // getItemChk searches inside the cell widget.
        auto *widget = new QWidget;
        auto *layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(check, 0, Qt::AlignCenter);
        check->setStyleSheet(StyleSheet.checkBox);
        check->setEnabled(!disabled);
        if (QTreeWidget *tree = row->treeWidget())
            tree->setItemWidget(row, DataTree.value, widget);
    }
    // Only the name column is painted, as check box and button rows carry no units text.
    if (green)
        row->setForeground(DataTree.name, Colors.green);
}

void MyTree::createItemBtnModel(QTreeWidgetItem *row, const QString &name, QPushButton *button, bool green,
                                bool disabled)
{
    createItemModel(row, name, QString(), false, QString(), disabled);
    if (button) {
        button->setFlat(true);
        button->setStyleSheet(StyleSheet.treeButton);
        button->setEnabled(!disabled);
        if (QTreeWidget *tree = row->treeWidget())
            tree->setItemWidget(row, DataTree.value, button);
    }
    if (green)
        row->setForeground(DataTree.name, Colors.green);
}

void MyTree::createItemText(QTreeWidgetItem *row, int column, const QString &text, bool disabled, bool centred,
                            const QString &kind, const QIcon &icon)
{
    // A text that supportFunctions.textIsNumber rejects for kind is not set, and neither are
    // alignment, flags or icon.
    if (!row || !supportFunctions.textIsNumber(text, kind))
        return;
    row->setText(column, text);
    if (centred)
        row->setTextAlignment(column, Qt::AlignCenter);
    // ItemIsEnabled is a row-wide flag, so the last createItemText call on a row decides whether
    // the whole row is enabled.
    if (disabled)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
    else
        row->setFlags(row->flags() | Qt::ItemIsEnabled);
    if (!icon.isNull())
        row->setIcon(column, icon);
}

// --- look-ups ---

QTreeWidgetItem *MyTree::getItem(QTreeWidget *tree, const QString &name) const
{
    // Searches two levels only: each top-level row is tried, then its direct children, before the
    // next top-level row; the first exact match in that order wins and deeper rows are never
    // found.
    if (!tree)
        return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(DataTree.name) == name)
            return top;
        if (QTreeWidgetItem *child = getItemChild(top, name))
            return child;
    }
    return nullptr;
}

QTreeWidgetItem *MyTree::getItemChild(QTreeWidgetItem *row, const QString &name) const
{
    if (!row)
        return nullptr;
    for (int i = 0; i < row->childCount(); ++i) {
        if (row->child(i)->text(DataTree.name) == name)
            return row->child(i);
    }
    return nullptr;
}

QList<QTreeWidgetItem *> MyTree::getChildren(QTreeWidgetItem *row) const
{
    QList<QTreeWidgetItem *> children;
    if (!row)
        return children;
    for (int i = 0; i < row->childCount(); ++i)
        children.append(row->child(i));
    return children;
}

QTreeWidgetItem *MyTree::getTopLevelItem(QTreeWidgetItem *row) const
{
    // Climbs parents until a row without one; a null row gives null.
    while (row && row->parent())
        row = row->parent();
    return row;
}

QTreeWidgetItem *MyTree::getLastTopLevelItem(QTreeWidget *tree) const
{
    if (!tree || tree->topLevelItemCount() == 0)
        return nullptr;
    return tree->topLevelItem(tree->topLevelItemCount() - 1);
}

QTreeWidgetItem *MyTree::getLastChildItem(QTreeWidgetItem *row) const
{
    if (!row || row->childCount() == 0)
        return nullptr;
    return row->child(row->childCount() - 1);
}

QTreeWidget *MyTree::getTree(QWidget *parent, const QString &objectName, QObject *receiver)
{
    // May return null when no tree has that name. With a receiver, its double-click and change
    // connections are dropped, so the caller must call connectTree again to restore them.
    QTreeWidget *tree = ObjectSearch::findNamed<QTreeWidget>(parent, objectName);
    if (tree && receiver)
        disconnectTree(tree, receiver);
    return tree;
}

QString MyTree::getTextItem(QTreeWidgetItem *row, int column) const
{
    // A null row raises the shared empty-item message and yields a null string.
    if (!row) {
        showItemEmpty();
        return QString();
    }
    return row->text(column);
}

QString MyTree::getNameItem(QTreeWidgetItem *row, int column) const
{
    // getNameItem and getValueItem are the same read; only the column decides what is read.
    return getTextItem(row, column);
}

QString MyTree::getValueItem(QTreeWidgetItem *row, int column) const
{
    return getTextItem(row, column);
}

QComboBox *MyTree::getItemCbo(QTreeWidgetItem *row, int column) const
{
    if (!row) {
        showItemEmpty();
        return nullptr;
    }
    QTreeWidget *tree = row->treeWidget();
    // Null when the row is outside a tree or its cell widget is not a combo box.
    return tree ? qobject_cast<QComboBox *>(tree->itemWidget(row, column)) : nullptr;
}

QString MyTree::getValueCbo(QTreeWidgetItem *row, int column) const
{
    const QComboBox *combo = getItemCbo(row, column);
    return combo ? combo->currentText() : QString();
}

QCheckBox *MyTree::getItemChk(QTreeWidgetItem *row, int column) const
{
    if (!row) {
        showItemEmpty();
        return new QCheckBox;
    }
    QTreeWidget *tree = row->treeWidget();
    QWidget *cell = tree ? tree->itemWidget(row, column) : nullptr;
    // A check box placed directly is returned; otherwise the first QCheckBox inside the cell's
    // container, as createItemChkModel builds it, or null when there is none.
    if (auto *check = qobject_cast<QCheckBox *>(cell))
        return check;
    return ObjectSearch::findFirst<QCheckBox>(cell, [](const QCheckBox *) { return true; });
}

bool MyTree::getValueChk(QTreeWidgetItem *row, int column) const
{
    if (!row) {
        showItemEmpty();
        return false;
    }
    const QCheckBox *check = getItemChk(row, column);
    // Only Qt::Checked counts; a partially checked box reads as false.
    return check && check->checkState() == Qt::Checked;
}

QLineEdit *MyTree::getItemTxtVector(QTreeWidgetItem *row, const QString &objectName, int column) const
{
    if (!row) {
        showItemEmpty();
        return nullptr;
    }
    QTreeWidget *tree = row->treeWidget();
    QWidget *cell = tree ? tree->itemWidget(row, column) : nullptr;
    // Vector cells hold several line edits, told apart by object name.
    return ObjectSearch::findNamed<QLineEdit>(cell, objectName);
}

// --- changing cells and rows ---

void MyTree::setValueItem(QTreeWidgetItem *row, const QString &value, int column)
{
    if (!row) {
        showItemEmpty();
        return;
    }
    row->setText(column, value);
    // Setting a value from code also paints it green, so the next save writes it, and drops any
    // refusal.
    paintRow(row, Colors.green, column);
}

void MyTree::setValueItem(QTreeWidgetItem *row, int value, int column)
{
    setValueItem(row, QString::number(value), column);
}

void MyTree::setValueItem(QTreeWidgetItem *row, double value, int column)
{
    setValueItem(row, NumberText::toPageText(value), column);
}

void MyTree::modifyItemTxt(QTreeWidgetItem *row, const QString &value)
{
    if (!row) {
        showItemEmpty();
        return;
    }
    // Any widget in the value column is removed first so the plain text shows; the row colour is
    // not changed.
    if (QTreeWidget *tree = row->treeWidget())
        tree->removeItemWidget(row, DataTree.value);
    row->setText(DataTree.value, value);
}

void MyTree::modifyItemTxt(QTreeWidgetItem *row, int value)
{
    modifyItemTxt(row, QString::number(value));
}

void MyTree::modifyItemTxt(QTreeWidgetItem *row, double value)
{
    modifyItemTxt(row, NumberText::toPageText(value));
}

void MyTree::modifyItemBtn(QTreeWidgetItem *row, QPushButton *button)
{
    if (!row || !row->treeWidget())
        return;
    // The button replaces any widget in the value column, and the text under it is cleared.
    row->treeWidget()->setItemWidget(row, DataTree.value, button);
    row->setText(DataTree.value, QString());
}

void MyTree::setDefaultColor(QTreeWidget *tree)
{
    if (!tree)
        return;
    // Levels 1 to 3 only: deeper rows are parameter details the pages never reset.
    const std::function<void(QTreeWidgetItem *, int)> reset = [&](QTreeWidgetItem *row, int level) {
        // A refused row still holds what was typed, unsaved: it stays red.
        if ((row->flags() & Qt::ItemIsEnabled) && !isRefused(row))
            paintRow(row, Colors.white, DataTree.value);
        // Example: a top-level row (level 1), its child (2) and grandchild (3) are reset, but the
        // grandchild's children are not visited; a disabled row is skipped while its children are
        // still visited.
        if (level == 3)
            return;
        for (int i = 0; i < row->childCount(); ++i)
            reset(row->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        reset(tree->topLevelItem(i), 1);
}

void MyTree::deleteSelectedRows(QTreeWidget *tree)
{
    if (!tree)
        return;
    // Only selected top-level rows are deleted, each with its whole subtree; selecting a child row
    // alone deletes nothing.
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    for (QTreeWidgetItem *row : selected) {
        if (!row->parent())
            delete row;
    }
}

void MyTree::deleteAllRows(QTreeWidget *tree)
{
    // clear() deletes every row in the tree.
    if (tree)
        tree->clear();
}

// --- editing protocol ---

void MyTree::connectTree(QTreeWidget *tree, QObject *receiver)
{
    if (!tree || !receiver)
        return;
    // String-based connections: the receiver needs slots named itemDoubleClicked and itemChanged
    // with exactly these parameter lists, checked only at run time.
    connect(tree, SIGNAL(itemDoubleClicked(QTreeWidgetItem *, int)), receiver,
            SLOT(itemDoubleClicked(QTreeWidgetItem *, int)), Qt::AutoConnection);
    connect(tree, SIGNAL(itemChanged(QTreeWidgetItem *, int)), receiver, SLOT(itemChanged(QTreeWidgetItem *, int)),
            Qt::AutoConnection);
}

void MyTree::disconnectTree(QTreeWidget *tree, QObject *receiver)
{
    if (!tree || !receiver)
        return;
    // Undoes exactly the two connections connectTree makes.
    disconnect(tree, SIGNAL(itemDoubleClicked(QTreeWidgetItem *, int)), receiver,
               SLOT(itemDoubleClicked(QTreeWidgetItem *, int)));
    disconnect(tree, SIGNAL(itemChanged(QTreeWidgetItem *, int)), receiver,
               SLOT(itemChanged(QTreeWidgetItem *, int)));
}

void MyTree::data_itemDoubleClicked(QTreeWidgetItem *row, int column, int editableColumn)
{
    if (!row)
        return;
    // ItemIsEditable is a row flag, so each double-click sets it anew: off for any other column,
    // on for the editable one.
    if (column != editableColumn) {
        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
        return;
    }
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // The value kept, also under a refused text: what a refused edit goes back to.
    oldValue = row->text(column);
    // Remembered so that data_itemChanged screens this row only.
    oldValueRow = row;
}

void MyTree::data_itemChanged(QTreeWidgetItem *row, int column, int editableColumn)
{
    // Only the row the user opened is screened: a tree filled afresh (Save All
    // builds one off screen) changes other cells, which are no typing.
    if (!row || column != editableColumn || row != oldValueRow)
        return;
    // Text parameters (the old value is no number) are not screened.
    if (!supportFunctions.textIsNumber(oldValue, NameVar.doubleKind))
        return;
    // keepTypedNumber may quietly rewrite a number into the file's form; a null result means no
    // number, and the row goes back to the value held at the double-click, red, with the typed
    // text kept as refused.
    if (keepTypedNumber(row, column).isNull())
        refuseRow(row, oldValue, UserMsg.notANumber);
}

// --- validation ---

bool MyTree::checkValues(QTreeWidgetItem *row, double &stored, double minimum, double maximum,
                         const QString &minimumName, const QString &maximumName)
{
    if (!row) {
        showItemEmpty();
        return false;
    }
    // A row whose old text was none is not screened on typing: the number
    // is judged here, never taken as 0.
    const QString kept = keepTypedNumber(row, DataTree.value);
    // Example: stored 2 and typed "x": the row shows 2 again in red with "x" kept as refused, and
    // stored is untouched.
    if (kept.isNull()) {
        refuseRow(row, NumberText::toPageText(stored), UserMsg.notANumber);
        return true;
    }
    const double value = kept.toDouble();
    const QString rule = supportFunctions.rangeRule(value, minimum, maximum, minimumName, maximumName);
    // Any non-empty rule refuses the row, shows the stored value again and becomes its tooltip and
    // message; an empty rule accepts.
    if (!rule.isEmpty()) {
        refuseRow(row, NumberText::toPageText(stored), rule);
        return true;
    }
    // Painted green, which also drops any refusal, so isGreen lets the next save write the row.
    paintRow(row, Colors.green, DataTree.value);
    stored = value;
    return false;
}

bool MyTree::checkValues(QTreeWidgetItem *row, int &stored, double minimum, double maximum)
{
    if (!row) {
        showItemEmpty();
        return false;
    }
    bool isInteger = false;
    // Example: "3" gives 3 and goes on to rangeRule; "2.5" or an empty text fails toInt, so the
    // whole-number rule refuses it and the row shows stored again.
    const int value = getValueItem(row, DataTree.value).toInt(&isInteger, 10);
    // A decimal text in an integer row would be written as is and refused by
    // the solver. The bounds are whole numbers: the rule names the nearest
    // value refused, so that it is exact ("> 0" for at least one).
    const QString rule = isInteger ? supportFunctions.rangeRule(value, minimum, maximum, true)
                                   : QStringLiteral("The value must be a whole number.");
    if (!rule.isEmpty()) {
        refuseRow(row, QString::number(stored), rule);
        return true;
    }
    paintRow(row, Colors.green, DataTree.value);
    stored = value;
    return false;
}

bool MyTree::checkWholeValues(QTreeWidgetItem *row, double &stored, double minimum, double maximum)
{
    // The stored double is truncated toward zero for the check (2.9 becomes 2) and written back
    // only on acceptance; a refusal leaves stored as it was.
    int whole = int(stored);
    if (checkValues(row, whole, minimum, maximum))
        return true;
    stored = whole;
    return false;
}

bool MyTree::checkValuesCbo(QTreeWidgetItem *row, QString &stored, const QStringList &rejected)
{
    if (!row) {
        showItemEmpty();
        return false;
    }
    const QString text = getValueCbo(row, DataTree.value);
    // A rejected choice is not recorded as a refusal: no refused text or rule is stored, so
    // setDefaultColor turns this red row white again and refusedReport leaves it out.
    if (rejected.contains(text)) {
        // The combo box shows the value kept again; its caller said why.
        if (QComboBox *combo = getItemCbo(row, DataTree.value)) {
            // Blocked so that putting back the kept text does not fire the combo box's change
            // signals into the page.
            const QSignalBlocker quiet(combo);
            combo->setCurrentText(stored);
        }
        paintRow(row, Colors.red, DataTree.value);
        return true;
    }
    paintRow(row, Colors.green, DataTree.value);
    stored = text;
    return false;
}

bool MyTree::checkValuesChk(QTreeWidgetItem *row, bool &stored)
{
    if (!row) {
        showItemEmpty();
        return false;
    }
    // A check box cannot hold a bad value, so this always accepts, paints green and returns false.
    stored = getValueChk(row, DataTree.value);
    paintRow(row, Colors.green, DataTree.value);
    return false;
}

// --- saving ---

void MyTree::saveItem(QTreeWidgetItem *row, const QString &key, QStringList &lines, int start, const QString &stop,
                      const QString &prefix)
{
    // Only green rows are written; white and red rows leave lines as they are.
    if (!isGreen(row))
        return;
    const QString value = row->text(DataTree.value);
    // Example: prefix "a" and value "3" write "a", Separator.blank and "3" joined; an empty prefix
    // writes the value alone.
    const QString text = prefix.isEmpty() ? value : prefix + Separator.blank + value;
    myFile.setValue(lines, key, text, start, QString(), stop);
}

void MyTree::saveItemCbo(QTreeWidgetItem *row, const QString &key, QStringList &lines, int start,
                         const QString &stop)
{
    if (!isGreen(row))
        return;
    myFile.setValue(lines, key, getValueCbo(row, DataTree.value), start, QString(), stop);
}

void MyTree::saveItemChk(QTreeWidgetItem *row, const QString &key, QStringList &lines, const QString &checkedWord,
                         const QString &uncheckedWord, int start, const QString &stop)
{
    if (!isGreen(row))
        return;
    // The checked state goes to myFile as a bool together with the two words it chooses between.
    myFile.setValue(lines, key, getValueChk(row, DataTree.value), checkedWord, uncheckedWord, start, QString(),
                    stop);
}

void MyTree::saveItemVector(QTreeWidgetItem *row, const QString &key, QStringList &lines, int column, int start,
                            const QString &closing, int group, int offset)
{
    if (!isGreen(row))
        return;
    // The text the row shows: every digit typed stays.
    myFile.setValueVectorText(lines, key, NumberText::fromPage(row->text(DataTree.value)), column, start,
                              supportFunctions.getKeyStart(closing), group, offset);
}

void MyTree::saveItemVectorMultiRows(QTreeWidgetItem *row, const QString &key, QStringList &lines,
                                     const QList<int> &rows, int column)
{
    if (!isGreen(row))
        return;
    // The same page text as saveItemVector, for a value spread over the listed rows.
    myFile.setValueVector_MultiRows(lines, key, NumberText::fromPage(row->text(DataTree.value)), rows, column);
}

// --- selection helpers ---

void MyTree::chkStateChanged(QWidget *parent, const QString &text)
{
    // Looked up without a receiver, so the tree's connections stay.
    QTreeWidget *tree = getTree(parent, ObjectNames.treeInput);
    if (!tree)
        return;
    // Matching is by substring at any depth, and only the first row found is selected and made
    // current.
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchContains | Qt::MatchRecursive, DataTree.name);
    if (found.isEmpty())
        return;
    tree->clearSelection();
    found.first()->setSelected(true);
    tree->setCurrentItem(found.first());
}

void MyTree::txtEditingFinished_VectorPatchesTree(QWidget *parent, const QString &rowText, const QString &childName,
                                                  const QString &grandchildName)
{
    QTreeWidget *tree = getTree(parent, ObjectNames.treeInput);
    if (!tree)
        return;
    // The selection is cleared even when an argument is empty, in which case nothing is selected
    // afterwards.
    tree->clearSelection();
    if (rowText.isEmpty() || childName.isEmpty() || grandchildName.isEmpty())
        return;
    const QList<QTreeWidgetItem *> found =
        tree->findItems(rowText, Qt::MatchContains | Qt::MatchRecursive, DataTree.name);
    if (found.isEmpty())
        return;
    // Below the first substring match, child and grandchild names must match exactly; each
    // matching grandchild is selected and the last one becomes current.
    for (QTreeWidgetItem *child : getChildren(found.first())) {
        if (child->text(DataTree.name) != childName)
            continue;
        for (QTreeWidgetItem *grandchild : getChildren(child)) {
            if (grandchild->text(DataTree.name) != grandchildName)
                continue;
            grandchild->setSelected(true);
            tree->setCurrentItem(grandchild);
        }
    }
}

// --- private helpers ---

void MyTree::paintRow(QTreeWidgetItem *row, const QBrush &brush, int valueColumn) const
{
    // A row painted anything but red was accepted or reset: what it refused is gone.
    if (brush != Colors.red && isRefused(row)) {
        // Dropping both roles and the tooltip means any accepting or resetting paint ends the
        // refusal, and the delegate shows the plain value again.
        row->setData(DataTree.value, RefusedTextRole, QVariant());
        row->setData(DataTree.value, RefusedRuleRole, QVariant());
        row->setToolTip(DataTree.value, QString());
    }
    // The name column is painted too because isGreen reads it as the row's state.
    row->setForeground(DataTree.name, brush);
    row->setForeground(DataTree.units, brush);
    row->setForeground(valueColumn, brush);
}

QString MyTree::keepTypedNumber(QTreeWidgetItem *row, int column) const
{
    const QString typed = row->text(column);
    const QString kept = supportFunctions.typedNumberText(typed);
    // A null result means the text is no number; a non-null result that differs from the typed
    // text is written back in its file form.
    if (!kept.isNull() && kept != typed) {
        // Shown as the file will hold it, so the page's check and the save
        // read the number meant; no second round of the edit's signal.
        const QSignalBlocker quiet(row->treeWidget());
        row->setText(column, kept);
    }
    return kept;
}

void MyTree::refuseRow(QTreeWidgetItem *row, const QString &kept, const QString &rule) const
{
    // Taken before the kept value overwrites the cell, so it can be stored as the refused text.
    const QString typed = row->text(DataTree.value);
    row->setText(DataTree.value, kept);
    // Painted red before the refusal is stored, since a paint in any other colour would clear it.
    paintRow(row, Colors.red, DataTree.value);
    row->setData(DataTree.value, RefusedTextRole, typed);
    row->setData(DataTree.value, RefusedRuleRole, rule);
    row->setToolTip(DataTree.value, rule);
    // With quiet set, the refusal is recorded without a message box.
    if (!quiet)
        supportFunctions.msgError(rowLabel(row) + QStringLiteral(": ") + rule);
}

bool MyTree::retypeRefused(QTreeWidgetItem *row)
{
    if (!isRefused(row))
        return false;
    // Only the text is put back; the refusal roles stay, so the row counts as refused until it is
    // painted another colour.
    row->setText(DataTree.value, row->data(DataTree.value, RefusedTextRole).toString());
    return true;
}

bool MyTree::isRefused(const QTreeWidgetItem *row) const
{
    return row && row->data(DataTree.value, RefusedTextRole).isValid();
}

QString MyTree::rowLabel(const QTreeWidgetItem *row)
{
    QStringList names;
    // Example: row C under B under A gives "A / B / C".
    for (const QTreeWidgetItem *up = row; up; up = up->parent())
        names.prepend(up->text(DataTree.name));
    return names.join(QStringLiteral(" / "));
}

QString MyTree::refusedReport(const QTreeWidget *tree) const
{
    QString report;
    if (!tree)
        return report;
    // The iterator visits every row at every depth; the const_cast is there only because it takes
    // a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        if (!isRefused(*it))
            continue;
        // Each line reads NotWritten, the row's path, " = ", the typed text and the rule in
        // parentheses, ended by Separator.newLine.
        report += NotWritten + rowLabel(*it) + QStringLiteral(" = ")
                  + (*it)->data(DataTree.value, RefusedTextRole).toString() + QStringLiteral(" (")
                  + (*it)->data(DataTree.value, RefusedRuleRole).toString() + QStringLiteral(")")
                  + Separator.newLine;
    }
    return report;
}

bool MyTree::isNotWrittenLine(const QString &line)
{
    return line.startsWith(NotWritten);
}

bool MyTree::isGreen(QTreeWidgetItem *row) const
{
    if (!row)
        return false;
    // A row with no foreground set has no brush here and counts as not green.
    const QVariant data = row->data(DataTree.name, Qt::ForegroundRole);
    const QBrush brush = data.userType() == QMetaType::QBrush ? data.value<QBrush>() : QBrush();
    return brush == Colors.green;
}

void MyTree::showItemEmpty() const
{
    // The one place where the getters and checks raise the empty-row message.
    supportFunctions.msgError(UserMsg.itemEmpty);
}

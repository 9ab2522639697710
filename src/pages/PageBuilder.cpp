/*
 * Gives every page one set of row, table and label makers, each handing its widget to MyTree,
 * MyTbl or Elements, with Parent choosing between a top-level row and a child row. A row made read
 * only keeps its reason under EntryRows::ReadOnlyRole in the name column; enable, readOnlyReason
 * and readOnlyRowsNotice all read that reason back. showsEntry, showsWord and showsComponent tie a
 * row to a dictionary entry, then go through showsNotRead and showsValue to decide whether the row
 * stays editable. Those two look up the row's value widget when they run, so a widget placed in
 * the row afterwards is neither filled nor disabled. patchEntry picks the boundaryField key a
 * patch's rows stand for.
 */
#include "PageBuilder.h"

#include "ClassFileText.h"
#include "DictionaryReading.h"
#include "EntryRows.h"
#include "MyFile.h"

#include "ClassPatches.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

QTreeWidget *PageBuilder::createTree(const QStringList &labels) const
{
    // An empty list means the default header Name, Units, Value; any other list is used as given.
    const QStringList header =
        labels.isEmpty() ? QStringList{DataTree.nameLabel, DataTree.unitsLabel, DataTree.valueLabel} : labels;
    return treeEditor.createTree(ObjectNames.treeInput, header);
}

void PageBuilder::enable(QTreeWidgetItem *row, bool enabled)
{
    if (!row)
        return;
    // A row with a read-only reason never gets ItemIsEnabled back, so a page's enabling rules
    // cannot undo readOnlyRow. Only the flag changes; cell widgets are left as they are.
    const bool on = enabled && readOnlyReason(row).isEmpty();
    row->setFlags(on ? row->flags() | Qt::ItemIsEnabled : row->flags() & ~Qt::ItemIsEnabled);
}

QString PageBuilder::readOnlyReason(const QTreeWidgetItem *row)
{
    // A null row, or one never made read only, gives an empty string, which callers take as
    // "editable".
    return row ? row->data(DataTree.name, EntryRows::ReadOnlyRole).toString() : QString();
}

void PageBuilder::readOnlyRow(QTreeWidgetItem *row, const QString &reason)
{
    if (!row)
        return;
    // The reason is stored before anything else because enable and readOnlyRowsNotice find
    // read-only rows by it alone. An empty reason still disables the row now, but enable would
    // turn it back on and the notice would skip it.
    row->setData(DataTree.name, EntryRows::ReadOnlyRole, reason);
    row->setFlags(row->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsEnabled));
    const QString tip = QStringLiteral("Read only: ") + reason;
    // Tooltips go on the row's own columns. Widgets are looked up over the tree's columns below,
    // and only those already placed in the row are disabled.
    for (int column = 0; column < row->columnCount(); ++column)
        row->setToolTip(column, tip);
    if (QTreeWidget *tree = row->treeWidget()) {
        for (int column = 0; column < tree->columnCount(); ++column) {
            if (QWidget *cell = tree->itemWidget(row, column)) {
                cell->setEnabled(false);
                cell->setToolTip(tip);
            }
        }
    }
}

namespace {

// Whether \a e is a vector of three numbers, "( x y z )".
bool isVector(const DictionaryReading::Entry &e)
{
    const QStringList &t = e.tokens;
    // Exactly five tokens: "( 1 2 3 )" passes, while "( 1 2 )" (four tokens) or "uniform ( 1 2 3
    // )" (six) fail.
    if (t.size() != 5 || t.first() != QLatin1String("(") || t.last() != QLatin1String(")"))
        return false;
    for (int k = 1; k <= 3; ++k) {
        bool ok = false;
        t.at(k).toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// The text of \a e in the form of a row that shows it \a shown; empty
// when it has no such form.
QString shownText(const DictionaryReading::Entry &e, PageBuilder::Shown shown)
{
    // Each case returns text only when the value has the required form; the empty result tells
    // showsValue the row cannot show it. In each test, the comma operator runs the parse to set
    // ok, then tests ok.
    QString word;
    bool ok = false;
    switch (shown) {
    case PageBuilder::Shown::Number:
        // Only a value that e.single reduces to one word, and that parses as a double ("1e-5"),
        // passes; "$dt" gives empty.
        return e.single(word) && (word.toDouble(&ok), ok) ? word : QString();
    case PageBuilder::Shown::Integer:
        return e.single(word) && (word.toInt(&ok), ok) ? word : QString();
    case PageBuilder::Shown::Word:
        return e.single(word) ? word : QString();
    case PageBuilder::Shown::Switch:
        // OpenFOAM takes 0 and 1 for a switch too.
        return e.single(word) && (MyFile::switchValue(word, &ok), ok || word == QLatin1String("0") || word == QLatin1String("1"))
                   ? word
                   : QString();
    case PageBuilder::Shown::Uniform:
        // Exactly "uniform" and one number: "uniform 0.1" gives "0.1".
        return e.tokens.size() == 2 && e.tokens.first() == QLatin1String("uniform")
                       && (e.tokens.at(1).toDouble(&ok), ok)
                   ? e.tokens.at(1)
                   : QString();
    case PageBuilder::Shown::Text:
        // Text shows any value as is, so this case never makes the row read only for lack of form.
        return e.value();
    case PageBuilder::Shown::UniformVector:
        // "uniform ( 1 2 3 )" (six tokens) gives "(1 2 3)", rebuilt without the inner spaces next
        // to the brackets.
        return e.tokens.size() == 6 && e.tokens.first() == QLatin1String("uniform")
                       && e.tokens.at(1) == QLatin1String("(") && e.tokens.at(5) == QLatin1String(")")
                       && std::all_of(e.tokens.begin() + 2, e.tokens.begin() + 5,
                                      [&ok](const QString &t) { return (t.toDouble(&ok), ok); })
                   ? QLatin1Char('(') + e.tokens.mid(2, 3).join(QLatin1Char(' ')) + QLatin1Char(')')
                   : QString();
    }
    // Reached only for a Shown value that no case above matches.
    return QString();
}

// The fields of a vector cell show the vector OpenFOAM reads, or stay empty
// when it reads none: the condition's own zeros would be a value of no file.
void showVector(QWidget *cell, const DictionaryReading::Entry &e)
{
    // The line edits are filled in the order findChildren returns them. A cell with no line edit
    // is left untouched.
    const QList<QLineEdit *> edits = cell->findChildren<QLineEdit *>();
    if (edits.isEmpty())
        return;
    QStringList tokens = e.tokens;
    // A leading "uniform" is dropped, so "uniform ( 1 2 3 )" and "( 1 2 3 )" both fill three edits
    // with 1, 2 and 3.
    if (tokens.value(0) == QLatin1String("uniform"))
        tokens.removeFirst();
    // Only the bracket count and size are checked, not the numbers. Any other form clears every
    // edit; for example, a one-edit cell showing "$dt" is emptied.
    const bool vector = tokens.size() == edits.size() + 2 && tokens.first() == QLatin1String("(")
                        && tokens.last() == QLatin1String(")");
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(vector ? tokens.at(i + 1) : QString());
}

// A combo box that cannot be edited shows the word OpenFOAM reads, not the
// choice a page would make in its place.
void showChoice(QWidget *cell, const QString &word)
{
    // The combo box may be the cell itself or a child of it.
    auto *combo = qobject_cast<QComboBox *>(cell);
    if (!combo)
        combo = cell->findChild<QComboBox *>();
    // An empty word leaves the box unchanged, so a failed shownText keeps the page's current
    // choice.
    if (!combo || word.isEmpty() || combo->currentText() == word)
        return;
    // A word the box lacks, such as NotRead, is appended first, so setCurrentText can select it.
    if (combo->findText(word) < 0)
        combo->addItem(word);
    combo->setCurrentText(word);
}

void note(QTreeWidgetItem *row, const QString &text)
{
    // A note does not make the row read only. If readOnlyRow runs later, it replaces these
    // tooltips but leaves NoteRole.
    row->setData(DataTree.name, EntryRows::NoteRole, text);
    for (int column = 0; column < row->columnCount(); ++column)
        row->setToolTip(column, text);
}

} // namespace

void PageBuilder::showsEntry(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                             const QStringList &path, Shown shown, const QString &kept)
{
    if (!row)
        return;
    // The tie, {relativePath} + path, is stored before any check, so even a row of an absent file
    // knows its entry. Path {"PISO","nCorrectors"} in "system/fvSolution" gives
    // {"system/fvSolution","PISO","nCorrectors"}.
    row->setData(DataTree.name, EntryRows::EntryRole, QStringList{file.relativePath()} + path);
    // No file yet: the rows show what its first write will hold.
    if (!file.existsForOpenFoam())
        return;
    const DictionaryReading::Entry e = read.entry(path);
    if (showsNotRead(row, file, read, e))
        return;
    // A block never gets text, and the path is joined with '/' to name the entry in messages
    // ("PISO/nCorrectors").
    showsValue(row, file, e, path.join(QLatin1Char('/')), e.isBlock ? QString() : shownText(e, shown), kept);
}

void PageBuilder::showsWord(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                            const QStringList &path, int word, Shown shown, const QString &kept)
{
    if (!row)
        return;
    row->setData(DataTree.name, EntryRows::EntryRole, QStringList{file.relativePath()} + path);
    // WordRole keeps the token index for whoever writes the row back.
    row->setData(DataTree.name, EntryRows::WordRole, word);
    if (!file.existsForOpenFoam())
        return;
    const DictionaryReading::Entry e = read.entry(path);
    if (showsNotRead(row, file, read, e))
        return;
    // The row stands for its word alone; a value without it cannot be shown there.
    QString text;
    // A negative or out-of-range index leaves text empty, which showsValue turns into "cannot
    // show".
    if (e.found && !e.isBlock && word >= 0 && word < e.tokens.size()) {
        // The copy keeps only the chosen token, so shownText's one-word tests judge that token
        // alone. For tokens {"Gauss","linear"} with word 1, a Word row shows "linear".
        DictionaryReading::Entry one = e;
        one.tokens = QStringList{e.tokens.at(word)};
        text = shownText(one, shown);
    }
    showsValue(row, file, e, path.join(QLatin1Char('/')), text, kept);
}

bool PageBuilder::showsNotRead(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                               const DictionaryReading::Entry &e)
{
    // In a file OpenFOAM refuses, a reference that names nothing was never
    // read (it stopped at an #include it could not read, say).
    const bool unresolved = e.found && !e.isBlock && !file.syntax().reads
                            && std::any_of(e.tokens.cbegin(), e.tokens.cend(),
                                           [](const QString &token) { return token.startsWith(QLatin1Char('$')); });
    // The row goes on to showsValue when the entry was found, or when it is missing from a file
    // that was neither refused nor stopped short. In that second case it is plainly absent, not
    // unread.
    if (!unresolved && (e.found || (file.readRefusal().isEmpty() && read.verdict().reads)))
        return false;
    // Only the value column's widget is consulted. Without one, the column's text says NotRead.
    QWidget *cell = row->treeWidget() ? row->treeWidget()->itemWidget(row, DataTree.value) : nullptr;
    if (!cell) {
        row->setText(DataTree.value, NotRead);
    } else if (auto *box = cell->findChild<QCheckBox *>()) {
        // Neither on nor off: the file says neither.
        box->setTristate(true);
        // A check box shows neither on nor off, since the file gives neither.
        box->setCheckState(Qt::PartiallyChecked);
    } else if (qobject_cast<QComboBox *>(cell) || cell->findChild<QComboBox *>()) {
        showChoice(cell, NotRead);
    } else {
        for (QLineEdit *edit : cell->findChildren<QLineEdit *>())
            edit->clear();
    }
    // The first non-empty reason is used: the file's refusal, then its read-only reason, then the
    // reading's own verdict.
    const QString why = !file.readRefusal().isEmpty() ? file.readRefusal()
                        : !file.readOnlyReason().isEmpty() ? file.readOnlyReason()
                                                            : read.verdict().reason;
    readOnlyRow(row, file.relativePath() + QStringLiteral(": not read, ") + why);
    return true;
}

void PageBuilder::showsValue(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading::Entry &e,
                             const QString &name, const QString &text, const QString &kept)
{
    // A missing entry keeps the row editable unless there is a kept reason; the value it shows
    // stays the page's own.
    if (!e.found) {
        note(row, QStringLiteral("\"%1\" is not in the file").arg(name));
        if (!kept.isEmpty())
            readOnlyRow(row, file.relativePath() + QStringLiteral(": ") + kept);
        return;
    }
    QString why;
    // An inherited entry skips whyNotWritable, so an edit is allowed and writes a value of its
    // own. It may still become read only below, as a block, an unshowable value or kept.
    if (e.origin == DictionaryReading::Origin::Inherited)
        note(row, QStringLiteral("\"%1\" is copied from %2; an edit gives it a value of its own").arg(name, e.source));
    else
        why = e.whyNotWritable(name);
    // The first non-empty reason wins: not writable, then a block, then no form for Shown, then
    // the caller's kept reason. If none applies, the row is left editable and its cell untouched.
    if (why.isEmpty() && e.isBlock)
        why = QStringLiteral("\"%1\" is a block of settings of its own, which this row cannot edit").arg(name);
    if (why.isEmpty() && text.isEmpty())
        why = QStringLiteral("OpenFOAM reads \"%1\" as \"%2\", which this row cannot show").arg(name, e.value());
    if (why.isEmpty())
        why = kept;
    if (why.isEmpty())
        return;
    // A text cell shows what the file says, never a number in its place.
    QWidget *cell = row->treeWidget() ? row->treeWidget()->itemWidget(row, DataTree.value) : nullptr;
    if (!cell && !e.isBlock) {
        const bool computed = e.origin == DictionaryReading::Origin::Computed;
        // The shown text is used first. Failing that, a computed entry shows its source and
        // anything else shows its raw value.
        row->setText(DataTree.value, !text.isEmpty() ? text : computed ? e.source : e.value());
    }
    if (cell && !e.isBlock) {
        // showVector only acts on line edits and showChoice only on a combo box, so one call pair
        // serves either kind of cell.
        showVector(cell, e);
        showChoice(cell, text);
    }
    readOnlyRow(row, file.relativePath() + QStringLiteral(": ") + why);
}

void PageBuilder::showsComponent(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                                 const QStringList &path, int component)
{
    // A component is the word after the bracket, and only of a vector of three numbers.
    const bool vector = component >= 0 && component < 3 && isVector(read.entry(path));
    showsWord(row, file, read, path, vector ? component + 1 : -1, Shown::Number);
}

PageBuilder::PatchEntry PageBuilder::patchEntry(const DictionaryReading &read, const ClassPatches &field,
                                                const QString &patch, const QStringList &groups)
{
    // The patch's own key is tried first.
    DictionaryReading::Entry found = read.entry({field.keyBoundaryField, patch});
    if (!found.found) {
        const QList<DictionaryReading::Entry> entries = read.entries({field.keyBoundaryField});
        // Going backwards, the last non-pattern block whose key is one of the patch's groups wins.
        for (auto it = entries.crbegin(); it != entries.crend() && !found.found; ++it) {
            if (it->isBlock && !it->pattern && groups.contains(it->key))
                found = *it;
        }
    }
    if (!found.found)
        found = read.lookup({field.keyBoundaryField, patch});
    PatchEntry entry;
    // With no match, the path still names the patch itself, where a new entry of its own would go.
    entry.path = QStringList{field.keyBoundaryField, found.found ? found.key : patch};
    // A match under another key is shared with other patches. For example, patch "inlet1" found
    // through the group key "inlets" gets a reason saying "names as a group".
    if (found.found && found.key != patch) {
        entry.conditionKept = QStringLiteral("the entry %1 gives %2 its condition, and every other patch it %3")
                           .arg(found.key, patch,
                                found.pattern ? QStringLiteral("matches") : QStringLiteral("names as a group"));
    }
    // Only when nothing matched can this apply, so it never overwrites the reason above.
    if (!found.found && !read.unresolved().isEmpty()) {
        entry.conditionKept = QStringLiteral("%1 has no entry of its own, and OpenFOAM may give it one through %2, "
                                             "which is not read here")
                                  .arg(patch, read.unresolved().join(QStringLiteral(", ")));
    }
    entry.valuesKept = entry.conditionKept;
    // Value rows may be kept even while the condition row is free, when the field keeps the
    // patch's entry as read; the message then names the current condition.
    if (entry.valuesKept.isEmpty() && field.keptAsRead(patch)) {
        entry.valuesKept = QStringLiteral("the entry of %1 is kept as the file has it (condition %2) until another "
                                    "condition is picked")
                         .arg(patch, field.get_Patch_Type(patch));
    }
    return entry;
}

void PageBuilder::finish(QTreeWidget *tree) const
{
    support.resizeExpandQtree(tree, true);
}

QTreeWidgetItem *PageBuilder::text(Parent parent, const QString &name, const QString &value, const QString &units,
                                   bool disabled) const
{
    // Parent is built implicitly from either pointer; a set tree makes a top-level row, otherwise
    // the row becomes a child of parent.row.
    return parent.tree ? treeEditor.createItem(parent.tree, name, value, units, disabled)
                       : treeEditor.createItem(parent.row, name, value, units, disabled);
}

QTreeWidgetItem *PageBuilder::number(Parent parent, const QString &name, double value, double onDisk,
                                     const QString &units, bool disabled) const
{
    // Green comes from support.valueIsDifferent against the value on disk.
    const bool green = differs(value, onDisk);
    return parent.tree ? treeEditor.createItem(parent.tree, name, value, green, units, disabled)
                       : treeEditor.createItem(parent.row, name, value, green, units, disabled);
}

QTreeWidgetItem *PageBuilder::integer(Parent parent, const QString &name, int value, int onDisk,
                                      const QString &units, bool disabled) const
{
    const bool green = differs(value, onDisk);
    return parent.tree ? treeEditor.createItem(parent.tree, name, value, green, units, disabled)
                       : treeEditor.createItem(parent.row, name, value, green, units, disabled);
}

QTreeWidgetItem *PageBuilder::combo(Parent parent, const QString &name, const QStringList &items,
                                    const QString &current, bool green, const QString &units, bool disabled,
                                    const QString &objectName) const
{
    // A value the file holds and the page does not offer is shown all the
    // same: the first choice in its place would be a value the file lacks.
    QStringList choices = items;
    // A file's value the page does not offer is appended last. For items {"a","b"} with current
    // "c", the choices are {"a","b","c"}; an empty current adds nothing.
    if (!current.isEmpty() && !choices.contains(current))
        choices.append(current);
    // The box is enabled exactly when the row is not disabled.
    QComboBox *box = elements.createCbo(choices, current, objectName, !disabled);
    return parent.tree ? treeEditor.createItemCbo(parent.tree, name, box, green, units, disabled)
                       : treeEditor.createItemCbo(parent.row, name, box, green, units, disabled);
}

QTreeWidgetItem *PageBuilder::check(Parent parent, const QString &name, bool checked, bool green, bool disabled,
                                    const QString &objectName) const
{
    QCheckBox *box = elements.createChk(QString(), checked, objectName, !disabled);
    return parent.tree ? treeEditor.createItemChk(parent.tree, name, box, green, QString(), disabled)
                       : treeEditor.createItemChk(parent.row, name, box, green, QString(), disabled);
}

QTreeWidgetItem *PageBuilder::button(Parent parent, const QString &name, const QString &label, bool disabled) const
{
    // A button row is never green and has no units.
    auto *push = new QPushButton(label);
    push->setFlat(true);
    return parent.tree ? treeEditor.createItemBtn(parent.tree, name, push, false, QString(), disabled)
                       : treeEditor.createItemBtn(parent.row, name, push, false, QString(), disabled);
}

QTreeWidgetItem *PageBuilder::vector(Parent parent, const QString &name, const QList<double> &components,
                                     bool green, bool editable, bool disabled) const
{
    const QStringList names = {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3};
    const QStringList placeholders = {QStringLiteral("Value X"), QStringLiteral("Value Y"), QStringLiteral("Value Z")};
    auto *layout = new QHBoxLayout;
    // components.value(i) gives 0 for a missing component, so {1.5} shows 1.5, 0 and 0. Every
    // field starts in the valid style.
    for (int i = 0; i < names.size(); ++i)
        layout->addWidget(elements.createTxt(MyFile::numberText(components.value(i)), names.at(i),
                                             placeholders.at(i), editable, StyleSheet.lineEditValid));
    return parent.tree ? treeEditor.createItemVector(parent.tree, name, layout, green, QString(), disabled)
                       : treeEditor.createItemVector(parent.row, name, layout, green, QString(), disabled);
}

QTreeWidgetItem *PageBuilder::conditionRow(QTreeWidgetItem *patchRow, const QString &patch,
                                          const ClassPatches &field, const ClassPatches &onDisk,
                                          const QString &units, bool disabled) const
{
    const QString type = field.get_Patch_Type(patch);
    // "-- Select --" comes first. A type outside allowedTypes is appended by combo, and green
    // compares with the same patch's type on disk.
    return combo(patchRow, field.name(), QStringList{CboStringDefault} + field.allowedTypes(), type,
                 differs(type, onDisk.get_Patch_Type(patch)), units, disabled);
}

QString PageBuilder::withUnit(const QString &name, const QString &unit)
{
    // withUnit("U", "m/s") gives "U (m/s)".
    return name + QStringLiteral(" (") + unit + QStringLiteral(")");
}

QTableWidget *PageBuilder::createTable(const QStringList &headers) const
{
    // The table starts with no rows; callers insert them.
    auto *table = new QTableWidget(0, headers.size());
    table->setObjectName(ObjectNames.tableInput);
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

void PageBuilder::cell(QTableWidget *table, int row, int column, double value, double onDisk) const
{
    tableEditor.createItemColumn(table, row, column, value, differs(value, onDisk));
}

void PageBuilder::viewOnly(QTableWidget *table, const QStringList &rowNames) const
{
    // Only rows present now get a header, so this must come after the table is filled. Row names
    // beyond the list are empty.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row)
        table->setVerticalHeaderItem(row, new QTableWidgetItem(QIcon(QStringLiteral(":/Resources/draw.png")),
                                                               rowNames.value(row)));
}

QGroupBox *PageBuilder::fieldGroup(const QString &objectName, const QList<FieldBox> &boxes) const
{
    auto *group = new QGroupBox(QStringLiteral("Save Fields"));
    group->setObjectName(objectName);
    auto *form = new QFormLayout(group);
    for (const FieldBox &box : boxes) {
        // An empty unit leaves the label bare; otherwise it becomes "label (unit)".
        const QString label = box.unit.isEmpty() ? box.label : withUnit(box.label, box.unit);
        form->addRow(elements.createRowChk(QString(), label, box.checked, box.objectName, box.enabled));
    }
    return group;
}

// --- read only pages ------------------------------------------------------------

QString PageBuilder::readOnlyMessage(const QString &file, const QString &reason, const QString &subject)
{
    // For "system/controlDict" and the default subject, this reads "system/controlDict is shown
    // read only: <reason>. Save leaves it as it is; edit the file itself to change it."
    return file + QStringLiteral(" is shown read only: ") + reason
           + QStringLiteral(". Save leaves it as it is; edit the file itself to change ") + subject
           + QLatin1Char('.');
}

QLabel *PageBuilder::readOnlyLabel(const QString &text)
{
    auto *notice = new QLabel(text);
    // The object name is what the panel finds this label by; the text is selectable so the reason
    // can be copied.
    notice->setObjectName(ObjectNames.lblReadOnly);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return notice;
}

QLabel *PageBuilder::readOnlyReasonsLabel(const QString &intro, const QStringList &reasons)
{
    // No reason means no label; reasons are joined with "; " and closed with a period.
    if (reasons.isEmpty())
        return nullptr;
    return readOnlyLabel(intro + reasons.join(QStringLiteral("; ")) + QLatin1Char('.'));
}

QLabel *PageBuilder::readOnlyNotice(const QString &file, const QString &reason, const QString &subject)
{
    return readOnlyLabel(readOnlyMessage(file, reason, subject));
}

namespace {

QLabel *notReadLabel(const QString &text)
{
    auto *notice = new QLabel(text);
    // Same as readOnlyLabel but named lblNotRead, so the two kinds of notice can be told apart.
    notice->setObjectName(ObjectNames.lblNotRead);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return notice;
}

} // namespace

QLabel *PageBuilder::notReadNotice(const QString &file, const QString &reason)
{
    return notReadLabel(file + QStringLiteral(" was not read (") + reason
                        + QStringLiteral("): the rows show this application's values, and Save writes the "
                                         "file anew with them."));
}

QLabel *PageBuilder::absentNotice(const QString &file)
{
    QLabel *notice = notReadLabel(file + QStringLiteral(" does not exist: the rows show this application's values, "
                                                        "and Save creates the file with them."));
    // The property keeps the file's name on the label, so the notice can be matched to the file it
    // speaks of.
    notice->setProperty(AbsentFile, file);
    return notice;
}

QLabel *PageBuilder::readOnlyRowsNotice(const QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QStringList reasons;
    // The iterator visits every row at every depth; it needs a non-const tree, hence the
    // const_cast.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        const QString reason = readOnlyReason(*it);
        // Duplicate reasons are listed once, in the order first met: two rows with the same reason
        // give one entry.
        if (!reason.isEmpty() && !reasons.contains(reason))
            reasons.append(reason);
    }
    return readOnlyReasonsLabel(
        QStringLiteral("Shown read only, as OpenFOAM reads them (edit the file itself to change them): "), reasons);
}

void PageBuilder::setReadOnly(QTreeWidget *tree)
{
    if (!tree)
        return;
    // Without edit triggers no cell opens an editor, even on rows that are still editable.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        setReadOnly(tree->topLevelItem(i));
}

void PageBuilder::setReadOnly(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // Unlike readOnlyRow, no reason is stored and ItemIsEnabled stays, so readOnlyRowsNotice does
    // not list these rows and enable cannot restore editing.
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    if (QTreeWidget *tree = row->treeWidget()) {
        for (int column = 0; column < tree->columnCount(); ++column) {
            if (QWidget *cell = tree->itemWidget(row, column))
                cell->setEnabled(false);
        }
    }
    // Children are handled the same way at every depth.
    for (int k = 0; k < row->childCount(); ++k)
        setReadOnly(row->child(k));
}

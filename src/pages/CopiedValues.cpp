/*
 * Writes into a built tree the values a file inherits rather than states itself. It walks every
 * row, and each row tagged with EntryRole (the file's relative path, then the entry's keys) is
 * looked up in the file's reading. Only entries that are found, are not blocks and are Inherited
 * are shown. A row without a widget gets the text, and a check box or combo box is set with its
 * signals blocked.
 */
#include "CopiedValues.h"

#include "ClassFileText.h"
#include "DictionaryReading.h"
#include "EntryRows.h"
#include "MyFile.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace CopiedValues {

void show(QTreeWidget *tree, const ClassFileText &file)
{
    if (!tree)
        return;
    const DictionaryReading read = file.reading();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *row = *it;
        const QStringList entry = row->data(DataTree.name, EntryRows::EntryRole).toStringList();
        // A row without keys, or one tagged for another file, is skipped.
        if (entry.size() < 2 || entry.first() != file.relativePath())
            continue;
        const DictionaryReading::Entry e = read.entry(entry.mid(1));
        if (!e.found || e.isBlock || e.origin != DictionaryReading::Origin::Inherited)
            continue;
        const QVariant word = row->data(DataTree.name, EntryRows::WordRole);
        // WordRole picks one word of the entry, and an index past its tokens gives an empty text.
        const QString text = word.isValid() ? e.tokens.value(word.toInt()) : e.value();
        QWidget *cell = tree->itemWidget(row, DataTree.value);
        if (!cell) {
            row->setText(DataTree.value, text);
            continue;
        }
        auto *box = cell->findChild<QCheckBox *>();
        auto *combo = qobject_cast<QComboBox *>(cell) ? qobject_cast<QComboBox *>(cell) : cell->findChild<QComboBox *>();
        const QSignalBlocker quietBox(box);
        const QSignalBlocker quietCombo(combo);
        bool isSwitch = false;
        const bool on = MyFile::switchValue(text, &isSwitch);
        // OpenFOAM takes 0 and 1 for a switch too.
        if (box && (isSwitch || text == QLatin1String("0") || text == QLatin1String("1"))) {
            // "1" checks the box and "0" leaves it unchecked.
            box->setChecked(on || text == QLatin1String("1"));
        } else if (combo && !text.isEmpty()) {
            // A value the combo does not list is added first, so setCurrentText can show it.
            if (combo->findText(text) < 0)
                combo->addItem(text);
            combo->setCurrentText(text);
        }
    }
}

} // namespace CopiedValues

#include "ClassFile.h"

#include "EntryRows.h"
#include "SharedConstants.h"

#include <QTreeWidgetItem>

ClassFile::ClassFile(QObject *parent)
    : ClassFileText(parent)
{
}

void ClassFile::setEmpty_BoundaryMesh(QList<BoundaryMesh> &list, const QString &name) const
{
    for (BoundaryMesh &entry : list) {
        if (entry.name == name) {
            entry.type = BoundaryValue.empty;
            return;
        }
    }
}

bool ClassFile::isEmpty_BoundaryMesh(const QString &text) const
{
    return text == BoundaryValue.empty;
}

void ClassFile::saveRowAs(QTreeWidgetItem *row, const QStringList &path, const QString &value)
{
    if (!row || !treeEditor.isGreen(row) || isReadOnlyRow(row))
        return;
    const QString why = writeEntry(path, value);
    if (!why.isEmpty())
        m_rowsNotWritten.append(why);
}

void ClassFile::saveRowWord(QTreeWidgetItem *row, const QStringList &path, int word)
{
    if (!row || !treeEditor.isGreen(row) || isReadOnlyRow(row))
        return;
    DictionaryReading::Entry e = reading().entry(path);
    if (!e.found || e.isBlock || word < 0 || word >= e.tokens.size()) {
        m_rowsNotWritten.append(QStringLiteral("\"%1\" has no word %2 to write").arg(path.join(QLatin1Char('/'))).arg(word));
        return;
    }
    e.tokens[word] = row->text(DataTree.value);
    saveRowAs(row, path, e.value());
}

void ClassFile::saveRow(QTreeWidgetItem *row, const QStringList &path)
{
    if (row)
        saveRowAs(row, path, row->text(DataTree.value));
}

void ClassFile::saveRowCbo(QTreeWidgetItem *row, const QStringList &path)
{
    if (row)
        saveRowAs(row, path, treeEditor.getValueCbo(row, DataTree.value));
}

void ClassFile::saveRowChk(QTreeWidgetItem *row, const QStringList &path, const QString &onWord,
                           const QString &offWord)
{
    if (!row)
        return;
    QString read;
    reading().entry(path).single(read);
    saveRowAs(row, path, MyFile::switchWord(treeEditor.getValueChk(row, DataTree.value), read, onWord, offWord));
}

int ClassFile::saveRows()
{
    const QStringList notWritten = m_rowsNotWritten;
    m_rowsNotWritten.clear();
    if (!notWritten.isEmpty())
        return refuseSave(QStringLiteral("edited values that cannot be written: ") + notWritten.join(QStringLiteral("; ")));
    return writeLines();
}

bool ClassFile::isReadOnlyRow(const QTreeWidgetItem *row)
{
    return row && !row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty();
}

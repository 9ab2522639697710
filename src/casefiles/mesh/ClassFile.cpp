/*
 * Carries edited tree rows back into the case file's text. Each saveRow variant picks the text to
 * write (row text, combo box, check box, one word or the last word of a value) and passes it to
 * saveRowAs, which writes only green, editable rows. Failures are collected rather than returned.
 * saveRows() then refuses the whole save if any were gathered, else writes the lines. The class
 * also marks blockMeshDict boundary entries empty.
 */
#include "ClassFile.h"

#include "EntryRows.h"
#include "EntryValues.h"
#include "SharedConstants.h"

#include <QTreeWidgetItem>

ClassFile::ClassFile(QObject *parent)
    : ClassFileText(parent)
{
}

void ClassFile::setEmpty_BoundaryMesh(QList<BoundaryMesh> &list, const QString &name) const
{
    // Only the first match changes; later entries with the same name keep their type.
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
    // A row that is not green was not edited, so nothing is written for it.
    if (!row || !treeEditor.isGreen(row) || isReadOnlyRow(row))
        return;
    saveEntry(path, value);
}

void ClassFile::saveEntry(const QStringList &path, const QString &value)
{
    // writeEntry returns an empty string on success, otherwise the reason, which is kept for
    // saveRows().
    const QString why = writeEntry(path, value);
    if (!why.isEmpty())
        m_rowsNotWritten.append(why);
}

void ClassFile::saveRowWord(QTreeWidgetItem *row, const QStringList &path, int word)
{
    if (!row || !treeEditor.isGreen(row) || isReadOnlyRow(row))
        return;
    // The value OpenFOAM reads (a pattern key's too); the edit goes to the key itself.
    DictionaryReading::Entry e = EntryValues::find(reading(), path);
    // The word must index a token of a found, non-block value (0 to tokens.size() - 1); otherwise
    // the failure is recorded and nothing is written.
    if (!e.found || e.isBlock || word < 0 || word >= e.tokens.size()) {
        m_rowsNotWritten.append(QStringLiteral("\"%1\" has no word %2 to write").arg(path.join(QLatin1Char('/'))).arg(word));
        return;
    }
    // A combo box row shows its word in the box.
    const QString text = treeEditor.getItemCbo(row, DataTree.value) ? treeEditor.getValueCbo(row, DataTree.value)
                                                                      : row->text(DataTree.value);
    // In place when the value stands as written, its layout kept; else the whole value anew.
    if (writeEntryWord(path, word, text).isEmpty())
        return;
    // Fallback when the in-place write fails: the token is replaced in the value as read, and the
    // whole value goes through saveRowAs, which checks the row again.
    e.tokens[word] = text;
    saveRowAs(row, path, e.value());
}

void ClassFile::saveRowLastWord(QTreeWidgetItem *row, const QStringList &path)
{
    const int words = EntryValues::find(reading(), path).tokens.size();
    // A value of one word, or none found (size 0), is written whole from the row's text. With more
    // words, only the last changes: for "[0 2 -1 0 0 0 0] 1e-06" the dimension set stays.
    if (words > 1)
        saveRowWord(row, path, words - 1);
    else
        saveRow(row, path);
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
    EntryValues::find(reading(), path).single(read);
    saveRowAs(row, path, MyFile::switchWord(treeEditor.getValueChk(row, DataTree.value), read, onWord, offWord));
}

int ClassFile::saveRows()
{
    // Copied and cleared before the check, so a refused save does not carry its failures into the
    // next one.
    const QStringList notWritten = m_rowsNotWritten;
    m_rowsNotWritten.clear();
    if (!notWritten.isEmpty())
        return refuseSave(QStringLiteral("edited values that cannot be written: ") + notWritten.join(QStringLiteral("; ")));
    // The lines hold the edits, whether read, written whole before, or gone since.
    return m_lines.isEmpty() ? save() : writeLines();
}

bool ClassFile::isReadOnlyRow(const QTreeWidgetItem *row)
{
    // Any non-empty ReadOnlyRole string on the name column marks the row read only.
    return row && !row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty();
}

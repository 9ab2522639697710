#pragma once

#include "ClassFileText.h"
#include "Elements.h"
#include "MyTbl.h"
#include "MyTree.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <array>

/// One entry of blockMeshDict's boundary list: the name, the type as read and
/// the vertex numbers of its first face (and of a second face line, read only
/// in the two-block layout).
struct BoundaryMesh
{
    QString name;
    QString type;
    std::array<int, 4> face{};
    std::array<int, 4> face2{};
};

/// Base of every case-file class a page edits: the text side of ClassFileText
/// plus the editors the pages drive. Each case file holds its own helpers by
/// value. The table editor is a widget, so these objects belong to the GUI
/// thread; a case file that is read on a worker thread derives from
/// ClassFileText alone.
class ClassFile : public ClassFileText
{
    Q_OBJECT

public:
    explicit ClassFile(QObject *parent = nullptr);

    /// Marks the first entry named \a name "empty"; no change when there is none.
    void setEmpty_BoundaryMesh(QList<BoundaryMesh> &list, const QString &name) const;
    bool isEmpty_BoundaryMesh(const QString &text) const;

protected:
    /// Writes the value an edited (green) row shows into the entry \a path
    /// (writeEntry). A row shown read only (EntryRows::ReadOnlyRole) is never
    /// written; an entry that cannot be written is kept for saveRows().
    void saveRow(QTreeWidgetItem *row, const QStringList &path);
    void saveRowCbo(QTreeWidgetItem *row, const QStringList &path);
    /// The same with \a value in place of the row's own text.
    void saveRowAs(QTreeWidgetItem *row, const QStringList &path, const QString &value);
    /// The same for a row that shows one word of the entry (EntryRows::WordRole):
    /// the token \a word of the value as read becomes the row's text, the others stay.
    void saveRowWord(QTreeWidgetItem *row, const QStringList &path, int word);
    /// The same for a check-box row: \a onWord or \a offWord, or the pair of
    /// the switch word the file holds (MyFile::switchWord).
    void saveRowChk(QTreeWidgetItem *row, const QStringList &path, const QString &onWord, const QString &offWord);
    /// The same for a row that shows the number a value ends with: a value
    /// with a dimension set before it ("[0 2 -1 0 0 0 0] 1e-06") keeps it.
    void saveRowLastWord(QTreeWidgetItem *row, const QStringList &path);
    /// Writes \a value into the entry \a path (writeEntry), a value the page
    /// works out rather than shows; one that cannot be written is kept for saveRows().
    void saveEntry(const QStringList &path, const QString &value);
    /// True for a row its page shows read only (EntryRows::ReadOnlyRole).
    static bool isReadOnlyRow(const QTreeWidgetItem *row);
    /// Ends a save of rows: the lines written (writeLines), a file gone since
    /// it was read too, when every edited row was written into them, else
    /// nothing written and the save refused saying which and why.
    int saveRows();

    Elements elements;
    MyTree treeEditor;
    MyTbl tableEditor;

private:
    QStringList m_rowsNotWritten;
};

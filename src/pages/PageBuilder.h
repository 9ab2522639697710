#pragma once

#include "DictionaryReading.h"
#include "Elements.h"
#include "MyTbl.h"
#include "MyTree.h"
#include "SupportFunctions.h"

#include <QList>
#include <QString>
#include <QStringList>

class ClassFileText;
class ClassPatches;
class QGroupBox;
class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

/// What every page builder shares: the property tree "treeInput" (Name,
/// Units, Value) and row makers whose row is drawn green when the value it
/// shows differs from the file on disk (numbers exactly, texts by equality).
///
/// A builder reads case-file objects only: the panel hands it the project's
/// in-memory object and a copy loaded from disk, and plain values for the
/// project's settings. Trees, tables and widgets come back without a parent
/// (the caller's layout takes them) and with no signal connected: the panel
/// finds the rows it listens to by the layouts in src/casefiles/rows.
class PageBuilder
{
public:
    /// The value text of a row whose entry the file does not hold.
    static inline const QString NotInTheFile = QStringLiteral("(not in the file)");
    /// The value text of a row whose entry was not read: the file was
    /// refused whole, or OpenFOAM's reading of it stops before the entry.
    static inline const QString NotRead = QStringLiteral("(not read)");

    /// What a page and its save say of a case file shown read only: \a file
    /// ("system/controlDict") and why (ClassFileText::readOnlyReason); the
    /// last words name what editing the file changes (\a subject, "it").
    static QString readOnlyMessage(const QString &file, const QString &reason,
                                   const QString &subject = QStringLiteral("it"));
    /// The label "lblReadOnly" above the rows that says it.
    static QLabel *readOnlyNotice(const QString &file, const QString &reason,
                                  const QString &subject = QStringLiteral("it"));
    /// The label "lblNotRead" above the rows of a case file that was not
    /// read: \a file and why (ClassFileText::defaultsReason); the rows show
    /// this application's values, and Save writes the file anew with them.
    static QLabel *notReadNotice(const QString &file, const QString &reason);
    /// The same label "lblNotRead" for a case file that does not exist: the
    /// rows show this application's values, and Save creates \a file with them.
    static QLabel *absentNotice(const QString &file);
    /// The property of an absentNotice() that holds its file.
    static constexpr const char *AbsentFile = "absentFile";
    /// The label "lblReadOnly" showing \a text, above a page's rows.
    static QLabel *readOnlyLabel(const QString &text);
    /// The label "lblReadOnly" saying \a intro, then \a reasons one after
    /// the other; null when there is no reason.
    static QLabel *readOnlyReasonsLabel(const QString &intro, const QStringList &reasons);
    /// The label "lblReadOnly" naming every row of \a tree shown read only
    /// (readOnlyRow) and why; null when there is none.
    static QLabel *readOnlyRowsNotice(const QTreeWidget *tree);
    /// Lets no row of \a tree be edited: no cell opens an editor, and the
    /// combo boxes, check boxes and fields in its cells are disabled.
    static void setReadOnly(QTreeWidget *tree);
    /// The same for \a row and the rows below it.
    static void setReadOnly(QTreeWidgetItem *row);

    /// Where a new row goes: the tree (a top-level row) or under a row.
    struct Parent {
        Parent(QTreeWidget *tree)
            : tree(tree)
        {
        }
        Parent(QTreeWidgetItem *row)
            : row(row)
        {
        }
        QTreeWidget *tree = nullptr;
        QTreeWidgetItem *row = nullptr;
    };

    PageBuilder() = default;
    PageBuilder(const PageBuilder &) = delete;
    PageBuilder &operator=(const PageBuilder &) = delete;

    /// One check box of a field group: object name, label, unit (may be empty), state, enabled.
    struct FieldBox {
        QString objectName;
        QString label;
        QString unit;
        bool checked = false;
        bool enabled = true;
    };

    /// Enables or disables a row as its page's rules say (a disabled row
    /// cannot become current, so no edit reaches it). A row shown read only
    /// (readOnlyRow) stays disabled.
    static void enable(QTreeWidgetItem *row, bool enabled);

    /// How a row shows an entry's value.
    enum class Shown { Number, Integer, Word, Switch, Uniform, Text, UniformVector };
    /// Ties \a row to the entry \a path of \a file, read as \a read
    /// (ClassFileText::reading), and says where its value comes from
    /// (EntryRows): an entry the file does not hold is said to be missing,
    /// one copied from another block is said to be. An entry that was not
    /// read (NotRead) makes the row read only with no value of this
    /// application's in its place: the page never shows its own values as
    /// the file's. A value the row cannot show as it is
    /// or cannot write back in place (a block, a $reference, #calc, another
    /// file, a value that is no \a shown) makes the row read only, its value
    /// cell showing what the file says, and the row says why; so does a
    /// \a kept reason (the entry is written back as it stands).
    static void showsEntry(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                           const QStringList &path, Shown shown, const QString &kept = QString());
    /// The same for a row that shows one word of the entry's value, the
    /// token \a word (EntryRows::WordRole): a value with no such token, or
    /// one that is not \a shown, makes the row read only.
    static void showsWord(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                          const QStringList &path, int word, Shown shown, const QString &kept = QString());
    /// The same for a row that shows one number of the vector entry \a path
    /// ("(x y z)"): \a component 0 x, 1 y, 2 z, the word after the bracket;
    /// any other value makes the row read only.
    static void showsComponent(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                               const QStringList &path, int component);
    /// Makes \a row read only for \a reason: no editor, its widgets off, the reason in its tooltip.
    static void readOnlyRow(QTreeWidgetItem *row, const QString &reason);
    /// Why \a row is read only; empty when it is not.
    static QString readOnlyReason(const QTreeWidgetItem *row);

    /// The boundaryField entry OpenFOAM reads a patch's condition from, and
    /// why its rows cannot write it in place.
    struct PatchEntry {
        /// {boundaryField, key}: the key OpenFOAM reads the patch's condition from.
        QStringList path;
        /// Why the condition row cannot write the entry: the key is a pattern
        /// or a group (an edit would change every patch it names), or the
        /// file may give the condition through a directive not read here.
        QString conditionKept;
        /// Why the value rows keep the entry as the file has it: the same,
        /// or kept as read (ClassPatches::keptAsRead); empty when they may write it.
        QString valuesKept;
    };
    /// The entry of \a patch in \a field's boundaryField, in OpenFOAM's
    /// order: the patch's own key, else the last entry named after one of
    /// its \a groups (FileBoundary::groupsOf), else the last pattern that matches it.
    static PatchEntry patchEntry(const DictionaryReading &read, const ClassPatches &field, const QString &patch,
                                 const QStringList &groups = QStringList());

private:
    /// showsEntry's reading of \a e, the entry \a name, once the row is tied
    /// to it; \a text is what the row shows of it, empty when it cannot.
    static void showsValue(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading::Entry &e,
                           const QString &name, const QString &text, const QString &kept);

protected:
    /// Whether \a e of \a file, not found, was not read at all (see
    /// NotRead): the row then shows so, read only, and true is returned. For
    /// a row that stands for an entry without being tied to it.
    static bool showsNotRead(QTreeWidgetItem *row, const ClassFileText &file, const DictionaryReading &read,
                             const DictionaryReading::Entry &e);
    /// A new tree "treeInput" with \a labels as its header (Name, Units, Value when empty).
    QTreeWidget *createTree(const QStringList &labels = QStringList()) const;
    /// Expands every row and fits the columns to their contents.
    void finish(QTreeWidget *tree) const;

    /// A row with a name and an optional text value, never green.
    QTreeWidgetItem *text(Parent parent, const QString &name, const QString &value = QString(),
                          const QString &units = QString(), bool disabled = false) const;
    QTreeWidgetItem *number(Parent parent, const QString &name, double value, double onDisk,
                            const QString &units = QString(), bool disabled = false) const;
    QTreeWidgetItem *integer(Parent parent, const QString &name, int value, int onDisk,
                             const QString &units = QString(), bool disabled = false) const;
    /// A combo box of \a items showing \a current (added after them when it
    /// is not one of them); green when \a green.
    QTreeWidgetItem *combo(Parent parent, const QString &name, const QStringList &items, const QString &current,
                           bool green, const QString &units = QString(), bool disabled = false,
                           const QString &objectName = QString()) const;
    QTreeWidgetItem *check(Parent parent, const QString &name, bool checked, bool green, bool disabled = false,
                           const QString &objectName = QString()) const;
    /// A flat push button showing \a label.
    QTreeWidgetItem *button(Parent parent, const QString &name, const QString &label, bool disabled = false) const;
    /// Three line edits "TxtTreeValue1" to "TxtTreeValue3" holding \a components.
    QTreeWidgetItem *vector(Parent parent, const QString &name, const QList<double> &components, bool green,
                            bool editable, bool disabled = false) const;

    /// "name (unit)", the label of a column or check box with a unit.
    static QString withUnit(const QString &name, const QString &unit);
    /// The row of one field file under a patch row of a patch editor: named
    /// after the field, its combo box "-- Select --" and the field's types
    /// holding the patch's condition, green when the condition on disk differs.
    QTreeWidgetItem *conditionRow(QTreeWidgetItem *patchRow, const QString &patch, const ClassPatches &field,
                                  const ClassPatches &onDisk, const QString &units, bool disabled) const;

    /// A new table "tableInput" with \a headers, its columns stretched to its width.
    QTableWidget *createTable(const QStringList &headers) const;
    /// A cell showing \a value, green when it differs from \a onDisk.
    void cell(QTableWidget *table, int row, int column, double value, double onDisk) const;
    /// Makes \a table read only and heads each row with the draw icon and
    /// its text of \a rowNames (empty when there are fewer names).
    void viewOnly(QTableWidget *table, const QStringList &rowNames) const;

    /// The group box "Save Fields" named \a objectName, one labelled check box per entry.
    QGroupBox *fieldGroup(const QString &objectName, const QList<FieldBox> &boxes) const;

    bool differs(double value, double onDisk) const { return support.valueIsDifferent(value, onDisk); }
    bool differs(int value, int onDisk) const { return support.valueIsDifferent(value, onDisk); }
    bool differs(const QString &value, const QString &onDisk) const { return value != onDisk; }

    mutable MyTree treeEditor;
    mutable MyTbl tableEditor;
    mutable Elements elements;
    SupportFunctions support;
};

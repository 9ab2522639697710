#pragma once

#include "MyFile.h"
#include "SupportFunctions.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

/// Builds the three-column Name / Units / Value property trees, runs their
/// editing protocol, range-checks rows and writes accepted rows into a
/// dictionary's line list.
///
/// A row's state is the foreground brush of its cells: green (edited and
/// accepted), red (refused) or white (default). A refused row keeps its
/// value (the text every reader and writer sees) and holds the text typed
/// and the rule it broke (RefusedTextRole, RefusedRuleRole); the trees of
/// createTree show the typed text in red in place of the value, and an
/// error box named the row and the rule. The save operations write a row
/// only when its Name cell is green, so a refused text is never written.
/// The only state kept between calls is the text of the value cell that was
/// double-clicked last, and which row it was.
class MyTree : public QObject
{
    Q_OBJECT

public:
    explicit MyTree(QObject *parent = nullptr);

    /// Data roles of a refused row's value cell: the text typed, and the rule it broke.
    static constexpr int RefusedTextRole = Qt::UserRole + 200;
    static constexpr int RefusedRuleRole = Qt::UserRole + 201;

    // --- tree and header ---
    /// A new parentless tree named \a objectName with \a labels as its centred header.
    QTreeWidget *createTree(const QString &objectName, const QStringList &labels);
    void setHeaderTreeWidget(QTreeWidget *tree, const QStringList &labels);
    void setHeaderTreeBase(QTreeWidget *tree, const QStringList &labels);

    // --- row builders: each appends a new row (top-level or last child) and returns it ---
    QTreeWidgetItem *createItem(QTreeWidget *parent, const QString &name, const QString &value,
                                const QString &units, bool disabled);
    QTreeWidgetItem *createItem(QTreeWidgetItem *parent, const QString &name, const QString &value,
                                const QString &units, bool disabled);
    QTreeWidgetItem *createItem(QTreeWidget *parent, const QString &name, int value, bool green,
                                const QString &units, bool disabled);
    QTreeWidgetItem *createItem(QTreeWidgetItem *parent, const QString &name, int value, bool green,
                                const QString &units, bool disabled);
    QTreeWidgetItem *createItem(QTreeWidget *parent, const QString &name, double value, bool green,
                                const QString &units, bool disabled);
    QTreeWidgetItem *createItem(QTreeWidgetItem *parent, const QString &name, double value, bool green,
                                const QString &units, bool disabled);
    /// The value cell gets a new "WidgetVectorTree" widget that takes \a layout
    /// (the caller's line edits "TxtTreeValue1" to "TxtTreeValue3").
    QTreeWidgetItem *createItemVector(QTreeWidget *parent, const QString &name, QHBoxLayout *layout, bool green,
                                      const QString &units, bool disabled);
    QTreeWidgetItem *createItemVector(QTreeWidgetItem *parent, const QString &name, QHBoxLayout *layout,
                                      bool green, const QString &units, bool disabled);
    QTreeWidgetItem *createItemCbo(QTreeWidget *parent, const QString &name, QComboBox *combo, bool green,
                                   const QString &units, bool disabled);
    QTreeWidgetItem *createItemCbo(QTreeWidgetItem *parent, const QString &name, QComboBox *combo, bool green,
                                   const QString &units, bool disabled);
    /// \a units is not displayed for check-box rows.
    QTreeWidgetItem *createItemChk(QTreeWidget *parent, const QString &name, QCheckBox *check, bool green,
                                   const QString &units, bool disabled);
    QTreeWidgetItem *createItemChk(QTreeWidgetItem *parent, const QString &name, QCheckBox *check, bool green,
                                   const QString &units, bool disabled);
    /// \a units is not displayed for push-button rows.
    QTreeWidgetItem *createItemBtn(QTreeWidget *parent, const QString &name, QPushButton *button, bool green,
                                   const QString &units, bool disabled);
    QTreeWidgetItem *createItemBtn(QTreeWidgetItem *parent, const QString &name, QPushButton *button, bool green,
                                   const QString &units, bool disabled);
    /// A new top-level row showing \a name with \a icon and, in column 1, a new
    /// combo box of \a items set to \a current (when not empty); returns the combo box.
    QComboBox *createItemPatches(QTreeWidget *tree, const QString &name, const QString &current,
                                 const QStringList &items, const QIcon &icon);
    /// Index -1 appends a top-level row; another index appends a child to that
    /// top-level row or, with \a toLastChild, to its last child. Null when the
    /// index or the last child does not exist.
    QTreeWidgetItem *getTopLevelItem(QTreeWidget *tree, int index, bool toLastChild);

    // --- look-ups ---
    /// First row named \a name among the top-level rows and their direct children.
    QTreeWidgetItem *getItem(QTreeWidget *tree, const QString &name) const;
    QTreeWidgetItem *getItemChild(QTreeWidgetItem *row, const QString &name) const;
    QList<QTreeWidgetItem *> getChildren(QTreeWidgetItem *row) const;
    QTreeWidgetItem *getTopLevelItem(QTreeWidgetItem *row) const;
    QTreeWidgetItem *getLastTopLevelItem(QTreeWidget *tree) const;
    QTreeWidgetItem *getLastChildItem(QTreeWidgetItem *row) const;
    /// First tree named \a objectName under \a parent; its item signals are
    /// disconnected from \a receiver first when one is given. Null when none.
    QTreeWidget *getTree(QWidget *parent, const QString &objectName, QObject *receiver = nullptr);
    QString getTextItem(QTreeWidgetItem *row, int column) const;
    QString getNameItem(QTreeWidgetItem *row, int column) const;
    QString getValueItem(QTreeWidgetItem *row, int column) const;
    QComboBox *getItemCbo(QTreeWidgetItem *row, int column) const;
    QString getValueCbo(QTreeWidgetItem *row, int column) const;
    /// The cell's check box; for a null row a new unchecked, unowned check box
    /// (the caller deletes it); null when the cell holds none.
    QCheckBox *getItemChk(QTreeWidgetItem *row, int column) const;
    bool getValueChk(QTreeWidgetItem *row, int column) const;
    QLineEdit *getItemTxtVector(QTreeWidgetItem *row, const QString &objectName, int column) const;

    // --- changing cells and rows ---
    void setValueItem(QTreeWidgetItem *row, const QString &value, int column);
    void setValueItem(QTreeWidgetItem *row, int value, int column);
    void setValueItem(QTreeWidgetItem *row, double value, int column);
    void modifyItemTxt(QTreeWidgetItem *row, const QString &value);
    void modifyItemTxt(QTreeWidgetItem *row, int value);
    void modifyItemTxt(QTreeWidgetItem *row, double value);
    void modifyItemBtn(QTreeWidgetItem *row, QPushButton *button);
    /// Paints every enabled row of the first three levels white, except the
    /// refused rows: their typed text is still unsaved.
    void setDefaultColor(QTreeWidget *tree);
    /// Deletes the selected top-level rows; selected child rows stay.
    void deleteSelectedRows(QTreeWidget *tree);
    void deleteAllRows(QTreeWidget *tree);

    // --- editing protocol ---
    void connectTree(QTreeWidget *tree, QObject *receiver);
    void disconnectTree(QTreeWidget *tree, QObject *receiver);
    void data_itemDoubleClicked(QTreeWidgetItem *row, int column, int editableColumn);
    /// Refuses a number cell edited to something that is no number: the text
    /// remembered at the last double-click stays its value (refuseRow). A
    /// number typed in the user's own convention is kept in the file's form.
    void data_itemChanged(QTreeWidgetItem *row, int column, int editableColumn);

    // --- validation: true when the value was rejected ---
    /// A text that is no number is refused too, never taken as 0.
    /// \a minimumName / \a maximumName: the row a bound comes from, named in the refusal.
    bool checkValues(QTreeWidgetItem *row, double &stored, double minimum, double maximum,
                     const QString &minimumName = QString(), const QString &maximumName = QString());
    /// Integer rows also reject a text that is no integer ("2.5"), without a box.
    bool checkValues(QTreeWidgetItem *row, int &stored, double minimum, double maximum);
    /// The integer rule for a count the record holds as a double (a
    /// refinement level): "1.5" is refused as in any integer row.
    bool checkWholeValues(QTreeWidgetItem *row, double &stored, double minimum, double maximum);
    bool checkValuesCbo(QTreeWidgetItem *row, QString &stored, const QStringList &rejected);
    bool checkValuesChk(QTreeWidgetItem *row, bool &stored);
    /// True when the row passed its check (its name is painted green); false for a null row.
    bool isGreen(QTreeWidgetItem *row) const;
    /// The number typed in the row's cell as the file writes it
    /// (SupportFunctions::typedNumberText), shown so in the cell; a null
    /// text, the cell unchanged, when it is no number.
    QString keepTypedNumber(QTreeWidgetItem *row, int column) const;
    /// Refuses the text typed in the row's value cell: \a kept becomes its
    /// value again, the row turns red and holds the typed text and \a rule,
    /// and an error box says "<row label>: <rule>".
    void refuseRow(QTreeWidgetItem *row, const QString &kept, const QString &rule) const;
    /// True when the row holds a refused text (see the class comment).
    bool isRefused(const QTreeWidgetItem *row) const;
    /// Puts the text refused in \a row back in its value cell, to be judged
    /// again when a row it was judged against changed; judged under a Quiet
    /// guard, a refusal only restates its rule on the row (the user was told
    /// once, when typing). False, and nothing done, for a row that holds no
    /// refused text.
    bool retypeRefused(QTreeWidgetItem *row);
    /// Keeps refuseRow quiet while it lives (see retypeRefused).
    class Quiet
    {
    public:
        explicit Quiet(MyTree &tree) : m_tree(tree), m_was(tree.quiet) { tree.quiet = true; }
        ~Quiet() { m_tree.quiet = m_was; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        MyTree &m_tree;
        bool m_was;
    };
    /// The names of the row and of the rows above it, "Mesh main / Nx".
    static QString rowLabel(const QTreeWidgetItem *row);
    /// One line per refused row of \a tree: "Not written: " + its label,
    /// " = " + the text typed, and the rule in brackets; empty when none.
    QString refusedReport(const QTreeWidget *tree) const;
    /// True for a line of refusedReport.
    static bool isNotWrittenLine(const QString &line);

    // --- saving green rows into a line list (memory only) ---
    void saveItem(QTreeWidgetItem *row, const QString &key, QStringList &lines, int start, const QString &stop,
                  const QString &prefix);
    void saveItemCbo(QTreeWidgetItem *row, const QString &key, QStringList &lines, int start, const QString &stop);
    void saveItemChk(QTreeWidgetItem *row, const QString &key, QStringList &lines, const QString &checkedWord,
                     const QString &uncheckedWord, int start, const QString &stop);
    /// MyFile::setValueVector(lines, key, value, column, start, opening of \a closing, group, offset).
    void saveItemVector(QTreeWidgetItem *row, const QString &key, QStringList &lines, int column, int start,
                        const QString &closing, int group, int offset);
    void saveItemVectorMultiRows(QTreeWidgetItem *row, const QString &key, QStringList &lines,
                                 const QList<int> &rows, int column);

    // --- selection helpers for the "treeInput" tree under a page ---
    void chkStateChanged(QWidget *parent, const QString &text);
    void txtEditingFinished_VectorPatchesTree(QWidget *parent, const QString &rowText, const QString &childName,
                                              const QString &grandchildName);

private:
    void createItemModel(QTreeWidgetItem *row, const QString &name, const QString &value, bool green,
                         const QString &units, bool disabled);
    void createItemVectorModel(QTreeWidgetItem *row, const QString &name, QHBoxLayout *layout, bool green,
                               const QString &units, bool disabled);
    void createItemCboModel(QTreeWidgetItem *row, const QString &name, QComboBox *combo, bool green,
                            const QString &units, bool disabled);
    void createItemChkModel(QTreeWidgetItem *row, const QString &name, QCheckBox *check, bool green,
                            bool disabled);
    void createItemBtnModel(QTreeWidgetItem *row, const QString &name, QPushButton *button, bool green,
                            bool disabled);
    void createItemText(QTreeWidgetItem *row, int column, const QString &text, bool disabled, bool centred,
                        const QString &kind, const QIcon &icon);
    void paintRow(QTreeWidgetItem *row, const QBrush &brush, int valueColumn) const;
    void showItemEmpty() const;

    MyFile myFile;
    SupportFunctions supportFunctions;
    QString oldValue;
    /// The row of oldValue; compared only, never read (it may be gone).
    const QTreeWidgetItem *oldValueRow = nullptr;
    /// While set, refuseRow shows no box (Quiet).
    bool quiet = false;
};

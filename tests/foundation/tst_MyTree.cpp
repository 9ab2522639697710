#include "ColourLetter.h"
#include "MessageRecorder.h"
#include "GoldenFile.h"
#include "MyTree.h"
#include "SharedConstants.h"
#include "TypingLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QHeaderView>
#include <QtTest>

#include <memory>

namespace {

// The seconds unit shared by the time rows.
const QString UnitS = QStringLiteral("s");

QString colourName(const QTreeWidgetItem *row, int column)
{
    // Colour letter of one column, read from that column's foreground role.
    return colourLetter(row->data(column, Qt::ForegroundRole));
}

/// One line per row: indentation by level, the three texts, the three colours and the flags.
QString dumpRow(const QTreeWidgetItem *row, int level)
{
    // Each level adds two spaces, and the three colour letters follow in Name, Units and Value
    // order, as in "p | m | 42 | GGG".
    QString line = QString(level * 2, QLatin1Char(' ')) + row->text(0) + QStringLiteral(" | ") + row->text(1)
        + QStringLiteral(" | ") + row->text(2) + QStringLiteral(" | ") + colourName(row, 0) + colourName(row, 1)
        + colourName(row, 2);
    // Only the two flags the tests vary are printed: a missing ItemIsEnabled and a present
    // ItemIsEditable.
    if (!(row->flags() & Qt::ItemIsEnabled))
        line += QStringLiteral(" disabled");
    if (row->flags() & Qt::ItemIsEditable)
        line += QStringLiteral(" editable");
    line += QLatin1Char('\n');
    // Children follow their parent, depth first, one level deeper.
    for (int i = 0; i < row->childCount(); ++i)
        line += dumpRow(row->child(i), level + 1);
    return line;
}

QString dumpTree(const QTreeWidget *tree)
{
    QString text;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        text += dumpRow(tree->topLevelItem(i), 0);
    return text;
}

} // namespace

/// Stands in for a workflow panel: its slots forward to the tree protocol as the panels do.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(MyTree &tree)
        : m_tree(tree)
    {
    }
    // Counts itemChanged deliveries, which lookups uses to tell whether getTree left the tree
    // connected.
    int changes = 0;

public slots:
    // Column 2 is passed as the value column, matching the Value column of the trees built here.
    void itemDoubleClicked(QTreeWidgetItem *row, int column) { m_tree.data_itemDoubleClicked(row, column, 2); }
    void itemChanged(QTreeWidgetItem *row, int column)
    {
        ++changes;
        m_tree.data_itemChanged(row, column, 2);
    }

private:
    MyTree &m_tree;
};

class tst_MyTree : public QObject
{
    Q_OBJECT

private slots:
    void createTree_headerAndStyle();
    void textAndNumberRows_data();
    void textAndNumberRows();
    void widgetRows();
    void patchRows();
    void doubleClickOnValueCellOpensEditor();
    void editProtocol_data();
    void editProtocol();
    void checkValuesDouble_data();
    void checkValuesDouble();
    void checkValuesInt_data();
    void checkValuesInt();
    void checkValuesCboAndChk();
    void onlyGreenRowsReachTheLines();
    void saveItemKeepsSpacingOnSecondSave();
    void lookups();
    void selectionHelpers();
    void setDefaultColorStopsAtThirdLevel();
    void deleteRows();
    void nullRowsShowTheEmptyItemBox();

private:
    // One MyTree serves every slot, so anything it remembers between calls carries over from one
    // test to the next; editProtocol uses a fresh one instead.
    MyTree m_tree;
};

void tst_MyTree::createTree_headerAndStyle()
{
    // createTree returns a tree with no parent, so the test takes ownership through unique_ptr to
    // free it.
    std::unique_ptr<QTreeWidget> tree(
        m_tree.createTree(ObjectNames.treeInput, {DataTree.nameLabel, DataTree.unitsLabel, DataTree.valueLabel}));
    QCOMPARE(tree->objectName(), QStringLiteral("treeInput"));
    QVERIFY(!tree->parent());
    QCOMPARE(tree->columnCount(), 3);
    const QTreeWidgetItem *header = tree->headerItem();
    QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2)}),
             QStringList({"Name", "Units", "Value"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(header->textAlignment(i), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // Disabled rows are greyed through the tree's style sheet, so dumpRow still shows them
    // uncoloured.
    QCOMPARE(tree->styleSheet(), QStringLiteral(":disabled { color: rgb(120, 120, 120); }"));
}

void tst_MyTree::textAndNumberRows_data()
{
    QTest::addColumn<int>("kind"); // 0 text, 1 int, 2 double
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("green");
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("expected");

    // The text overload takes no green flag and leaves all three cells uncoloured.
    QTest::newRow("text, units") << 0 << "scotch" << 0.0 << false << "m" << false << "p | m | scotch | ---\n";
    QTest::newRow("text, empty value") << 0 << "" << 0.0 << false << "" << false << "p |  |  | ---\n";
    QTest::newRow("text, disabled") << 0 << "a" << 0.0 << false << "" << true << "p |  | a | --- disabled\n";
    QTest::newRow("int, green") << 1 << "" << 42.0 << true << "m" << false << "p | m | 42 | GGG\n";
    // With empty units the Units cell stays uncoloured even on a green row, hence G-G.
    QTest::newRow("int, green without units") << 1 << "" << -3.0 << true << "" << false << "p |  | -3 | G-G\n";
    // Decimals are expected as 0.333333 for one third, 1e-05 for 0.00001 and 1234567 in full.
    QTest::newRow("double, third") << 2 << "" << 1.0 / 3.0 << false << "s" << false << "p | s | 0.333333 | ---\n";
    QTest::newRow("double, small") << 2 << "" << 0.00001 << true << "s" << false << "p | s | 1e-05 | GGG\n";
    QTest::newRow("double, large") << 2 << "" << 1234567.0 << false << "" << true
                                   << "p |  | 1234567 | --- disabled\n";
}

void tst_MyTree::textAndNumberRows()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(bool, green);
    QFETCH(QString, units);
    QFETCH(bool, disabled);
    QFETCH(QString, expected);

    // Both parent forms must build the same row.
    QTreeWidget tree;
    QTreeWidgetItem *top = nullptr;
    // The parent row is added first and takes top-level index 0, so the row built on the tree
    // itself is expected at index 1.
    QTreeWidgetItem *parent = new QTreeWidgetItem(&tree, {"parent"});
    QTreeWidgetItem *child = nullptr;
    switch (kind) {
    case 0:
        top = m_tree.createItem(&tree, "p", text, units, disabled);
        child = m_tree.createItem(parent, "p", text, units, disabled);
        break;
    case 1:
        top = m_tree.createItem(&tree, "p", int(number), green, units, disabled);
        child = m_tree.createItem(parent, "p", int(number), green, units, disabled);
        break;
    default:
        top = m_tree.createItem(&tree, "p", number, green, units, disabled);
        child = m_tree.createItem(parent, "p", number, green, units, disabled);
    }
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(top, tree.topLevelItem(1));
    QCOMPARE(child, parent->child(0));
    // Type 0 is QTreeWidgetItem's default type, so no custom item type is set.
    QCOMPARE(top->type(), 0);
    QCOMPARE(dumpRow(top, 0), expected);
    QCOMPARE(dumpRow(child, 0), expected);
    // Alignment is checked only where there is text: the Value cell when it is not empty, and the
    // Units cell when units are given.
    if (!top->text(2).isEmpty())
        QCOMPARE(top->textAlignment(2), int(Qt::AlignCenter));
    if (!units.isEmpty())
        QCOMPARE(top->textAlignment(1), int(Qt::AlignCenter));
}

void tst_MyTree::widgetRows()
{
    QTreeWidget tree;
    auto *layout = new QHBoxLayout;
    // Each edit's text is the last character of its object name, so TxtTreeValue2 holds 2, which
    // the lookup by name checks below.
    for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3}) {
        auto *edit = new QLineEdit(name.right(1));
        edit->setObjectName(name);
        layout->addWidget(edit);
    }
    // The three line edits go through one layout into the Value cell of a green vector row.
    QTreeWidgetItem *vector = m_tree.createItemVector(&tree, "origin", layout, true, "m", false);
    auto *combo = new QComboBox;
    combo->addItems({"ascii", "binary"});
    QTreeWidgetItem *choice = m_tree.createItemCbo(vector, "format", combo, false, "", true);
    auto *check = new QCheckBox;
    check->setChecked(true);
    QTreeWidgetItem *flag = m_tree.createItemChk(&tree, "adjust", check, true, "ignored", false);
    auto *button = new QPushButton("Edit");
    QTreeWidgetItem *action = m_tree.createItemBtn(&tree, "patches", button, false, "ignored", true);

    // Units of check-box and button rows are never shown; green paints the
    // shown Name and Units cells of widget rows, never their Value cell.
    COMPARE_TEXT(dumpTree(&tree), QStringLiteral("origin | m |  | GG-\n"
                                                 "  format |  |  | --- disabled\n"
                                                 "adjust |  |  | G--\n"
                                                 "patches |  |  | --- disabled\n"));

    // The vector's Value cell holds a container widget with a fixed object name and the tree cell
    // style sheet, and it stays enabled because the row was not disabled.
    QWidget *vectorCell = tree.itemWidget(vector, 2);
    QCOMPARE(vectorCell->objectName(), QStringLiteral("WidgetVectorTree"));
    QCOMPARE(vectorCell->styleSheet(), StyleSheet.treeCell);
    QVERIFY(vectorCell->isEnabled());
    QCOMPARE(m_tree.getItemTxtVector(vector, "TxtTreeValue2", 2)->text(), QStringLiteral("2"));
    // A name with no matching edit gives null.
    QVERIFY(!m_tree.getItemTxtVector(vector, "TxtTreeValue4", 2));

    QCOMPARE(m_tree.getItemCbo(choice, 2), combo);
    // A disabled combo box gets the dark style sheet and is itself disabled.
    QCOMPARE(combo->styleSheet(), QStringLiteral("background-color: rgb(70, 70, 70);color: white;"));
    QVERIFY(!combo->isEnabled());
    QCOMPARE(m_tree.getValueCbo(choice, 2), QStringLiteral("ascii"));
    QVERIFY(!m_tree.getItemCbo(vector, 2)); // another widget is no combo box

    QCOMPARE(m_tree.getItemChk(flag, 2), check);
    QVERIFY(m_tree.getValueChk(flag, 2));
    QCOMPARE(check->styleSheet(), QStringLiteral("background-color: rgb(243, 243, 243); color: black;"));
    // The check box is wrapped in its own holder widget with a zero-margin layout, not placed
    // straight on the viewport.
    QVERIFY(check->parentWidget() != tree.viewport() && check->parentWidget()->layout());
    QCOMPARE(check->parentWidget()->layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    QCOMPARE(tree.itemWidget(action, 2), button);
    // Buttons are flat, take the tree button style and follow the row's disabled state.
    QVERIFY(button->isFlat());
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->styleSheet(), StyleSheet.treeButton);

    // Replacing a cell widget deletes the old one.
    QPointer<QPushButton> old(button);
    auto *other = new QPushButton("Other");
    m_tree.modifyItemBtn(action, other);
    // QTRY_VERIFY runs the event loop until the replaced button is gone, so a deferred deletion
    // also passes.
    QTRY_VERIFY(old.isNull());
    QCOMPARE(tree.itemWidget(action, 2), other);
    // modifyItemTxt turns the widget cell back into plain text, removing the button and writing
    // 2.5 into the Value cell.
    m_tree.modifyItemTxt(action, 2.5);
    QTRY_VERIFY(!tree.itemWidget(action, 2));
    QCOMPARE(action->text(2), QStringLiteral("2.5"));
}

void tst_MyTree::patchRows()
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    // Each patch row carries a combo box in column 1, and the second argument names the entry to
    // select.
    QComboBox *combo = m_tree.createItemPatches(&tree, "inlet", "wall", {"patch", "wall", "empty"}, QIcon());
    QComboBox *unset = m_tree.createItemPatches(&tree, "outlet", "", {"patch", "wall"}, QIcon());
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("inlet"));
    QCOMPARE(tree.itemWidget(tree.topLevelItem(0), 1), combo);
    QCOMPARE(combo->currentText(), QStringLiteral("wall"));
    // An empty selection leaves the first entry, patch, current.
    QCOMPARE(unset->currentText(), QStringLiteral("patch"));

    // The returned row hangs under top-level row 0 for false, and under that row's last child for
    // true.
    QTreeWidgetItem *child = m_tree.getTopLevelItem(&tree, 0, false);
    QCOMPARE(child->parent(), tree.topLevelItem(0));
    QTreeWidgetItem *grandchild = m_tree.getTopLevelItem(&tree, 0, true);
    QCOMPARE(grandchild->parent(), child);
    QVERIFY(!m_tree.getTopLevelItem(&tree, 1, true)); // no last child to append to
    // An index past the last top-level row gives null.
    QVERIFY(!m_tree.getTopLevelItem(&tree, 7, false));
}

void tst_MyTree::doubleClickOnValueCellOpensEditor()
{
    // Real mouse double-clicks: the flag set by the double-click handler must
    // let the same double-click open the editor, on the Value cell only.
    QTreeWidget tree;
    tree.setColumnCount(3);
    Receiver receiver(m_tree);
    // Connecting before the show means every real click passes through the Receiver's slots.
    m_tree.connectTree(&tree, &receiver);
    QTreeWidgetItem *row = m_tree.createItem(&tree, "deltaT", 0.01, false, UnitS, false);
    tree.resize(600, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    // Aims at the middle of the chosen column's header section on the row's line, so the clicks
    // land inside that one cell.
    const auto doubleClick = [&](int column) {
        const QRect rowRect = tree.visualItemRect(row);
        const int x = tree.header()->sectionViewportPosition(column) + tree.header()->sectionSize(column) / 2;
        const QPoint centre(x, rowRect.center().y());
        // A single click first makes the row current, then the double-click lands at the same
        // point.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
    };
    doubleClick(1);
    // A double-click on the Units cell neither makes the row editable nor opens an editor.
    QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    QVERIFY(!tree.findChild<QLineEdit *>());
    doubleClick(2);
    // Only the Value-cell double-click sets ItemIsEditable, and the editor appears once the event
    // loop has run.
    QVERIFY(row->flags() & Qt::ItemIsEditable);
    QTRY_VERIFY(tree.findChild<QLineEdit *>());

    // Typing a non-number and committing keeps the old number as the value,
    // shows what was typed in red, and a box names the row and the rule.
    MessageRecorder boxes;
    auto *editor = tree.findChild<QLineEdit *>();
    editor->selectAll();
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits through a queued call.
    QTRY_COMPARE(colourName(row, 0) + colourName(row, 1) + colourName(row, 2), QStringLiteral("RRR"));
    QCOMPARE(row->text(2), QStringLiteral("0.01"));
    // The typed text is kept on the row under RefusedTextRole, apart from the value shown.
    QCOMPARE(row->data(2, MyTree::RefusedTextRole).toString(), QStringLiteral("abc"));
    QCOMPARE(boxes.texts(), QStringList("ERROR!! deltaT: The value must be a number."));
    // Leaves the shared helper unconnected before the tree goes out of scope.
    m_tree.disconnectTree(&tree, &receiver);
}

void tst_MyTree::editProtocol_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("clickedColumns");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QLocale::Language>("typist"); // the convention of the one who types

    const QList<int> value = {2};
    const QLocale::Language english = QLocale::English;
    const QLocale::Language german = QLocale::German;
    // An accepted number is kept in the exact form typed, and the row stays editable.
    QTest::newRow("number edited to number") << "0.01" << value << "1e3" << "deltaT | s | 1e3 | --- editable\n"
                                             << english;
    QTest::newRow("number edited to text") << "0.01" << value << "abc" << "deltaT | s | 0.01 | RRR editable\n"
                                           << english;
    // For an English typist a comma is no decimal mark, so 0,5 is refused and 0.5 stays.
    QTest::newRow("number edited with comma") << "0.5" << value << "0,5" << "deltaT | s | 0.5 | RRR editable\n"
                                              << english;
    // An empty text is refused like any other non-number.
    QTest::newRow("number edited to empty") << "-2" << value << "" << "deltaT | s | -2 | RRR editable\n" << english;
    // A row whose text before the edit was not a number is not screened, so abc is taken as typed
    // and nothing turns red.
    QTest::newRow("text parameter not screened") << "scotch" << value << "abc" << "deltaT | s | abc | --- editable\n"
                                                 << english;
    // A double-click elsewhere takes the flag away but keeps the remembered value.
    QTest::newRow("units cell after value cell") << "0.01" << QList<int>({2, 1}) << "abc"
                                                 << "deltaT | s | 0.01 | RRR\n" << english;
    // Without a Value double-click the edit is taken as typed, uncoloured and not editable.
    QTest::newRow("name cell only") << "0.01" << QList<int>({0}) << "abc" << "deltaT | s | abc | ---\n" << english;
    // Under a decimal comma the number meant is kept, in the form the file holds.
    QTest::newRow("decimal comma of a German typist") << "0.01" << value << "0,125"
                                                      << "deltaT | s | 0.125 | --- editable\n" << german;
    // A point typed by a German typist is also read as a decimal mark, so 1.5 is kept.
    QTest::newRow("decimal point of a German typist") << "0.01" << value << "1.5"
                                                      << "deltaT | s | 1.5 | --- editable\n" << german;
    // A thousands point mixed with a decimal comma is refused, so 0.01 stays.
    QTest::newRow("German thousands separator") << "0.01" << value << "1.000,5"
                                                << "deltaT | s | 0.01 | RRR editable\n" << german;
}

void tst_MyTree::editProtocol()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, clickedColumns);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QLocale::Language, typist);

    const TypingLanguage language(typist);
    MyTree editor; // fresh: the remembered value must come from this row's clicks only
    QTreeWidget tree;
    Receiver receiver(editor);
    MessageRecorder boxes;
    // The string overload builds the row from its text, so before decides whether the edit is
    // screened as a number.
    QTreeWidgetItem *row = editor.createItem(&tree, "deltaT", before, UnitS, false);
    editor.connectTree(&tree, &receiver);
    for (int column : clickedColumns)
        emit tree.itemDoubleClicked(row, column);
    // setText raises itemChanged, which the Receiver forwards to data_itemChanged.
    row->setText(2, typed);
    QCOMPARE(dumpRow(row, 0), expected);
    // A refused text is named with its row and rule.
    QCOMPARE(boxes.texts(), expected.contains("RRR") ? QStringList("ERROR!! deltaT: The value must be a number.")
                                                     : QStringList());
    editor.disconnectTree(&tree, &receiver);
}

void tst_MyTree::checkValuesDouble_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("storedAfter");
    QTest::addColumn<QString>("box");

    const QString none;
    // checkValues returns true on refusal; an accepted value is copied into stored and the row
    // turns green.
    QTest::newRow("inside") << "0.5" << 0.1 << 0.0 << 1.0 << false << "v | s | 0.5 | GGG\n" << 0.5 << none;
    // Both bounds are inclusive: 1 with maximum 1 is accepted.
    QTest::newRow("at the bounds") << "1" << 0.1 << 0.0 << 1.0 << false << "v | s | 1 | GGG\n" << 1.0 << none;
    // A refusal shows the stored value again with all its digits, and the box names the row.
    QTest::newRow("below") << "-1" << 0.1234567 << 0.0 << 99999999.0 << true << "v | s | 0.1234567 | RRR\n"
                           << 0.1234567 << "ERROR!! v: The value is out of range. (The value must be > 0)";
    QTest::newRow("above") << "2000" << 10.0 << 0.0 << 1000.0 << true << "v | s | 10 | RRR\n" << 10.0
                           << "ERROR!! v: The value is out of range. (The value must be < 1000)";
    // A row no typing screened (its old text was none) is judged here.
    QTest::newRow("no number is refused, not read as zero")
        << "abc" << 3.0 << 0.0 << 5.0 << true << "v | s | 3 | RRR\n" << 3.0 << "ERROR!! v: The value must be a number.";
    QTest::newRow("decimal comma of a German typist")
        << "0,5" << 3.0 << 0.0 << 5.0 << false << "v | s | 0.5 | GGG\n" << 0.5 << none;
}

void tst_MyTree::checkValuesDouble()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, rejected);
    QFETCH(QString, expected);
    QFETCH(double, storedAfter);
    QFETCH(QString, box);

    const TypingLanguage language(QLocale::German); // "0,5" and "0.5" both read
    QTreeWidget tree;
    MessageRecorder boxes;
    // The row is made straight from the typed text, so checkValues judges it with no edit
    // screening first.
    QTreeWidgetItem *row = m_tree.createItem(&tree, "v", typed, UnitS, false);
    QCOMPARE(m_tree.checkValues(row, stored, minimum, maximum), rejected);
    QCOMPARE(dumpRow(row, 0), expected);
    QCOMPARE(stored, storedAfter);
    QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList(box));
}

void tst_MyTree::checkValuesInt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("box");

    const QString none;
    QTest::newRow("integer") << "7" << false << "nCells |  | 7 | GGG\n" << 7 << none;
    // Zero, the minimum, is accepted.
    QTest::newRow("zero") << "0" << false << "nCells |  | 0 | GGG\n" << 0 << none;
    // A decimal cell count would be written into the dictionary and refused
    // by blockMesh; reading it as 0 and accepting it hides the mistake.
    const QString whole = "ERROR!! nCells: The value must be a whole number.";
    QTest::newRow("decimal") << "2.5" << true << "nCells |  | 4 | RRR\n" << 4 << whole;
    // 1e1 equals ten but is written with an exponent, so it is refused as not whole.
    QTest::newRow("exponent") << "1e1" << true << "nCells |  | 4 | RRR\n" << 4 << whole;
    // The rule names the nearest refused whole number: 10 and 0 are accepted.
    QTest::newRow("above") << "20" << true << "nCells |  | 4 | RRR\n" << 4
                           << "ERROR!! nCells: The value is out of range. (The value must be < 11)";
    QTest::newRow("below") << "-1" << true << "nCells |  | 4 | RRR\n" << 4
                           << "ERROR!! nCells: The value is out of range. (The value must be > -1)";
}

void tst_MyTree::checkValuesInt()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, expected);
    QFETCH(int, storedAfter);
    QFETCH(QString, box);

    QTreeWidget tree;
    MessageRecorder boxes;
    // The range 0 to 10 and the stored 4 are shared by every row, so each refusal shows 4 again.
    QTreeWidgetItem *row = m_tree.createItem(&tree, "nCells", typed, "", false);
    int stored = 4;
    QCOMPARE(m_tree.checkValues(row, stored, 0, 10), rejected);
    QCOMPARE(dumpRow(row, 0), expected);
    QCOMPARE(stored, storedAfter);
    QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList(box));
}

void tst_MyTree::checkValuesCboAndChk()
{
    QTreeWidget tree;
    auto *combo = new QComboBox;
    combo->addItems({"ascii", "binary"});
    QTreeWidgetItem *format = m_tree.createItemCbo(&tree, "format", combo, false, "", false);
    QString stored = QStringLiteral("ascii");

    combo->setCurrentText("binary");
    // An empty refusal list accepts binary: stored takes the choice and the row turns green.
    QVERIFY(!m_tree.checkValuesCbo(format, stored, {}));
    QCOMPARE(stored, QStringLiteral("binary"));
    QCOMPARE(dumpRow(format, 0), QStringLiteral("format |  |  | GGG\n"));

    combo->setCurrentText("ascii");
    // With ascii in the list, choosing it is refused, the stored binary stays and the row turns
    // red.
    QVERIFY(m_tree.checkValuesCbo(format, stored, {"ascii"}));
    QCOMPARE(stored, QStringLiteral("binary"));
    // The combo box shows the stored choice again: never one the file lacks.
    QCOMPARE(dumpRow(format, 0), QStringLiteral("format |  |  | RRR\n"));
    QCOMPARE(combo->currentText(), QStringLiteral("binary"));

    auto *check = new QCheckBox;
    QTreeWidgetItem *adjust = m_tree.createItemChk(&tree, "adjust", check, false, "", false);
    bool flag = true;
    // checkValuesChk accepts both states, copying unchecked and then checked into flag and
    // greening the row.
    QVERIFY(!m_tree.checkValuesChk(adjust, flag));
    QVERIFY(!flag);
    check->setChecked(true);
    QVERIFY(!m_tree.checkValuesChk(adjust, flag));
    QVERIFY(flag);
    QCOMPARE(dumpRow(adjust, 0), QStringLiteral("adjust |  |  | GGG\n"));
}

void tst_MyTree::onlyGreenRowsReachTheLines()
{
    // Every kind of row in every state against one dictionary: only the green
    // rows may change their line, whatever the row shows.
    QStringList lines = QStringLiteral("FoamFile\n"
                                       "{\n"
                                       "    format      ascii;\n"
                                       "}\n"
                                       "endTime         10;\n"
                                       "deltaT          0.01;\n"
                                       "maxCo           1;\n"
                                       "nCells          20;\n"
                                       "internalField   uniform 0;\n"
                                       "writeFormat     ascii;\n"
                                       "runTimeModifiable no;\n"
                                       "adjustTimeStep  yes;\n"
                                       "vertices\n"
                                       "(\n"
                                       "    (0 0 0)\n"
                                       "    (1 0 0)\n"
                                       "    (1 1 0)\n"
                                       ");\n")
                            .split('\n', Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty part after the final newline, so the comparison below adds
    // that newline back after the join.
    QTreeWidget tree;
    MessageRecorder boxes;

    double endTime = 10;
    QTreeWidgetItem *endRow = m_tree.createItem(&tree, "endTime", endTime, false, UnitS, false);
    // setText stands in for an edit, and checkValues with the range 0 to 100 accepts 25 and greens
    // the row.
    endRow->setText(2, "25");
    QVERIFY(!m_tree.checkValues(endRow, endTime, 0, 100)); // green

    double deltaT = 0.01;
    QTreeWidgetItem *deltaRow = m_tree.createItem(&tree, "deltaT", deltaT, false, UnitS, false);
    deltaRow->setText(2, "-3");
    QVERIFY(m_tree.checkValues(deltaRow, deltaT, 0, 1)); // red, shows 0.01 again

    QTreeWidgetItem *maxCoRow = m_tree.createItem(&tree, "maxCo", 7.0, false, "", false); // white, never checked
    Q_UNUSED(maxCoRow)

    int cells = 20;
    QTreeWidgetItem *cellRow = m_tree.createItem(&tree, "nCells", cells, false, "", false);
    cellRow->setText(2, "2.5");
    QVERIFY(m_tree.checkValues(cellRow, cells, 1, 1000)); // red: a decimal never reaches the file

    QTreeWidgetItem *fieldRow = m_tree.createItem(&tree, "internalField", 0.0, false, "", false);
    // setValueItem writes 0.5 into the Value cell, and the expected lines show the row is then
    // written.
    m_tree.setValueItem(fieldRow, 0.5, 2); // green

    auto *combo = new QComboBox;
    combo->addItems({"ascii", "binary"});
    combo->setCurrentText("binary");
    // Created green, the combo row writes its current choice, binary.
    QTreeWidgetItem *formatRow = m_tree.createItemCbo(&tree, "writeFormat", combo, true, "", false);

    auto *modifiable = new QCheckBox;
    modifiable->setChecked(true);
    QTreeWidgetItem *modifiableRow = m_tree.createItemChk(&tree, "runTimeModifiable", modifiable, false, "", false);
    bool isModifiable = false;
    m_tree.checkValuesChk(modifiableRow, isModifiable); // green, checked

    auto *adjust = new QCheckBox;
    // Created green but unchecked, this row writes no over the yes in the lines.
    QTreeWidgetItem *adjustRow = m_tree.createItemChk(&tree, "adjustTimeStep", adjust, true, "", false);

    // Created green with no range check, so its 2 is written.
    QTreeWidgetItem *vertexRow = m_tree.createItem(&tree, "y of vertex 2", 2.0, true, "m", false);
    QTreeWidgetItem *whiteVertexRow = m_tree.createItem(&tree, "x of vertex 1", 9.0, false, "m", false);
    QTreeWidgetItem *multiRow = m_tree.createItem(&tree, "z of vertices 0 and 2", 4.0, true, "m", false);

    m_tree.saveItem(endRow, "endTime", lines, 0, "", "");
    m_tree.saveItem(deltaRow, "deltaT", lines, 0, "", "");
    m_tree.saveItem(maxCoRow, "maxCo", lines, 0, "", "");
    m_tree.saveItem(cellRow, "nCells", lines, 0, "", "");
    // The last argument stays in front of the value, so the line becomes uniform 0.5 with the
    // keyword kept.
    m_tree.saveItem(fieldRow, "internalField", lines, 0, "", "uniform");
    m_tree.saveItemCbo(formatRow, "writeFormat", lines, 0, "");
    // The two words are written for a checked and an unchecked box: yes for the checked modifiable
    // row, no for the unchecked adjust row.
    m_tree.saveItemChk(modifiableRow, "runTimeModifiable", lines, "yes", "no", 0, "");
    m_tree.saveItemChk(adjustRow, "adjustTimeStep", lines, "yes", "no", 0, "");
    // The numbers name the component and the vertex: component 1 of vertex 2 turns (1 1 0) into (1
    // 2 0), while the white row for vertex 1 leaves (1 0 0).
    m_tree.saveItemVector(vertexRow, "vertices", lines, 1, 0, ")", 0, 2);
    m_tree.saveItemVector(whiteVertexRow, "vertices", lines, 0, 0, ")", 0, 1);
    // The expected text shows this row setting the z of vertices 0 and 2 to 4, giving (0 0 4) and
    // (1 2 4).
    m_tree.saveItemVectorMultiRows(multiRow, "vertices", lines, {1, 3}, 2);

    COMPARE_TEXT(lines.join('\n') + '\n', QStringLiteral("FoamFile\n"
                                                         "{\n"
                                                         "    format      ascii;\n"
                                                         "}\n"
                                                         "endTime         25;\n"
                                                         "deltaT          0.01;\n"
                                                         "maxCo           1;\n"
                                                         "nCells          20;\n"
                                                         "internalField   uniform 0.5;\n"
                                                         "writeFormat     binary;\n"
                                                         "runTimeModifiable yes;\n"
                                                         "adjustTimeStep  no;\n"
                                                         "vertices\n"
                                                         "(\n"
                                                         "    (0 0 4)\n"
                                                         "    (1 0 0)\n"
                                                         "    (1 2 4)\n"
                                                         ");\n"));
    QCOMPARE(boxes.texts().size(), 2); // the deltaT range and the decimal count
}

void tst_MyTree::saveItemKeepsSpacingOnSecondSave()
{
    QStringList lines = {"startTime       0;", "internalField   uniform 0;"};
    QTreeWidget tree;
    QTreeWidgetItem *row = m_tree.createItem(&tree, "startTime", 0.5, true, UnitS, false);
    // Saving twice must keep the padding after the key and leave the other line untouched.
    m_tree.saveItem(row, "startTime", lines, 0, "", "");
    m_tree.saveItem(row, "startTime", lines, 0, "", "");
    QCOMPARE(lines, QStringList({"startTime       0.5;", "internalField   uniform 0;"}));
}

void tst_MyTree::lookups()
{
    QTreeWidget tree;
    QTreeWidgetItem *a = m_tree.createItem(&tree, "a", "", "", false);
    QTreeWidgetItem *a1 = m_tree.createItem(a, "a1", "", "", false);
    QTreeWidgetItem *a1x = m_tree.createItem(a1, "deep", "", "", false);
    QTreeWidgetItem *a2 = m_tree.createItem(a, "shared", "", "", false);
    QTreeWidgetItem *b = m_tree.createItem(&tree, "shared", "", "", false);

    // getItem looks at top-level rows and their direct children only, so the grandchild deep is
    // not found.
    QCOMPARE(m_tree.getItem(&tree, "a1"), a1);
    QCOMPARE(m_tree.getItem(&tree, "shared"), a2); // row 0's children come before row 1
    QVERIFY(!m_tree.getItem(&tree, "deep"));
    // A null tree gives null.
    QVERIFY(!m_tree.getItem(nullptr, "a"));
    QCOMPARE(m_tree.getItemChild(a, "shared"), a2);
    QVERIFY(!m_tree.getItemChild(a, "deep"));
    // getChildren lists only direct children, in order.
    QCOMPARE(m_tree.getChildren(a), QList<QTreeWidgetItem *>({a1, a2}));
    // getTopLevelItem walks up from any depth; a top-level row is its own answer, and null gives
    // null.
    QCOMPARE(m_tree.getTopLevelItem(a1x), a);
    QCOMPARE(m_tree.getTopLevelItem(b), b);
    QVERIFY(!m_tree.getTopLevelItem(static_cast<QTreeWidgetItem *>(nullptr)));
    // The last-item lookups give the last row in order, or null for a null tree or a childless
    // row.
    QCOMPARE(m_tree.getLastTopLevelItem(&tree), b);
    QVERIFY(!m_tree.getLastTopLevelItem(nullptr));
    QCOMPARE(m_tree.getLastChildItem(a), a2);
    QVERIFY(!m_tree.getLastChildItem(b));

    // getTree searches depth first in child order and takes the receiver's slots away.
    QWidget page;
    auto *first = new QWidget(&page);
    auto *deep = new QTreeWidget(first);
    deep->setObjectName(ObjectNames.treeInput);
    auto *shallow = new QTreeWidget(&page);
    shallow->setObjectName(ObjectNames.treeInput);
    Receiver receiver(m_tree);
    m_tree.connectTree(deep, &receiver);
    QCOMPARE(m_tree.getTree(&page, "treeInput", &receiver), deep);
    new QTreeWidgetItem(deep, {"x"});
    // The found tree no longer reaches the receiver, so changes stays 0.
    deep->topLevelItem(0)->setText(2, "1");
    QCOMPARE(receiver.changes, 0);
    // After reconnecting, one edit counts once.
    m_tree.connectTree(deep, &receiver);
    deep->topLevelItem(0)->setText(2, "2");
    QCOMPARE(receiver.changes, 1);
    // Unlike getTable, a name with no match gives null here, and a null receiver is accepted.
    QVERIFY(!m_tree.getTree(&page, "nothing", nullptr));
}

void tst_MyTree::selectionHelpers()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QTreeWidget *tree = m_tree.createTree(ObjectNames.treeInput, {"Name", "Units", "Value"});
    layout->addWidget(tree);
    QTreeWidgetItem *inlet = m_tree.createItem(tree, "inlet", "", "", false);
    QTreeWidgetItem *u = m_tree.createItem(inlet, "U", "", "", false);
    QTreeWidgetItem *value = m_tree.createItem(u, "value", "", "", false);
    QTreeWidgetItem *deepName = m_tree.createItem(u, "uniformValue", "", "", false);
    QTreeWidgetItem *outlet = m_tree.createItem(tree, "outlet", "", "", false);
    QTreeWidgetItem *outletU = m_tree.createItem(outlet, "U", "", "", false);
    QTreeWidgetItem *outletValue = m_tree.createItem(outletU, "value", "", "", false);
    Q_UNUSED(deepName)

    m_tree.chkStateChanged(&page, "formVal"); // a grandchild is found too
    // formVal occurs inside uniformValue, and that row becomes current and the only selection.
    QCOMPARE(tree->currentItem(), deepName);
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>({deepName}));
    // No match changes nothing, and the current row stays as it was.
    m_tree.chkStateChanged(&page, "missing");
    QCOMPARE(tree->currentItem(), deepName);

    // outl begins outlet, and the three names lead down through U to outletValue.
    m_tree.txtEditingFinished_VectorPatchesTree(&page, "outl", "U", "value");
    QCOMPARE(tree->currentItem(), outletValue);
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>({outletValue}));
    // With an empty middle name no row is found, and the selection is cleared.
    m_tree.txtEditingFinished_VectorPatchesTree(&page, "inlet", "", "value");
    QVERIFY(tree->selectedItems().isEmpty());
    Q_UNUSED(value)
}

void tst_MyTree::setDefaultColorStopsAtThirdLevel()
{
    QTreeWidget tree;
    // Integer rows, all created green, four levels deep.
    QTreeWidgetItem *level1 = m_tree.createItem(&tree, "l1", 1, true, "m", false);
    QTreeWidgetItem *level2 = m_tree.createItem(level1, "l2", 2, true, "", false);
    QTreeWidgetItem *level3 = m_tree.createItem(level2, "l3", 3, true, "", false);
    m_tree.createItem(level3, "l4", 4, true, "", false);
    m_tree.createItem(level1, "off", 5, true, "", true);
    QTreeWidgetItem *red = m_tree.createItem(&tree, "red", "x", "", false);
    double stored = 1;
    red->setText(2, "9");
    {
        MessageRecorder boxes;
        // 9 lies outside 0 to 1, so the row is refused and shows its stored 1 again; the inner
        // MessageRecorder takes its box and ends before the dump.
        m_tree.checkValues(red, stored, 0, 1);
    }
    // A refused row keeps its colour: what was typed is still unsaved.
    m_tree.setDefaultColor(&tree);
    // The first three levels turn W, while the fourth-level row and the disabled row keep G-G and
    // the refused row stays RRR.
    COMPARE_TEXT(dumpTree(&tree), QStringLiteral("l1 | m | 1 | WWW\n"
                                                 "  l2 |  | 2 | WWW\n"
                                                 "    l3 |  | 3 | WWW\n"
                                                 "      l4 |  | 4 | G-G\n"
                                                 "  off |  | 5 | G-G disabled\n"
                                                 "red |  | 1 | RRR\n"));
}

void tst_MyTree::deleteRows()
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    QTreeWidgetItem *a = m_tree.createItem(&tree, "a", "", "", false);
    QTreeWidgetItem *a1 = m_tree.createItem(a, "a1", "", "", false);
    QTreeWidgetItem *b = m_tree.createItem(&tree, "b", "", "", false);
    m_tree.createItem(&tree, "c", "", "", false);

    a1->setSelected(true);
    m_tree.deleteSelectedRows(&tree);
    QCOMPARE(tree.topLevelItemCount(), 3); // a child row alone deletes nothing

    b->setSelected(true);
    // Selecting a and b deletes both top-level rows, a's child a1 with it, which leaves only c.
    a->setSelected(true);
    m_tree.deleteSelectedRows(&tree);
    QCOMPARE(dumpTree(&tree), QStringLiteral("c |  |  | ---\n"));

    m_tree.deleteAllRows(&tree);
    QCOMPARE(tree.topLevelItemCount(), 0);
}

void tst_MyTree::nullRowsShowTheEmptyItemBox()
{
    MessageRecorder boxes;
    // Each of the nine calls up to checkValues raises the same empty-item box, so the expected
    // list holds one text per call.
    QVERIFY(m_tree.getValueItem(nullptr, 2).isEmpty());
    QVERIFY(!m_tree.getItemCbo(nullptr, 2));
    QVERIFY(m_tree.getValueCbo(nullptr, 2).isEmpty());
    QVERIFY(!m_tree.getValueChk(nullptr, 2));
    // Even on a null row getItemChk returns a new parentless, unchecked check box, which the test
    // then owns and frees.
    std::unique_ptr<QCheckBox> spare(m_tree.getItemChk(nullptr, 2));
    QVERIFY(spare && !spare->parent() && !spare->isChecked());
    QVERIFY(!m_tree.getItemTxtVector(nullptr, "TxtTreeValue1", 2));
    m_tree.setValueItem(nullptr, 1.0, 2);
    m_tree.modifyItemTxt(nullptr, 3);
    double stored = 1;
    // checkValues on a null row returns false, the accepting result, after its box.
    QVERIFY(!m_tree.checkValues(nullptr, stored, 0, 2));
    QStringList expected;
    for (int i = 0; i < 9; ++i)
        expected.append(QStringLiteral("ERROR!! The item is empty"));
    QCOMPARE(boxes.texts(), expected);
    QStringList lines = {"a 1;"};
    // saveItem on a null row leaves the lines untouched.
    m_tree.saveItem(nullptr, "a", lines, 0, "", "");
    QCOMPARE(lines, QStringList({"a 1;"}));
}

// QTEST_MAIN builds the application and runs the slots; the moc include supplies the Q_OBJECT code
// for the classes defined here.
QTEST_MAIN(tst_MyTree)
#include "tst_MyTree.moc"
